// com.zarbix.scene.scene.vLogo: the title logo, laid out by Stage at 50 % of the screen's width
// and 12 % of its height.
#include "com/zarbix/Modules.h"
#include "com/zarbix/scene/scene/SceneAccess.h"

namespace zarbix {

using scene::Args;
using scene::Table;
using scene::Value;

engine::Value modules::zarbix_scene_scene_vLogo(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](Args) {
            const Value logo = scene::callGlobal(*f, "display", "newImageRect", {"img/logo.png", 277, 39.5});
            orbo::setField(logo, "z", 1);
            orbo::setField(logo, "_x", 0.5);
            orbo::setField(logo, "_y", 0.12);
            orbo::setField(logo, "_orient", true);
            return logo;
        },
        "vLogo");
}

}  // namespace zarbix
