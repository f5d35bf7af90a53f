// com.zarbix.scene.scene.vPrincess: the princess standing on the grass of the title screen.
#include "com/zarbix/Modules.h"
#include "com/zarbix/scene/scene/SceneAccess.h"

namespace zarbix {

using scene::Args;
using scene::Table;
using scene::Value;

engine::Value modules::zarbix_scene_scene_vPrincess(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](Args) {
            const Value sprites = f->global("SPRITES");
            const Value princess = scene::method(sprites, "still", {"princessTitle"});
            const double s = 32 / orbo::getField(princess, "width").asNumber(32);
            orbo::setField(princess, "xScale", s);
            orbo::setField(princess, "yScale", s);
            orbo::setField(princess, "z", 1);
            orbo::setField(princess, "x", scene::metric(*f, "centerX") - 30);
            orbo::setField(princess, "y", scene::metric(*f, "screenBottom") - 135);
            return princess;
        },
        "vPrincess");
}

}  // namespace zarbix
