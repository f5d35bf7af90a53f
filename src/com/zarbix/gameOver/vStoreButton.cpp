// com.zarbix.gameOver.vStoreButton: the store button: opens the coin store. An image press button; the
// game-over screen decides what a click means.
#include "com/zarbix/Modules.h"
#include "com/zarbix/gameOver/Screens.h"

namespace zarbix {

engine::Value modules::zarbix_gameOver_vStoreButton(orbo::Framework& fw) {
    return orbo::op([&fw](engine::Args) { return engine::Value(engine::ObjectRef(screens::imageButton(fw, "img/storeButton.png", 123, 40, 0, 1, 0.07, 0.94))); },
                    "gameOver.vStoreButton");
}

}  // namespace zarbix
