// com.zarbix.scene.scene.vCloudGuy: the cloud creature, a group anchoring its children at
// (0.5, 0.9): the ogre (`baddie`, standing in the cloud, raised to `upPosition` for every throw
// and lowered to `downPosition` after it), the smiling cloud in front of him (`happyCloud`) and
// the sad cloud shown while he is stunned (`sadCloud`, hidden). z 4; its controller is cCloudGuy.
#include "com/orbo/DisplayDefs.h"
#include "com/orbo/content.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/kit/Kit.h"

namespace zarbix {

using engine::ObjectRef;
using engine::Value;

engine::Value modules::zarbix_scene_scene_vCloudGuy(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](engine::Args) {
            const engine::GroupRef group = orbo::newGroup(*f, orbo::GroupDef{});
            orbo::AtlasHandle& sprites = kit::sprites(*f);
            const auto still = [&](const char* name, double anchorX, double anchorY) {
                ObjectRef o = sprites.still(name, anchorX, anchorY);
                if (!o) throw orbo::Error(std::string("vCloudGuy: the sprite sheet holds no picture named ") + name);
                group->insert(o);
                return o;
            };
            const ObjectRef baddie = still("baddie", 0.5, 1);
            baddie->setPosition(-3, 14);
            baddie->set("upPosition", Value(-12));
            baddie->set("downPosition", Value(0));
            const ObjectRef happy = still("happyCloud", 0.5, 0);
            const ObjectRef sad = still("sadCloud", 0.5, 0);
            sad->setVisible(false);

            group->setAnchorChildren(true);
            group->setAnchorX(0.5);
            group->setAnchorY(0.9);
            group->set("baddie", Value(baddie));
            group->set("happyCloud", Value(happy));
            group->set("sadCloud", Value(sad));
            group->set("z", Value(4));
            group->set("_controller", true);
            const orbo::ScreenMetrics& m = orbo::screen(*f).metrics;
            group->setPosition(m.centerX, m.screenTop + group->contentHeight() / 2 + 50);
            return Value(ObjectRef(group));
        },
        "vCloudGuy");
}

}  // namespace zarbix
