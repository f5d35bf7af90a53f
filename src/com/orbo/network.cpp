// com.orbo.network: not built yet (the module raises when required).
#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"

namespace orbo::modules {

engine::Value network(Framework&) { throw Error("com.orbo.network is not built yet"); }

}  // namespace orbo::modules
