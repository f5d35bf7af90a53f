// com.orbo._C: not built yet (the module raises when required).
#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"

namespace orbo::modules {

engine::Value constants(Framework&) { throw Error("com.orbo._C is not built yet"); }

}  // namespace orbo::modules
