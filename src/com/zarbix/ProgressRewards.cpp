/*
 * Pays the fixed bonus into both stored coin counts, then plays the effect; a balance of 100
 * becomes 350.
 */
#include "com/zarbix/ProgressRewards.h"

#include "com/orbo/data.h"
#include "com/zarbix/kit/Kit.h"

namespace zarbix {

void grantBonusCoins(orbo::Framework& fw, const char* effect) {
    orbo::DataStore& store = orbo::data(fw);
    for (const char* key : {"coins", "totalCollectedCoins"}) {
        double held = 0;
        store.get(engine::Value(key)).toNumber(held);
        store.set(engine::Value(key), engine::Value(held + kBonusCoins));
    }
    kit::playEffect(fw, effect);
}

}  // namespace zarbix
