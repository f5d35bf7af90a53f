// com.zarbix.scene.scene.vSoundtrack: the soundtrack credit at the foot of the title screen, with
// an invisible touch area wider and taller than the text so the credit is easy to touch.
#include "com/orbo/BitmapParagraph.h"
#include "com/orbo/DisplayDefs.h"
#include "com/orbo/content.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/kit/Kit.h"

namespace zarbix {

using engine::Args;
using engine::ObjectRef;
using engine::Table;
using engine::Value;

// The lambda keeps a pointer to fw, which must therefore outlive the returned op.
engine::Value modules::zarbix_scene_scene_vSoundtrack(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](Args) {
            const orbo::ScreenMetrics& m = orbo::screen(*f).metrics;
            auto format = Table::make({{"font", Value(kit::pixelFont(*f))},
                                       {"fontSize", 14},
                                       {"align", "center"},
                                       {"lineHeight", 1.5},
                                       {"color", "000"}});
            const auto credit = orbo::BitmapParagraph::create(*f, Value("soundtrack by velnar"), 10, Value(format));
            credit->setAnchorX(0.5);
            credit->setAnchorY(0.5);
            credit->setX(m.centerX + 6);
            // Nine tenths of the way to the bottom edge: 432 when screenBottom is 480.
            credit->setY(0.9 * m.screenBottom);
            // The touch area reads the credit's y and height, so the credit must be created and
            // placed first. A screen 320 wide gives an area 176 wide, and a text 20 high gives one
            // 28 high.
            const auto area = orbo::newRect(
                *f, {.x = m.centerX, .y = credit->y(), .width = 0.55 * m.screenWidth, .height = 1.4 * credit->contentHeight()});
            area->setVisible(false);
            // The area is hidden, so hit testing has to be switched on explicitly for it to go on
            // receiving touches.
            area->setHitTestable(true);
            const engine::GroupRef group = orbo::newGroup(*f, {.children = {Value(ObjectRef(credit)), Value(ObjectRef(area))}});
            group->set("z", Value(100));
            return Value(ObjectRef(group));
        },
        "vSoundtrack");
}

}  // namespace zarbix
