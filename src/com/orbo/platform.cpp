// com.orbo.platform: not built yet (the module raises when required).
#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"

namespace orbo::modules {

engine::Value platform(Framework&) { throw Error("com.orbo.platform is not built yet"); }

}  // namespace orbo::modules
