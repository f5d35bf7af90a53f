// com.orbo.content: not built yet (the module raises when required).
#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"

namespace orbo::modules {

engine::Value content(Framework&) { throw Error("com.orbo.content is not built yet"); }

}  // namespace orbo::modules
