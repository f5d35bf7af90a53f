// com.orbo.loop: not built yet (the module raises when required).
#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"

namespace orbo::modules {

engine::Value loop(Framework&) { throw Error("com.orbo.loop is not built yet"); }

}  // namespace orbo::modules
