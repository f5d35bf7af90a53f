// The coins of com.zarbix.controller.Coin for C++ callers (the coin manager), the same steps as
// the module's `new` and a coin's `clean`: put a coin of a kind row at (x, y) on the field (throws
// orbo::Error naming a bad row or a stopped physics world), take a coin off the field. The module
// must have been loaded (it learns the scene root). Engine thread only.
#pragma once

#include "com/orbo/Framework.h"
#include "com/zarbix/kit/Catalog.h"
#include "engine/display/DisplayObject.h"

namespace zarbix {

engine::ObjectRef newCoin(orbo::Framework& fw, const catalog::CoinKind& kind, double x, double y);
void cleanCoin(orbo::Framework& fw, const engine::ObjectRef& coin);

}  // namespace zarbix
