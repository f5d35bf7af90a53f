// com.orbo.inventory: not built yet (the module raises when required).
#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"

namespace orbo::modules {

engine::Value inventory(Framework&) { throw Error("com.orbo.inventory is not built yet"); }

}  // namespace orbo::modules
