// com.orbo.string: not built yet (the module raises when required).
#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"

namespace orbo::modules {

engine::Value string(Framework&) { throw Error("com.orbo.string is not built yet"); }

}  // namespace orbo::modules
