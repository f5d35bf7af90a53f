// com.zarbix.gameOver.vRetryButton: the retry button: play again. An image press button; the
// game-over screen decides what a click means.
#include "com/zarbix/Modules.h"
#include "com/zarbix/gameOver/Screens.h"

namespace zarbix {

engine::Value modules::zarbix_gameOver_vRetryButton(orbo::Framework& fw) {
    return orbo::op([&fw](engine::Args) { return engine::Value(engine::ObjectRef(screens::imageButton(fw, "img/retryButton.png", 171, 55, 0.5, 0.5, 0.5, 0.6))); },
                    "gameOver.vRetryButton");
}

}  // namespace zarbix
