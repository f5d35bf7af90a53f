// com.zarbix.scene.scene.vLevelText: the level caption of the intro, "1-1" over "grind valley".
#include "com/orbo/BitmapText.h"
#include "com/orbo/Colour.h"
#include "com/orbo/DisplayDefs.h"
#include "com/orbo/content.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/kit/Kit.h"

namespace zarbix {

using engine::Args;
using engine::Value;

namespace {

// A black line of the pixel font centred on (x, y); the geometry lives on the text's row.
std::shared_ptr<orbo::BitmapText> caption(orbo::Framework& fw, const char* text, double x, double y) {
    const auto line = kit::pixelText(fw, Value(text), 19);
    const Value black("000");
    if (const auto colour = orbo::colourFromArgs(Args(&black, 1))) line->setFillColor(*colour);
    line->row()->setX(x);
    line->row()->setY(y);
    return line;
}

}  // namespace

engine::Value modules::zarbix_scene_scene_vLevelText(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](Args) {
            const orbo::ScreenMetrics& m = orbo::screen(*f).metrics;
            const double x = m.centerX;
            const double y = m.centerY - 0.2 * m.screenHeight;
            const engine::GroupRef group = orbo::newGroup(*f, orbo::GroupDef{});
            group->insert(caption(*f, "1-1", x, y));
            group->insert(caption(*f, "grind valley", x, y + 20));
            group->set("_x", Value(0.5));
            group->set("_y", Value(0.5));
            return Value(engine::ObjectRef(group));
        },
        "vLevelText");
}

}  // namespace zarbix
