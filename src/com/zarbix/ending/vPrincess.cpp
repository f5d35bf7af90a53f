// com.zarbix.ending.vPrincess: the princess who runs in from the left to join the knight.
#include "com/orbo/content.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/ending/EndingSheet.h"
#include "com/zarbix/kit/Kit.h"

namespace zarbix {

engine::Value modules::zarbix_ending_vPrincess(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](engine::Args) {
            const auto princess = kit::sprites(*f).still("princessTitle");
            const orbo::ScreenMetrics& screen = orbo::screen(*f).metrics;
            princess->fields().set("z", 1);
            princess->setX(screen.screenLeft - 30);
            princess->setY(screen.screenBottom - 135);
            return engine::Value(engine::ObjectRef(princess));
        },
        "ending.vPrincess");
}

}  // namespace zarbix
