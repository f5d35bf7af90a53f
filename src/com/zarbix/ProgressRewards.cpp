#include "com/zarbix/ProgressRewards.h"

#include "com/orbo/data.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/kit/Save.h"

namespace zarbix {

bool grantBonusCoins(orbo::Framework& fw, catalog::Sfx effect) {
    for (const save::Key<double>* key : {&save::coins, &save::totalCollectedCoins}) save::set(fw, *key, save::get(fw, *key) + kBonusCoins);
    // Saved at once: what granted it (a reminder, a milestone) does not come again.
    const bool saved = kit::saveProgress(fw);
    kit::playEffect(fw, effect);
    return saved;
}

}  // namespace zarbix
