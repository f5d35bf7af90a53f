// com.orbo.events: not built yet (the module raises when required).
#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"

namespace orbo::modules {

engine::Value events(Framework&) { throw Error("com.orbo.events is not built yet"); }

}  // namespace orbo::modules
