// com.plugins.Text.plugin: text and number utilities published as the global `Text`:
// thousands, dollars, countUp (runs in the frame loop "Text"), decimalPlaces,
// formatAsCentiseconds, enableElasticScrolling and the heading sizes h1 to h6.
#include <cmath>

#include "com/orbo/Access.h"
#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"
#include "com/plugins/Text/ElasticScrolling.h"
#include "com/plugins/Text/TextFormat.h"

namespace orbo::modules {

using engine::arg;

namespace {

// Reads the loop table at each call, so countUp looks up "stop" when the count ends and not when
// it starts.
Value loopOperation(Framework& fw, const char* name) {
    return getField(fw.global("loop"), name);
}

// The counting animation: one step a frame, then the exact target and the completion action.
Value countUp(Framework& fw, const Value& object, const Value& params) {
    const Value target = getField(params, "target");
    if (target.isNil()) throw Error("Text.countUp: Please supply a target number!");
    const double targetNumber = target.asNumber();
    double start = 0;
    if (Value s = getField(params, "start"); !s.isNil()) {
        start = s.asNumber();
    } else {
        // Without a start, the count continues from the number on display. Commas are dropped
        // first so that text written by thousands can be read back: "1,250" starts at 1250.
        std::string shown = getField(object, "text").toText();
        std::erase(shown, ',');
        Value(shown).toNumber(start);
    }
    const double time = getField(params, "time").asNumber(500);
    const Value format = getField(params, "format");
    const Value onComplete = getField(params, "onComplete");

    struct State {
        double steps, increment, value;
    };
    // The default time of 500 gives 15 steps, so counting from 0 to 300 adds 20 a frame. A time
    // too short for one whole step leaves steps below 1, and the first call goes straight to the
    // target.
    auto state = std::make_shared<State>(State{time * 0.03, 0, start});
    state->increment = (targetNumber - start) / state->steps;

    auto show = [object, format](double v) {
        // Values are rounded down before formatting, so 33.3 reaches the format function as 33.
        // Its result becomes the text as returned.
        Value whole(std::floor(v));
        setField(object, "text", format.isFunction() ? format.asFunction()->call({whole}) : Value(whole.toText()));
    };
    // The step needs its own function value to hand to the loop's stop, but that value exists only
    // once op has returned. This shared cell is filled then.
    auto self = std::make_shared<Value>();
    Framework* fwp = &fw;
    *self = op(
        [=](Args) -> Value {
            if (state->steps >= 1) {
                state->steps -= 1;
                state->value += state->increment;
                show(state->value);
                return {};
            }
            show(targetNumber);
            // Copied before the cell is cleared, since stop needs the value that start was given.
            Value step = *self;
            self->operator=(Value());  // the step function no longer holds itself
            engine::callValue(loopOperation(*fwp, "stop"), {step, "Text"});
            // Cleared before the completion action runs: a count started there on the same object
            // stores its own step in this field, which a later clearing would wipe out.
            setField(object, "increment", Value());
            engine::callValue(onComplete, {});
            return {};
        },
        "Text.countUp");
    engine::callValue(loopOperation(fw, "start"), {*self, "Text"});
    setField(object, "increment", *self);
    return *self;
}

}  // namespace

Value plugins_Text_plugin(Framework& fw) {
    auto api = Table::make();
    api->set("thousands", op([](Args a) { return Value(text::thousands(arg(a, 0))); }, "Text.thousands"));
    api->set("dollars", op([](Args a) { return Value(text::dollars(arg(a, 0))); }, "Text.dollars"));
    api->set("decimalPlaces", op([](Args a) {
                 return Value(text::decimalPlaces(arg(a, 0).asNumber(), static_cast<int>(arg(a, 1).asNumber())));
             }, "Text.decimalPlaces"));
    api->set("formatAsCentiseconds",
             op([](Args a) { return Value(text::formatAsCentiseconds(arg(a, 0).asNumber())); }, "Text.formatAsCentiseconds"));
    // The operations capture a plain pointer, so they must not be called once the framework is
    // gone.
    Framework* fwp = &fw;
    api->set("countUp", op([fwp](Args a) { return countUp(*fwp, arg(a, 0), arg(a, 1)); }, "Text.countUp"));
    api->set("enableElasticScrolling",
             op([fwp](Args a) { return text::enableElasticScrolling(*fwp, a); }, "Text.enableElasticScrolling"));
    const std::pair<const char*, int> headings[] = {{"h1", 36}, {"h2", 28}, {"h3", 22}, {"h4", 16}, {"h5", 12}, {"h6", 9}};
    for (const auto& [name, size] : headings) api->set(name, size);
    return op([api](Args) { return Value(Table::list({"Text", api, false})); }, "com.plugins.Text.plugin");
}

}  // namespace orbo::modules
