// com.orbo.filename: not built yet (the module raises when required).
#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"

namespace orbo::modules {

engine::Value filename(Framework&) { throw Error("com.orbo.filename is not built yet"); }

}  // namespace orbo::modules
