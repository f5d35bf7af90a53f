// com.zarbix.scene.scene.vPause: the "ready?" overlay shown over the dimmed play field when the
// app returns to a round it left. A sub-scene of its own (dimmer and text), transparent until its
// controller (cPause, by the view convention) shows it, in front of everything in the scene.
#include "com/orbo/Access.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/scene/scene/MenuSupport.h"

namespace zarbix {

engine::Value modules::zarbix_scene_scene_vPause(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](engine::Args) {
            using engine::Table;
            using engine::Value;
            const double cx = menus::metric(*f, "centerX"), cy = menus::metric(*f, "centerY");
            const Value dimmer(Table::make({{"width", menus::metric(*f, "screenWidth")},
                                            {"height", menus::metric(*f, "screenHeight")},
                                            {"color", "000"},
                                            {"alpha", 0.7},
                                            {"x", cx},
                                            {"y", cy}}));
            const Value readyText(Table::make({{"text", "ready?"},
                                               {"font", f->global("pixel")},
                                               {"fontSize", f->global("LARGE_SCREEN").truthy() ? 25 : 30},
                                               {"color", "fff"},
                                               {"anchorX", 0.5},
                                               {"anchorY", 0.5},
                                               {"x", cx},
                                               {"y", cy}}));
            const Value overlay = menus::render(*f, Value(Table::make({{"dimmer", dimmer}, {"readyText", readyText}})));
            orbo::setField(overlay, "alpha", 0);
            orbo::setField(overlay, "z", 10000);
            orbo::setField(overlay, "_controller", true);
            return overlay;
        },
        "vPause");
}

}  // namespace zarbix
