// Elastic drag scrolling of a group of content, driven by a touch listener on the group's parent.
#include "com/plugins/Text/ElasticScrolling.h"

#include <memory>
#include <optional>
#include <string>

#include "com/orbo/Access.h"
#include "com/orbo/DisplayMethods.h"
#include "engine/bindings/ObjectValue.h"

namespace orbo::text {

namespace {

constexpr double kTopSlack = 5;     // within this of the upper bound counts as back at the top
constexpr double kLeaveSlack = 15;  // further than this below it counts as having left the top

// The zero-based index doubles as the number in the message: argument 0 is the group, so a bad top
// is reported as #1 and a bad height as #2.
double requiredNumber(Args a, size_t i) {
    double v = 0;
    const Value& given = engine::arg(a, i);
    if (!given.isNumber() || !given.toNumber(v))
        throw Error("Invalid argument #" + std::to_string(i) + " in enableElasticScrolling. Expected number got " +
                    given.typeName());
    return v;
}

double optionalNumber(Args a, size_t i, double fallback) {
    double v = fallback;
    engine::arg(a, i).toNumber(v);
    return v;
}

// Drag state shared by the phases of a touch. `start` is the group's position that matches zero
// finger travel, so each move is computed from the beginning of the drag and rounding or damping
// never accumulates.
struct Scroller {
    Framework* fw = nullptr;
    Value group;
    std::string axis, startAxis;
    double upper = 0, lower = 0, elasticity = 0.1, time = 250;
    double start = 0;
    // The bound that the last move overshot, or empty when it ended inside the range. A new touch
    // leaves it set, so catching a sliding group and letting go without moving starts the slide
    // again.
    std::optional<double> settleTarget;
    Value settle;  // the running settle transition, or nil
    // These two flags make "top" and "leave" alternate; the content counts as being at the top to
    // begin with, so "leave" comes first.
    bool atTop = true, left = false;

    double position() const { return getField(group, axis).asNumber(0); }

    void cancelSettle() {
        if (settle.isNil()) return;
        engine::callValue(fw->engineNamespace("transition")->get("cancel"), {settle});
        settle = Value();
    }

    void takeFocus(const Value& parent) {
        requestStageFocus(*fw, parent);
        setField(parent, "isFocus", true);
    }

    void notify(const Value& parent, const char* type) {
        callField(parent, "dispatchEvent", {parent, Value(Table::make({{"name", "elastic"}, {"type", type}}))});
    }

    void moved(const Value& parent, double current, double touchStart) {
        // A move can arrive without focus held. Rebasing `start` keeps the group from jumping: at
        // position 40 with the finger gone from 100 to 130, `start` becomes 10 and `next` is 40
        // again.
        if (!getField(parent, "isFocus").truthy()) {
            takeFocus(parent);
            start = position() - current + touchStart;
        }
        double next = start + (current - touchStart);
        if (next > upper) {
            // Keeps only the elastic share of the excess: with `upper` 0 and elasticity 0.1, a raw
            // 50 becomes 5.
            next -= (next - upper) * (1 - elasticity);
            settleTarget = upper;
        } else if (next < lower) {
            next -= (next - lower) * (1 - elasticity);
            settleTarget = lower;
        } else {
            settleTarget.reset();
        }
        // The gap between the two thresholds prevents repeated events when the finger jitters.
        // With `upper` 0, "leave" needs a position under -15 and "top" one over -5; in between
        // nothing is sent. Subscribers are notified before the group is moved to `next`.
        if (!atTop && next > upper - kTopSlack) {
            atTop = true;
            left = false;
            notify(parent, "top");
        } else if (!left && next < upper - kLeaveSlack) {
            left = true;
            atTop = false;
            notify(parent, "leave");
        }
        setField(group, axis, next);
    }

    void released(const Value& parent) {
        removeStageFocus(*fw, parent);
        setField(parent, "isFocus", false);
        if (!settleTarget) return;
        // The axis name is the key of the target value, so the transition drives the same property
        // as the drag.
        auto params = Table::make({{"time", time},
                                   {axis, *settleTarget},
                                   {"transition", fw->engineNamespace("easing")->get("outQuad")}});
        settle = engine::callValue(fw->engineNamespace("transition")->get("to"), {group, Value(params)});
    }

    void touch(const Value& event) {
        const Value parent = getField(event, "target");
        const Value phase = getField(event, "phase");
        if (phase == "began") {
            takeFocus(parent);
            start = position();
            // Stops the slide so that it does not compete with the finger for the position.
            cancelSettle();
        } else if (phase == "moved") {
            moved(parent, getField(event, axis).asNumber(0), getField(event, startAxis).asNumber(0));
        } else if (phase == "ended" || phase == "cancelled") {
            released(parent);
        }
    }
};

}  // namespace

Value enableElasticScrolling(Framework& fw, Args a) {
    const Value group = engine::arg(a, 0);
    const double top = requiredNumber(a, 1);
    const double height = requiredNumber(a, 2);
    const engine::ObjectRef object = engine::toObject(group);
    if (!object) throw Error("enableElasticScrolling: the first argument must be a display group, got " + group.toText());
    auto parentGroup = object->parent();
    if (!parentGroup) throw Error("enableElasticScrolling: the group must be inside a parent that receives the drags");

    auto s = std::make_shared<Scroller>();
    s->fw = &fw;
    s->group = group;
    s->axis = engine::arg(a, 5).isString() ? engine::arg(a, 5).asString() : "y";
    s->startAxis = s->axis + "Start";
    s->elasticity = optionalNumber(a, 3, 0.1);
    s->time = optionalNumber(a, 4, 250);
    // The bounds are fixed here, so content resized later keeps its old range. With top 20, height
    // 300, content 500 high and a start at 0, the range is -180 to 20.
    s->upper = top + s->position();
    s->lower = top + height - object->contentHeight();

    const Value parent = decorate(fw, Value(engine::ObjectRef(parentGroup)));
    // The closure shares ownership of the state, which keeps it alive after this function returns.
    const Value listener = op(
        [s](Args ev) {
            s->touch(engine::arg(ev, 0));
            return Value(true);
        },
        "Text.enableElasticScrolling listener");
    callField(parent, "addEventListener", {parent, "touch", listener});
    return Value(true);
}

}  // namespace orbo::text
