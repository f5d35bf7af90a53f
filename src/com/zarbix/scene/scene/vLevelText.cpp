// com.zarbix.scene.scene.vLevelText: the level caption of the intro, "1-1" over "grind valley".
#include "com/zarbix/Modules.h"
#include "com/zarbix/scene/scene/SceneAccess.h"

namespace zarbix {

using scene::Args;
using scene::Table;
using scene::Value;

namespace {

engine::Value caption(orbo::Framework& fw, const char* text, double x, double y) {
    const Value line = scene::pixelText(fw, text, 19, "000");
    orbo::setField(line, "x", x);
    orbo::setField(line, "y", y);
    return line;
}

}  // namespace

engine::Value modules::zarbix_scene_scene_vLevelText(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](Args) {
            const double x = scene::metric(*f, "centerX");
            const double y = scene::metric(*f, "centerY") - 0.2 * scene::metric(*f, "screenHeight");
            const Value group = scene::callGlobal(*f, "display", "newGroup", {});
            scene::method(group, "insert", {caption(*f, "1-1", x, y)});
            scene::method(group, "insert", {caption(*f, "grind valley", x, y + 20)});
            orbo::setField(group, "_x", 0.5);
            orbo::setField(group, "_y", 0.5);
            return group;
        },
        "vLevelText");
}

}  // namespace zarbix
