// com.zarbix.gameOver.vMenuButton: the "main menu" text link at the top left of the game-over
// screen: a small left arrow, the words, and an invisible touch area far larger than both, all in
// one group that is the press button. Positions are screen points (the screen's group has the
// screen's size and place).
#include "com/orbo/DisplayDefs.h"
#include "com/orbo/content.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/gameOver/Screens.h"
#include "com/zarbix/gameOver/StoreLayout.h"

namespace zarbix {

using namespace screens;

engine::Value modules::zarbix_gameOver_vMenuButton(orbo::Framework& fw) {
    return orbo::op(
        [&fw](Args) {
            const orbo::ScreenMetrics& screen = orbo::screen(fw).metrics;
            const double left = screen.screenLeft, top = screen.screenTop;
            const GroupRef button = orbo::newGroup(fw, orbo::GroupDef{});
            const auto arrow = still(fw, button, "leftArrow");
            if (const double arrowWidth = arrow->width(); arrowWidth > 0) {
                arrow->setXScale(8 / arrowWidth);
                arrow->setYScale(8 / arrowWidth);
            }
            arrow->setAlpha(0.7);
            arrow->setAnchorX(0);
            arrow->setAnchorY(0);
            arrow->setX(left + 10);
            arrow->setY(top + 75);
            const double arrowHeight = arrow->contentHeight();
            label(fw, button, {.text = "main menu", .colour = gameover::layout::kDarkBlue, .anchorX = 0, .anchorY = 0,
                               .x = left + 10 + 16, .y = top + 75 + 2});
            const auto area = orbo::newRect(fw, {.parent = button, .width = 0.4 * screen.screenWidth, .height = 3.5 * arrowHeight});
            area->setAnchorX(0);
            area->setAnchorY(0);
            area->setX(left);
            area->setY(top + 40);
            area->setVisible(false);
            area->setHitTestable(true);
            button->fields().set("_controller", Value(engine::Table::list({kButtonController})));
            return Value(ObjectRef(button));
        },
        "gameOver.vMenuButton");
}

}  // namespace zarbix
