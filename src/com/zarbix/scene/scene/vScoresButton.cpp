// com.zarbix.scene.scene.vScoresButton: the leaderboards button in the title screen's bottom-right
// corner.
#include "com/zarbix/Modules.h"
#include "com/zarbix/scene/scene/MenuSupport.h"

namespace zarbix {

engine::Value modules::zarbix_scene_scene_vScoresButton(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op([f](engine::Args) { return menus::cornerButton(*f, "gameCenter", "scores", false, "~cScoresButton"); },
                    "vScoresButton");
}

}  // namespace zarbix
