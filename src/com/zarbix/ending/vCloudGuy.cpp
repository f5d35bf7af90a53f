// com.zarbix.ending.vCloudGuy: the cloud creature standing on the grass, beaten.
#include "com/zarbix/Modules.h"
#include "com/zarbix/scene/scene/SceneAccess.h"

namespace zarbix {

engine::Value modules::zarbix_ending_vCloudGuy(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](engine::Args) {
            const engine::Value guy = scene::method(f->global("SPRITES"), "still", {"baddieDownRight", 0.5, 1});
            orbo::setField(guy, "z", 2);
            orbo::setField(guy, "x", scene::metric(*f, "centerX") + 40);
            orbo::setField(guy, "y", scene::metric(*f, "screenBottom") - 118);
            return guy;
        },
        "ending.vCloudGuy");
}

}  // namespace zarbix
