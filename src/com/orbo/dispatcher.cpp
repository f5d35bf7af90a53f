// com.orbo.dispatcher: not built yet (the module raises when required).
#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"

namespace orbo::modules {

engine::Value dispatcher(Framework&) { throw Error("com.orbo.dispatcher is not built yet"); }

}  // namespace orbo::modules
