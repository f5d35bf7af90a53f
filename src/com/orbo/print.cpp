// com.orbo.print: not built yet (the module raises when required).
#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"

namespace orbo::modules {

engine::Value print(Framework&) { throw Error("com.orbo.print is not built yet"); }

}  // namespace orbo::modules
