// com.orbo.console: not built yet (the module raises when required).
#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"

namespace orbo::modules {

engine::Value console(Framework&) { throw Error("com.orbo.console is not built yet"); }

}  // namespace orbo::modules
