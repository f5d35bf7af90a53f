/*
 * Raises two saved coin counters in turn, each by reading it and writing back the sum, then plays
 * the effect.
 */
#include "com/zarbix/ProgressRewards.h"

#include "com/orbo/data.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/kit/Save.h"

namespace zarbix {

void grantBonusCoins(orbo::Framework& fw, catalog::Sfx effect) {
    for (const save::Key<double>* key : {&save::coins, &save::totalCollectedCoins}) save::set(fw, *key, save::get(fw, *key) + kBonusCoins);
    kit::playEffect(fw, effect);
}

}  // namespace zarbix
