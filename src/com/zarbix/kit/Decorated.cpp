/*
 * Calls the methods a display object carries as fields, looked up by name at each call, so an
 * object without the method fails with an error naming it. Touch listening and fading take this
 * path; the colour setters go straight to the framework. Listeners made here unpack the event
 * before the C++ function sees it.
 */
#include "com/zarbix/kit/Decorated.h"

#include <vector>

#include "com/orbo/Access.h"
#include "com/orbo/DisplayExtension.h"
#include "com/orbo/Error.h"
#include "com/zarbix/kit/Kit.h"

namespace zarbix::kit {

using engine::Value;

namespace {

// object:name(args...) on the decorated object's methods.
void objectMethod(const engine::ObjectRef& object, const char* name, std::initializer_list<Value> args) {
    const Value self(object);
    const Value f = object ? object->get(name) : Value();
    if (!f.isFunction()) throw orbo::Error(std::string("no method '") + name + "' on " + self.toText());
    // The object goes first, as a colon call passes it: fading in over 200 ms calls the function
    // with (object, 200).
    std::vector<Value> all{self};
    all.insert(all.end(), args.begin(), args.end());
    (*f.asFunction())(engine::Args(all));
}

}  // namespace

void addTouchListener(const engine::ObjectRef& object, const Value& listener) {
    objectMethod(object, "addEventListener", {"touch", listener});
}

void removeTouchListener(const engine::ObjectRef& object, const Value& listener) {
    // The live check must come first: for a null object the lookup would throw instead of doing
    // nothing.
    if (isLive(object)) objectMethod(object, "removeEventListener", {"touch", listener});
}

Value touchListener(std::function<Value(const Touch& touch)> fn, std::string label) {
    return orbo::op(
        [fn = std::move(fn)](engine::Args a) {
            // An event that is not a table never reaches `fn`; the nil returned is not false, so
            // the touch still counts as handled.
            const Value& event = engine::arg(a, 0);
            return event.isTable() ? fn(Touch::of(event)) : Value();
        },
        std::move(label));
}

void fadeIn(const engine::ObjectRef& object, double ms, const Value& onComplete) {
    if (onComplete.isNil()) objectMethod(object, "fadeIn", {ms});
    else objectMethod(object, "fadeIn", {ms, onComplete});
}

void fadeOut(const engine::ObjectRef& object, double ms, const Value& action) { objectMethod(object, "fadeOut", {ms, action}); }

void setFill(const engine::ObjectRef& object, std::initializer_list<Value> channels) {
    orbo::setFillColour(Value(object), engine::Args(channels.begin(), channels.size()));
}

void setStroke(const engine::ObjectRef& object, std::initializer_list<Value> channels) {
    orbo::setStrokeColour(Value(object), engine::Args(channels.begin(), channels.size()));
}

}  // namespace zarbix::kit
