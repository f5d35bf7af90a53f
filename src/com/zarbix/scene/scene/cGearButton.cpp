// com.zarbix.scene.scene.cGearButton: a click on the options button opens the options overlay.
// Attached after the shared button controller, whose press reports it turns into clicks.
#include "com/zarbix/Modules.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/scene/scene/MenuSupport.h"

namespace zarbix {

engine::Value modules::zarbix_scene_scene_cGearButton(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](engine::Args a) {
            menus::makeTitleButton(*f, engine::arg(a, 0), [f](const engine::Value&) {
                kit::render(*f, engine::Value(engine::Table::list({"scene.scene.vOptions"})));
                menus::playSelect(*f);
            }, "cGearButton");
            return engine::Value();
        },
        "cGearButton");
}

}  // namespace zarbix
