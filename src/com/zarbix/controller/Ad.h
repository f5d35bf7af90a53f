// The ads of com.zarbix.controller.Ad for C++ callers (the ad manager), the same steps as an ad's
// `new`, `close` and `clean`: make an ad of a kind row and put it on the field (throws
// orbo::Error naming a bad row), crush it (counted, once only), take it off without counting.
// The module must have been loaded (it learns the scene root). Engine thread only.
#pragma once

#include "com/orbo/Framework.h"
#include "engine/display/DisplayObject.h"

namespace zarbix {

engine::Value newAd(orbo::Framework& fw, const engine::TableRef& kind);
void closeAd(orbo::Framework& fw, const engine::ObjectRef& ad);
void cleanAd(orbo::Framework& fw, const engine::ObjectRef& ad);

}  // namespace zarbix
