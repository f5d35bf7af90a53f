// com.zarbix.scene.scene.vPrincess: the princess standing on the grass of the title screen.
#include "com/orbo/content.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/kit/Kit.h"

namespace zarbix {

// The op holds a plain pointer to the framework, so fw must outlive it.
engine::Value modules::zarbix_scene_scene_vPrincess(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](engine::Args) {
            const auto princess = kit::sprites(*f).still("princessTitle");
            if (!princess) throw orbo::Error("vPrincess: the sprite sheet has no still princessTitle");
            // One factor, taken from the width, goes to both axes, so the picture keeps its
            // proportions: a still 16 wide gets 2 and shows 32 wide.
            const double s = 32 / princess->width();
            princess->setXScale(s);
            princess->setYScale(s);
            princess->set("z", engine::Value(1));
            const orbo::ScreenMetrics& m = orbo::screen(*f).metrics;
            // Both offsets start from the screen metrics, so she keeps her distance from the
            // bottom edge on taller screens.
            princess->setX(m.centerX - 30);
            princess->setY(m.screenBottom - 135);
            return engine::Value(engine::ObjectRef(princess));
        },
        "vPrincess");
}

}  // namespace zarbix
