// com.zarbix.scene.scene.vGearButton: the options button in the title screen's bottom-left corner.
#include "com/zarbix/Modules.h"
#include "com/zarbix/scene/scene/MenuSupport.h"

namespace zarbix {

engine::Value modules::zarbix_scene_scene_vGearButton(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op([f](engine::Args) { return menus::cornerButton(*f, "gear", "settings", true, "~cGearButton"); },
                    "vGearButton");
}

}  // namespace zarbix
