// vPhysics (com.zarbix.scene.scene.vPhysics): the world bounds of a round, four static rectangles
// rendered through Stage: a ceiling whose lower edge is 100 points above the screen, the two side
// walls just outside the screen's left and right edges, and the invisible ad sensor, a 10-point
// strip along the screen's top edge. The view is the group of that render (its `collection`
// names `ceiling`, `adSensor`, `leftWall` and `rightWall`); the scene renders it at the start of
// every round and removes it at the round's end, which takes the bodies out of the world.
#include "com/orbo/content.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/controller/CollisionCategories.h"
#include "com/zarbix/kit/Kinds.h"
#include "com/zarbix/kit/Kit.h"

namespace zarbix {

namespace {

using engine::Table;
using engine::TableRef;
using engine::Value;

TableRef bound(std::string_view kind, double x, double y, double width, double height, double anchorX, double anchorY,
               bool sensor) {
    auto filter = Table::make({{"categoryBits", collision::kBounds},
                               {"maskBits", collision::kKnight | collision::kAds | collision::kCoins}});
    // A friction below zero is taken as none by the physics world.
    auto properties = Table::make({{"density", 100}, {"friction", -10}, {"bounce", 0}, {"filter", Value(filter)}});
    auto entry = Table::make({{"kind", Value(kind)},
                              {"x", x},
                              {"y", y},
                              {"width", width},
                              {"height", height},
                              {"anchorX", anchorX},
                              {"anchorY", anchorY},
                              {"bodyType", "static"},
                              {"bodyProperties", Value(properties)}});
    if (sensor) {
        properties->set("isSensor", true);
        entry->set("isVisible", false);
    }
    return entry;
}

}  // namespace

engine::Value modules::zarbix_scene_scene_vPhysics(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op([f](engine::Args) {
        orbo::Framework& fw = *f;
        const orbo::ScreenMetrics& m = orbo::screen(fw).metrics;
        const double cx = m.centerX, cy = m.centerY;
        const double top = m.screenTop, left = m.screenLeft, right = m.screenRight;
        const double w = m.screenWidth, h = m.screenHeight;
        auto description = Table::make({
            {"ceiling", Value(bound(kind::kWall, cx, top - 100, 3 * w, 100, 0.5, 1, false))},
            {"adSensor", Value(bound(kind::kAdSensor, cx, top, 3 * w, 10, 0.5, 0, true))},
            {"leftWall", Value(bound(kind::kWall, left, cy, 100, 3 * h, 1, 0.5, false))},
            {"rightWall", Value(bound(kind::kWall, right, cy, 100, 3 * h, 0, 0.5, false))},
        });
        return Value(engine::ObjectRef(kit::stage(fw).render(Value(description)).root));
    }, "vPhysics");
}

}  // namespace zarbix
