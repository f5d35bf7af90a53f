// com.zarbix.scene.scene.vControls: the touch controls. A group rendered through Stage with two
// transparent, hit-testable touch areas at the bottom corners (the arrow area on the left, the
// jump area on the right) and three half-transparent button pictures. It starts invisible
// (opacity 0) at z 100; its controller cControls makes it touchable during rounds.
#include "com/orbo/content.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/kit/Kit.h"

namespace zarbix {

namespace {

using engine::Table;
using engine::TableRef;
using engine::Value;

TableRef touchArea(double width, double height, double anchorX, double anchorY, double x, double y) {
    return Table::make({{"width", width},
                        {"height", height},
                        {"anchorX", anchorX},
                        {"anchorY", anchorY},
                        {"x", x},
                        {"y", y},
                        {"alpha", 0},
                        {"isHitTestable", true},
                        {"hasFocus", false}});
}

TableRef picture(const Value& sprites, const char* still, double x, double y) {
    return Table::make({{"sheet", sprites}, {"still", still}, {"x", x}, {"y", y}, {"alpha", 0.4}});
}

}  // namespace

engine::Value modules::zarbix_scene_scene_vControls(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](engine::Args) {
            orbo::Framework& fw = *f;
            const orbo::ScreenMetrics& m = orbo::screen(fw).metrics;
            const double left = m.screenLeft, right = m.screenRight, bottom = m.screenBottom;
            const Value sprites = fw.global("SPRITES");  // the description names the sheet by its handle
            TableRef arrows = touchArea(180, 120, 0.5, 1, left + 96, bottom);
            arrows->set("direction", -1);
            auto description = Table::make({
                {"arrowTouch", arrows},
                {"jumpTouch", touchArea(80, 180, 1, 0.5, right - 20, bottom - 80)},
                {"jumpSprite", picture(sprites, "controls_jump", right - 60, bottom - 55)},
                {"leftArrowSprite", picture(sprites, "controls_move", left + 50, bottom - 55)},
                {"rightArrowSprite", picture(sprites, "controls_move", left + 145, bottom - 55)},
            });
            const orbo::stage::SceneRootRef group = kit::stage(fw).render(Value(description)).root;
            group->setAlpha(0);
            group->set("z", Value(100));
            group->set("_controller", Value(true));
            return Value(engine::ObjectRef(group));
        },
        "vControls");
}

}  // namespace zarbix
