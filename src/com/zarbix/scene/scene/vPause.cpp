// com.zarbix.scene.scene.vPause: the "ready?" overlay shown over the dimmed play field when the
// app returns to a round it left. A sub-scene of its own (dimmer and text), transparent until its
// controller (cPause, by the view convention) shows it, in front of everything in the scene.
#include "com/orbo/content.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/kit/Kit.h"

namespace zarbix {

engine::Value modules::zarbix_scene_scene_vPause(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](engine::Args) {
            using engine::Table;
            using engine::Value;
            const orbo::ScreenMetrics& m = orbo::screen(*f).metrics;
            const Value dimmer(Table::make({{"width", m.screenWidth},
                                            {"height", m.screenHeight},
                                            {"color", "000"},
                                            {"alpha", 0.7},
                                            {"x", m.centerX},
                                            {"y", m.centerY}}));
            const Value readyText(Table::make({{"text", "ready?"},
                                               {"font", Value(kit::pixelFont(*f))},
                                               {"fontSize", m.largeScreen ? 25 : 30},
                                               {"color", "fff"},
                                               {"anchorX", 0.5},
                                               {"anchorY", 0.5},
                                               {"x", m.centerX},
                                               {"y", m.centerY}}));
            const engine::GroupRef overlay = kit::stage(*f).render(Value(Table::make({{"dimmer", dimmer}, {"readyText", readyText}}))).root;
            overlay->setAlpha(0);
            overlay->set("z", Value(10000));
            overlay->set("_controller", Value(true));
            return Value(engine::ObjectRef(overlay));
        },
        "vPause");
}

}  // namespace zarbix
