// com.orbo.init: not built yet (the module raises when required).
#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"

namespace orbo::modules {

engine::Value init(Framework&) { throw Error("com.orbo.init is not built yet"); }

}  // namespace orbo::modules
