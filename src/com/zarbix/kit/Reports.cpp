/*
 * Reads loosely typed event records into small structs: each reader starts from the struct's
 * defaults and overwrites just what the record carries in a usable form.
 */
#include "com/zarbix/kit/Reports.h"

#include "com/orbo/Access.h"

namespace zarbix::kit {

using engine::Value;

Touch Touch::of(const Value& event) {
    Touch t;
    const Value phase = orbo::getField(event, "phase");
    if (phase.isString()) t.phase = engine::touchPhaseOf(phase.asString());
    t.x = orbo::getField(event, "x").asNumber(0);
    t.y = orbo::getField(event, "y").asNumber(0);
    if (const Value id = orbo::getField(event, "id"); id.isNumber()) t.id = static_cast<int>(id.asNumber());
    t.target = orbo::getField(event, "target");
    return t;
}

ButtonReport ButtonReport::of(const Value& report) {
    ButtonReport r;
    const Value phase = orbo::getField(report, "phase");
    // The array position becomes the enum value, so kButtonPhases and ButtonPhase must keep the
    // same order. A phase that matches no name leaves r.phase empty.
    for (size_t i = 0; i < kButtonPhases.size(); ++i)
        if (phase == kButtonPhases[i]) r.phase = static_cast<ButtonPhase>(i);
    return r;
}

bool isClick(const engine::ObjectRef& button, const Value& report) {
    return ButtonReport::of(report).phase == ButtonPhase::exit && button && button->get("state") == kButtonDown;
}

}  // namespace zarbix::kit
