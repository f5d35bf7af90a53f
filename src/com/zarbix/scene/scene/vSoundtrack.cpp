// com.zarbix.scene.scene.vSoundtrack: the soundtrack credit at the foot of the title screen, with
// an invisible touch area wider and taller than the text so the credit is easy to touch.
#include "com/zarbix/Modules.h"
#include "com/zarbix/scene/scene/SceneAccess.h"

namespace zarbix {

using scene::Args;
using scene::Table;
using scene::Value;

engine::Value modules::zarbix_scene_scene_vSoundtrack(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](Args) {
            auto format = Table::make(
                {{"font", f->global("pixel")}, {"fontSize", 14}, {"align", "center"}, {"lineHeight", 1.5}, {"color", "000"}});
            const Value credit =
                scene::callGlobal(*f, "display", "newBitmapParagraph", {"soundtrack by velnar", 10, Value(format)});
            orbo::setField(credit, "anchorX", 0.5);
            orbo::setField(credit, "anchorY", 0.5);
            orbo::setField(credit, "x", scene::metric(*f, "centerX") + 6);
            orbo::setField(credit, "y", 0.9 * scene::metric(*f, "screenBottom"));
            const double y = orbo::getField(credit, "y").asNumber(0);
            const double height = 1.4 * orbo::getField(credit, "contentHeight").asNumber(0);
            const Value area = scene::callGlobal(
                *f, "display", "newRect", {scene::metric(*f, "centerX"), y, 0.55 * scene::metric(*f, "screenWidth"), height});
            orbo::setField(area, "isVisible", false);
            orbo::setField(area, "isHitTestable", true);
            const Value group = scene::callGlobal(*f, "display", "newGroup", {credit, area});
            orbo::setField(group, "z", 100);
            return group;
        },
        "vSoundtrack");
}

}  // namespace zarbix
