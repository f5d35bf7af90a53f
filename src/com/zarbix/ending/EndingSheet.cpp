#include "com/zarbix/ending/EndingSheet.h"

#include "com/orbo/Atlas.h"
#include "com/zarbix/scene/scene/SceneAccess.h"

namespace zarbix::ending {

using engine::Table;
using engine::Value;

Value endingSheet(orbo::Framework& fw) { return Value(orbo::atlas(fw).open(kSheet)); }

Value animation(const Value& sheet, const char* name, double cycleMs, double width, bool play, double loops) {
    const Value sprite = scene::method(sheet, "clip", {name, Value(Table::make({{"time", cycleMs}, {"loopCount", loops}}))});
    if (width > 0) {
        const double s = width / orbo::getField(sprite, "width").asNumber(width);
        orbo::setField(sprite, "xScale", s);
        orbo::setField(sprite, "yScale", s);
    }
    if (play) scene::method(sprite, "play");
    return sprite;
}

}  // namespace zarbix::ending
