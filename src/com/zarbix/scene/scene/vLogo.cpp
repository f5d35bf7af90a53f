// com.zarbix.scene.scene.vLogo: the title logo, laid out by Stage at 50 % of the screen's width
// and 12 % of its height.
#include "com/orbo/DisplayDefs.h"
#include "com/zarbix/Modules.h"

namespace zarbix {

using engine::Args;
using engine::Value;

engine::Value modules::zarbix_scene_scene_vLogo(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](Args) {
            const auto logo = orbo::newImageRect(*f, {.file = "img/logo.png", .width = 277, .height = 39.5});
            // Stage's layout fields: where on the screen the logo sits, and that it follows turns.
            logo->set("z", 1);
            logo->set("_x", 0.5);
            logo->set("_y", 0.12);
            logo->set("_orient", true);
            return Value(logo);
        },
        "vLogo");
}

}  // namespace zarbix
