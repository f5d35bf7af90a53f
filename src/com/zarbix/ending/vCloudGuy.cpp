// com.zarbix.ending.vCloudGuy: the cloud creature standing on the grass, beaten.
#include "com/orbo/content.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/ending/EndingSheet.h"
#include "com/zarbix/kit/Kit.h"

namespace zarbix {

engine::Value modules::zarbix_ending_vCloudGuy(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](engine::Args) {
            const auto guy = kit::sprites(*f).still("baddieDownRight", 0.5, 1);
            const orbo::ScreenMetrics& screen = orbo::screen(*f).metrics;
            // In front of the cloud and the princess (both 1), behind the ad (5) that lands on it.
            guy->fields().set("z", 2);
            // cloudAway copies this x to the ad, so moving the creature also moves the spot where
            // the ad lands.
            guy->setX(screen.centerX + 40);
            guy->setY(screen.screenBottom - 118);
            return engine::Value(engine::ObjectRef(guy));
        },
        "ending.vCloudGuy");
}

}  // namespace zarbix
