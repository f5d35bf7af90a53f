// com.orbo.math: not built yet (the module raises when required).
#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"

namespace orbo::modules {

engine::Value math(Framework&) { throw Error("com.orbo.math is not built yet"); }

}  // namespace orbo::modules
