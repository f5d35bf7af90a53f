// vPhysics (com.zarbix.scene.scene.vPhysics): the world bounds of a round, four static rectangles
// rendered through Stage: a ceiling whose lower edge is 100 points above the screen, the two side
// walls just outside the screen's left and right edges, and the invisible ad sensor, a 10-point
// strip along the screen's top edge. The view is the group of that render (its `collection`
// names `ceiling`, `adSensor`, `leftWall` and `rightWall`); the scene renders it at the start of
// every round and removes it at the round's end, which takes the bodies out of the world.
#include "com/orbo/Access.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/PlayCalls.h"
#include "com/zarbix/controller/CollisionCategories.h"

namespace zarbix {

namespace {

using engine::Table;
using engine::TableRef;
using engine::Value;

TableRef bound(const char* kind, double x, double y, double width, double height, double anchorX, double anchorY,
               bool sensor) {
    auto filter = Table::make({{"categoryBits", collision::kBounds},
                               {"maskBits", collision::kKnight | collision::kAds | collision::kCoins}});
    // A friction below zero is taken as none by the physics world.
    auto properties = Table::make({{"density", 100}, {"friction", -10}, {"bounce", 0}, {"filter", Value(filter)}});
    auto entry = Table::make({{"kind", kind},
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
        const double cx = play::metric(fw, "centerX"), cy = play::metric(fw, "centerY");
        const double top = play::metric(fw, "screenTop"), left = play::metric(fw, "screenLeft"),
                     right = play::metric(fw, "screenRight");
        const double w = play::metric(fw, "screenWidth"), h = play::metric(fw, "screenHeight");
        auto description = Table::make({
            {"ceiling", Value(bound("wall", cx, top - 100, 3 * w, 100, 0.5, 1, false))},
            {"adSensor", Value(bound("adSensor", cx, top, 3 * w, 10, 0.5, 0, true))},
            {"leftWall", Value(bound("wall", left, cy, 100, 3 * h, 1, 0.5, false))},
            {"rightWall", Value(bound("wall", right, cy, 100, 3 * h, 0, 0.5, false))},
        });
        const Value rendered = play::call(fw.global("Stage"), "render", {Value(description)});
        return rendered.asTable()->at(1);
    }, "vPhysics");
}

}  // namespace zarbix
