#include "com/zarbix/ProgressRewards.h"

#include "com/orbo/data.h"
#include "com/zarbix/kit/Kit.h"

namespace zarbix {

bool grantBonusCoins(orbo::Framework& fw, const char* effect) {
    orbo::DataStore& store = orbo::data(fw);
    for (const char* key : {"coins", "totalCollectedCoins"}) {
        double held = 0;
        store.get(engine::Value(key)).toNumber(held);
        store.set(engine::Value(key), engine::Value(held + kBonusCoins));
    }
    // Saved at once: what granted it (a reminder, a milestone) does not come again.
    const bool saved = kit::saveProgress(fw);
    kit::playEffect(fw, effect);
    return saved;
}

}  // namespace zarbix
