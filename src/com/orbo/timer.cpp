// com.orbo.timer: not built yet (the module raises when required).
#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"

namespace orbo::modules {

engine::Value timer(Framework&) { throw Error("com.orbo.timer is not built yet"); }

}  // namespace orbo::modules
