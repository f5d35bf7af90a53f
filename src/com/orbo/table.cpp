// com.orbo.table: not built yet (the module raises when required).
#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"

namespace orbo::modules {

engine::Value table(Framework&) { throw Error("com.orbo.table is not built yet"); }

}  // namespace orbo::modules
