// com.zarbix.gameOver.vMenuButton: the "main menu" text link at the top left of the game-over
// screen: a small left arrow, the words, and an invisible touch area far larger than both, all in
// one group that is the press button. Positions are screen points (the screen's group has the
// screen's size and place).
#include "com/zarbix/Modules.h"
#include "com/zarbix/gameOver/ScreenKit.h"
#include "com/zarbix/gameOver/StoreLayout.h"

namespace zarbix {

using namespace gameover;

engine::Value modules::zarbix_gameOver_vMenuButton(orbo::Framework& fw) {
    return orbo::op(
        [&fw](Args) {
            const double left = fw.global("screenLeft").asNumber(), top = fw.global("screenTop").asNumber();
            const Value button = newGroup(fw);
            const Value arrow = still(fw, button, "leftArrow");
            const double arrowWidth = orbo::getField(arrow, "width").asNumber();
            if (arrowWidth > 0) orbo::callField(arrow, "setScale", {arrow, 8 / arrowWidth});
            orbo::setField(arrow, "alpha", 0.7);
            orbo::setField(arrow, "anchorX", 0);
            orbo::setField(arrow, "anchorY", 0);
            orbo::setField(arrow, "x", left + 10);
            orbo::setField(arrow, "y", top + 75);
            const double arrowHeight = orbo::getField(arrow, "contentHeight").asNumber();
            bitmapText(fw, button, {.text = "main menu", .colour = layout::kDarkBlue, .anchorX = 0, .anchorY = 0,
                                    .x = left + 10 + 16, .y = top + 75 + 2});
            const Value area = newRect(fw, button, 0, 0, 0.4 * fw.global("screenWidth").asNumber(), 3.5 * arrowHeight);
            orbo::setField(area, "anchorX", 0);
            orbo::setField(area, "anchorY", 0);
            orbo::setField(area, "x", left);
            orbo::setField(area, "y", top + 40);
            orbo::setField(area, "isVisible", false);
            orbo::setField(area, "isHitTestable", true);
            orbo::setField(button, "_controller", Value(engine::Table::list({kButtonController})));
            return button;
        },
        "gameOver.vMenuButton");
}

}  // namespace zarbix
