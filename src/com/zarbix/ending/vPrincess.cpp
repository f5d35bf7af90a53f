// com.zarbix.ending.vPrincess: the princess who runs in from the left to join the knight.
#include "com/zarbix/Modules.h"
#include "com/zarbix/scene/scene/SceneAccess.h"

namespace zarbix {

engine::Value modules::zarbix_ending_vPrincess(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](engine::Args) {
            const engine::Value princess = scene::method(f->global("SPRITES"), "still", {"princessTitle"});
            orbo::setField(princess, "z", 1);
            orbo::setField(princess, "x", scene::metric(*f, "screenLeft") - 30);
            orbo::setField(princess, "y", scene::metric(*f, "screenBottom") - 135);
            return princess;
        },
        "ending.vPrincess");
}

}  // namespace zarbix
