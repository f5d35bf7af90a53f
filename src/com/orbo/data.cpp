// com.orbo.data: not built yet (the module raises when required).
#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"

namespace orbo::modules {

engine::Value data(Framework&) { throw Error("com.orbo.data is not built yet"); }

}  // namespace orbo::modules
