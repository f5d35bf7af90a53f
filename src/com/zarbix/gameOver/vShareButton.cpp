// com.zarbix.gameOver.vShareButton: the share button: opens the share overlay (it blinks while the screen is up). An image press button; the
// game-over screen decides what a click means.
#include "com/zarbix/Modules.h"
#include "com/zarbix/gameOver/Screens.h"

namespace zarbix {

engine::Value modules::zarbix_gameOver_vShareButton(orbo::Framework& fw) {
    return orbo::op([&fw](engine::Args) { return engine::Value(engine::ObjectRef(screens::imageButton(fw, "img/shareButton.png", 123, 40, 1, 1, 0.93, 0.94))); },
                    "gameOver.vShareButton");
}

}  // namespace zarbix
