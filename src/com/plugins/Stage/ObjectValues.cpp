/*
 * Finds the display object behind a built value and turns a touch into the table scene code
 * receives. placedObject converts whatever placedValue picks, so both follow one unwrapping rule.
 */
#include "com/plugins/Stage/ObjectValues.h"

#include "com/orbo/Access.h"

namespace orbo::stage {

using engine::Value;

Value placedValue(const Value& result) {
    // A table that stands for a display object skips this step, so a `view` field on a handle is
    // not mistaken for a view result here.
    if (result.isTable() && !result.asTable()->native<engine::DisplayObject>()) {
        Value view = result.asTable()->index("view");
        if (!view.isNil()) return view;
    }
    if (result.isObject()) {
        Value view = result.asObject()->get("view");
        if (!view.isNil()) return view;
    }
    return result;
}

engine::ObjectRef placedObject(const Value& result) { return engine::toObject(placedValue(result)); }

engine::TableRef touchEventTable(const engine::TouchEvent& ev, const Value& target) {
    return engine::Table::make({{"name", "touch"},
                                {"phase", engine::touchPhaseName(ev.phase)},
                                {"x", ev.x},
                                {"y", ev.y},
                                {"xStart", ev.xStart},
                                {"yStart", ev.yStart},
                                {"id", ev.id},
                                {"time", ev.time},
                                {"target", target}});
}

}  // namespace orbo::stage
