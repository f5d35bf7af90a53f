#include "com/plugins/Stage/ObjectValues.h"

#include "com/orbo/Access.h"

namespace orbo::stage {

using engine::Value;

engine::ObjectRef objectOf(const Value& v) {
    if (v.isObject()) return v.asObject();
    if (v.isTable()) return v.asTable()->native<engine::DisplayObject>();
    return nullptr;
}

Value placedValue(const Value& result) {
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

engine::ObjectRef placedObject(const Value& result) { return objectOf(placedValue(result)); }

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
