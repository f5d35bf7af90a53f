// The listener registration of decorated objects (touch consumption, the "button" wrapper) and the
// module-wide stage focus of com.orbo.displayMethods.
#include "com/orbo/Access.h"
#include "com/orbo/DisplayMethods.h"
#include "engine/app/Engine.h"
#include "engine/bindings/ObjectEvents.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/display/Display.h"
#include "engine/input/Input.h"

namespace orbo {

namespace {

// These labels do more than name the operations: addListener compares a stored wrapper's label
// with them to tell whether the same method is already registered for the same kind of event.
constexpr const char* kTouchWrapper = "touch listener wrapper";
constexpr const char* kButtonWrapper = "button listener wrapper";

// The operation a listener stands for under an event: itself, or a record's member of that name.
Value methodOf(const Value& listener, const std::string& event) {
    // A plain function serves every event name; a table or object must carry a function under the
    // event's own name, such as a member called "touch". Anything else gives nil, which both
    // addListener and removeListener take as a reason to do nothing.
    if (listener.isFunction()) return listener;
    if (listener.isTable() || listener.isObject()) {
        Value m = getField(listener, event);
        if (m.isFunction()) return m;
    }
    return {};
}

// The listener as a wrapper keeps it. The wrapper lives in the object's own `listenerMap`, which
// outlasts the object's removal, so an object that is its own listener (a button listening to
// itself) is held weakly there: holding it would keep every removed button alive.
class ListenerRef {
public:
    // Exactly one of the two fields is filled: the weak one when the listener is the object it is
    // registered on, the strong one otherwise.
    ListenerRef(const Value& self, const Value& listener) {
        if (listener.isObject() && listener.asObject() == engine::toObject(self)) self_ = listener.asObject();
        else listener_ = listener;
    }
    // Gives nil once a self-listening object has been destroyed; callOwner relies on that to skip
    // the call.
    Value get() const {
        if (listener_.isNil())
            if (auto o = self_.lock()) return Value(o);
        return listener_;
    }

private:
    Value listener_;
    std::weak_ptr<engine::DisplayObject> self_;
};

// A function listener gets the event alone, while a table or object gets itself first and then the
// event. The method was looked up at registration, so replacing the member afterwards does not
// change what is called.
Value callOwner(const Value& listener, const Value& method, const Value& event) {
    if (listener.isFunction()) return method.asFunction()->call({event});
    if (listener.isNil()) return {};  // the object that listened to itself is gone
    return method.asFunction()->call({listener, event});
}

Value touchWrapper(const ListenerRef& listener, const Value& method) {
    return op(
        [listener, method](Args a) {
            const Value result = callOwner(listener.get(), method, engine::arg(a, 0));
            // Only an exact false lets the touch through. A listener that returns nothing, nil or
            // 0 still consumes it, and so does a self-listener that no longer exists.
            return Value(!(result.isBool() && !result.asBool()));
        },
        kTouchWrapper);
}

// Turns the platform's touch phases into button phases by comparing the finger's position with the
// one before. For example, a press inside reports "began", sliding off reports "leave", sliding
// back reports "enter" and lifting there reports "ended".
Value buttonWrapper(DisplayMethodsState& st, const ListenerRef& ref, const Value& method) {
    Framework* f = st.fw;
    // One flag per registration, held through a shared pointer so that it lasts from one touch
    // event to the next and the lambda can write to it.
    auto wasInside = std::make_shared<bool>(false);
    return op(
        [f, ref, method, wasInside](Args a) {
            const Value listener = ref.get();
            const Value& event = engine::arg(a, 0);
            const Value target = getField(event, "target");
            const engine::ObjectRef o = engine::toObject(target);
            double x = 0, y = 0;
            // An event without numeric x and y counts as outside; the "focusLost" notice built in
            // requestStageFocus is one such event.
            const bool inside = o && getField(event, "x").toNumber(x) && getField(event, "y").toNumber(y) &&
                                o->contentBounds().contains(x, y);
            const Value phase = getField(event, "phase");
            auto report = [&](const char* p) {
                callOwner(listener, method, Value(Table::make({{"phase", p}, {"target", target}})));
            };
            if (phase == "began") {
                // Focus is taken before the listener hears "began", so moves that leave the
                // object's bounds still reach it and "leave" can be reported.
                requestStageFocus(*f, target);
                setField(target, "isFocus", true);
                report("began");
            } else if (phase == "moved" && getField(target, "isFocus").truthy()) {
                if (inside && !*wasInside) report("enter");
                else if (!inside && *wasInside) report("leave");
            } else if (phase == "ended") {
                // Reported while the object still has focus. A finger lifted outside the bounds
                // reports nothing, yet the focus is released below in both cases.
                if (inside && getField(target, "isFocus").truthy()) report("ended");
                removeStageFocus(*f, target);
                setField(target, "isFocus", false);
            }
            *wasInside = inside;
            // A button consumes each touch event it receives; what its listener returns is not
            // looked at.
            return Value(true);
        },
        kButtonWrapper);
}

// The map goes from the listener's method to its wrapper. It is stored on the object itself, so
// removeListener can find the wrapper from the same listener.
TableRef listenerMap(const Value& self) {
    Value m = getField(self, "listenerMap");
    if (m.isTable()) return m.asTable();
    auto t = Table::make();
    setField(self, "listenerMap", Value(t));
    return t;
}

void addListener(DisplayMethodsState& st, Args a) {
    const Value& self = engine::arg(a, 0);
    const Value& name = engine::arg(a, 1);
    const Value& listener = engine::arg(a, 2);
    const bool touch = name == "touch", button = name == "button";
    // Other events go to the platform with the listener unwrapped, so removal can pass the same
    // listener straight back.
    if (!touch && !button) {
        if (listener.isNil()) return;
        st.platformAddListener.asFunction()->call({self, name, listener});
        return;
    }
    const Value method = methodOf(listener, name.asString());
    if (method.isNil()) return;  // nothing usable: ignored
    const TableRef map = listenerMap(self);
    const char* kind = touch ? kTouchWrapper : kButtonWrapper;
    // Registered already for this event: a second wrapper could never be removed again.
    if (Value known = map->get(method); known.isFunction() && known.asFunction()->label() == kind) return;
    const ListenerRef ref(self, listener);
    const Value wrapper = touch ? touchWrapper(ref, method) : buttonWrapper(st, ref, method);
    map->set(method, wrapper);
    // The platform knows no "button" event here: both kinds are registered as "touch", and the
    // wrapper makes the difference.
    st.platformAddListener.asFunction()->call({self, Value("touch"), wrapper});
}

void removeListener(DisplayMethodsState& st, Args a) {
    const Value& self = engine::arg(a, 0);
    const Value& name = engine::arg(a, 1);
    const Value& listener = engine::arg(a, 2);
    if (name != "touch" && name != "button") {
        if (!listener.isNil()) st.platformRemoveListener.asFunction()->call({self, name, listener});
        return;
    }
    const Value method = methodOf(listener, name.asString());
    if (method.isNil()) return;
    const TableRef map = listenerMap(self);
    // The lookup uses the method found now, so a table's member must still be the function it was
    // at registration for the wrapper to be found.
    const Value wrapper = map->get(method);
    if (wrapper.isNil()) return;
    // Clearing the entry lets the same listener be added again later; otherwise addListener would
    // take it for already registered.
    map->set(method, Value());
    st.platformRemoveListener.asFunction()->call({self, Value("touch"), wrapper});
}

}  // namespace

namespace detail {

// The operations keep a pointer to the state, so it must stay at its address for as long as the
// layer can be called.
void installListenerMethods(DisplayMethodsState& st, engine::MethodTable& layer) {
    DisplayMethodsState* s = &st;
    layer.set("addEventListener", op(
                                      [s](Args a) {
                                          addListener(*s, a);
                                          return Value();
                                      },
                                      "addEventListener"));
    layer.set("removeEventListener", op(
                                         [s](Args a) {
                                             removeListener(*s, a);
                                             return Value();
                                         },
                                         "removeEventListener"));
}

void installStageFocus(DisplayMethodsState& st) {
    Framework* f = st.fw;
    // Every focus request made by name goes through the module.
    f->engine().display().stage()->fields().set(Value("setFocus"), op(
                                                                        [f](Args a) {
                                                                            std::optional<int> id;
                                                                            // Argument 0 is the stage itself, 1 the object and 2
                                                                            // the touch id. Without a numeric id the request
                                                                            // covers every touch.
                                                                            if (engine::arg(a, 2).isNumber())
                                                                                id = static_cast<int>(engine::arg(a, 2).asNumber());
                                                                            requestStageFocus(*f, engine::arg(a, 1), id);
                                                                            return Value();
                                                                        },
                                                                        "stage:setFocus"));
}

}  // namespace detail

void requestStageFocus(Framework& fw, const Value& object, std::optional<int> id) {
    DisplayMethodsState& st = displayMethodsState(fw);
    if (engine::ObjectRef holder = st.focusHolder.lock()) {
        // Cleared before the notice goes out, so a listener that requests focus from within it
        // finds no holder and does not set off a second notice.
        st.focusHolder.reset();
        // A holder already removed from the display gets neither the field change nor the notice.
        // A live holder that asks again does hear "focusLost" first and then has isFocus set back
        // to true.
        if (holder->isLive()) {
            holder->set("isFocus", false);
            // Every touch listener hears the notice, whatever the earlier ones answer.
            auto lost = Table::make({{"name", "touch"}, {"phase", "focusLost"}, {"target", Value(holder)}});
            if (auto* listeners = holder->valueListeners()) engine::deliverToListeners(*listeners, "touch", lost, false);
        }
    }
    const engine::ObjectRef o = engine::toObject(object);
    if (o) {
        // Held weakly, so having focus does not keep an object alive.
        st.focusHolder = o;
        setField(object, "isFocus", true);
    }
    // With a nil object this passes a null reference, which leaves the platform without a focused
    // object.
    fw.engine().input().setFocus(o, id);
}

void removeStageFocus(Framework& fw, const Value& object) {
    DisplayMethodsState& st = displayMethodsState(fw);
    const engine::ObjectRef o = engine::toObject(object);
    if (o && st.focusHolder.lock() == o) {
        // Dropping the holder first means an object that gives up focus itself hears no
        // "focusLost". If another object holds it, the request below takes it from that one, with
        // the notice.
        st.focusHolder.reset();
        setField(object, "isFocus", false);
    }
    requestStageFocus(fw, Value());
}

std::shared_ptr<engine::DisplayObject> stageFocusHolder(Framework& fw) {
    auto o = displayMethodsState(fw).focusHolder.lock();
    // The weak reference can outlast the object's removal from the display, hence the check for a
    // live object as well.
    return o && o->isLive() ? o : nullptr;
}

}  // namespace orbo
