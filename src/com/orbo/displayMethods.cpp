// com.orbo.displayMethods: the decorator (a callable module value) and its standard methods.
#include <cmath>

#include "com/orbo/Access.h"
#include "com/orbo/DisplayMethods.h"
#include "com/orbo/Modules.h"
#include "engine/app/Engine.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/display/Display.h"
#include "engine/transition/Transitions.h"

namespace orbo {

namespace {

// Gives display objects a shared set of extra methods by putting a method table layered over the
// platform's on each decorated object. The module body builds that layer once, and `decorate`
// attaches it, adds per-object fields and then applies injected methods. Fades keep their running
// transition in the object's `fader` field, so a new fade can cancel the one before it. The
// layer's name is also the mark by which an already decorated object is recognised.
constexpr const char* kLayer = "displayMethods";
constexpr double kDefaultFadeMs = 500;

// The names decoration installs; fields of these names an object had before are replaced.
constexpr const char* kStandardNames[] = {"distanceTo", "angleTo", "setPos",          "setScale",         "setSize",
                                          "center",     "fadeIn",  "fadeOut",         "setStageFocus",    "removeStageFocus",
                                          "addEventListener",      "removeEventListener"};

// Reads a field leniently: one that is missing or no number counts as 0. `numArg` is the strict
// counterpart for arguments and throws.
double num(const Value& holder, std::string_view name) {
    double d = 0;
    getField(holder, name).toNumber(d);
    return d;
}

double numArg(Args a, size_t i, const char* op, const char* what) {
    double d = 0;
    if (!engine::arg(a, i).toNumber(d))
        throw Error(std::string(op) + ": " + what + " must be a number, got " + engine::arg(a, i).toText());
    return d;
}

// Rounds up, treating a value within rounding noise of a whole number as that number.
double roundUp(double v) {
    const double r = std::round(v);
    return std::abs(v - r) < 1e-9 ? r : std::ceil(v);
}

// The transition namespace's operation (the platform's, or the transition extension's when it is
// loaded), so that fades are transitions like any other.
Value transitionOp(Framework& fw, const char* name) {
    // Looked up at each fade, so a function put into the namespace later is the one used.
    const Value f = fw.engineNamespace("transition")->get(name);
    if (!f.isFunction()) throw Error(std::string("fades need transition.") + name + ", which the transition namespace lacks");
    return f;
}

// Returns whatever the transition function returns; callers store that as `fader`, which is what
// cancelFade later hands to transition.cancel.
Value fadeTo(Framework& fw, const Value& self, double alpha, double time, const Value& onComplete) {
    auto params = Table::make({{"alpha", alpha}, {"time", time}});
    if (!onComplete.isNil()) params->set("onComplete", onComplete);
    return transitionOp(fw, "to").asFunction()->call({self, Value(params)});
}

void cancelFade(Framework& fw, const Value& self) {
    const Value fader = getField(self, "fader");
    // Until the first fade the fader is an empty record, which is no transition.
    if (!fader.isTable() || !fader.asTable()->native<engine::TransitionRecord>()) return;
    transitionOp(fw, "cancel").asFunction()->call({fader});
}

// The first usable number wins: the argument, then the object's own `fadeTime` field, then 500. An
// argument of 0 is a number and is therefore kept.
double fadeTime(const Value& self, const Value& time) {
    double t = 0;
    if (time.toNumber(t)) return t;
    if (getField(self, "fadeTime").toNumber(t)) return t;
    return kDefaultFadeMs;
}

// Prefers the remove function now in the `display` namespace, so an extension's version takes
// effect, and removes the object directly if there is none.
void removeWithFramework(Framework& fw, const Value& self) {
    const Value remove = fw.engineNamespace("display")->get("remove");
    if (remove.isFunction()) remove.asFunction()->call({self});
    else if (auto o = engine::toObject(self)) o->removeSelf();
}

void fadeIn(Framework& fw, Args a) {
    const Value& self = engine::arg(a, 0);
    // The old fade is cancelled before the alpha is reset; left running, it would go on changing
    // the same alpha as the new one.
    cancelFade(fw, self);
    setField(self, "alpha", 0);
    setField(self, "fader", fadeTo(fw, self, 1, fadeTime(self, engine::arg(a, 1)), engine::arg(a, 2)));
}

// The third argument chooses what happens at the end: a boolean removes the object, a function is
// called with it, and anything else does nothing more. The fourth matters only with a function,
// and has the object removed before the call.
void fadeOut(Framework& fw, Args a) {
    const Value self = engine::arg(a, 0);
    const Value action = engine::arg(a, 2);
    const bool removeFirst = engine::arg(a, 3).truthy();
    cancelFade(fw, self);
    setField(self, "callback", action);
    Framework* f = &fw;
    // The completion holds the object only weakly: the fade's record holds the completion.
    std::weak_ptr<engine::DisplayObject> weakObj = engine::toObject(self);
    // The object may arrive as a table handle or as a direct object reference. The completion
    // remembers which, so the script's function gets back the same kind of value it passed in.
    const bool isHandle = self.isTable();
    std::weak_ptr<Table> weakHandle = isHandle ? self.asTable() : nullptr;
    const Value done = op(
        [f, weakObj, weakHandle, isHandle, action, removeFirst](Args) {
            Value target = isHandle ? Value(weakHandle.lock()) : Value(weakObj.lock());
            // The object was released before the fade ended, so neither the removal nor the
            // script's function runs.
            if (target.isNil()) return Value();
            if (action.isBool()) {
                removeWithFramework(*f, target);
            } else if (action.isFunction()) {
                if (removeFirst) removeWithFramework(*f, target);
                action.asFunction()->call({target});
            }
            return Value();
        },
        "fadeOut completion");
    setField(self, "fader", fadeTo(fw, self, 0, fadeTime(self, engine::arg(a, 1)), done));
}

// Fills the shared layer. The methods take their object as the first argument, so one function
// serves all decorated objects, and `st.fw` must be set before this runs because the lambdas copy
// that pointer.
void installStandardMethods(DisplayMethodsState& st, engine::MethodTable& m) {
    Framework* f = st.fw;
    auto def = [&m](const char* name, engine::Function::Body body) { m.set(name, op(std::move(body), name)); };
    def("distanceTo", [](Args a) {
        const Value& self = engine::arg(a, 0);
        const double dx = numArg(a, 1, "distanceTo", "x") - num(self, "x"), dy = numArg(a, 2, "distanceTo", "y") - num(self, "y");
        // The distance is rounded up to a whole number: offsets of 3 and 4 give 5, while offsets
        // of 1 and 1 give 1.41 and so 2.
        return Value(roundUp(std::sqrt(dx * dx + dy * dy)));
    });
    def("angleTo", [](Args a) {
        const Value& self = engine::arg(a, 0);
        const double dx = numArg(a, 1, "angleTo", "x") - num(self, "x"), dy = numArg(a, 2, "angleTo", "y") - num(self, "y");
        // The 90 is added after rounding, which turns the zero direction from right to up on a
        // screen whose y grows downward. A point straight to the right gives 0 + 90 = 90, and one
        // straight above gives -90 + 90 = 0. Results run from -90 to 270.
        return Value(roundUp(std::atan2(dy, dx) * 180.0 / M_PI) + 90);
    });
    def("setPos", [f](Args a) {
        const Value& self = engine::arg(a, 0);
        const auto display = f->engineNamespace("display");
        // Positions count from the screen's origin, not the content's: with a screenOriginX of
        // -20, setPos(5, 0) sets x to -15.
        setField(self, "x", display->get("screenOriginX").asNumber(0) + numArg(a, 1, "setPos", "x"));
        setField(self, "y", display->get("screenOriginY").asNumber(0) + numArg(a, 2, "setPos", "y"));
        return Value();
    });
    def("setScale", [](Args a) {
        const Value& self = engine::arg(a, 0);
        const double sx = numArg(a, 1, "setScale", "the x scale");
        setField(self, "xScale", sx);
        // One argument scales both axes alike; a second one sets the y scale apart.
        setField(self, "yScale", engine::arg(a, 2).isNil() ? sx : numArg(a, 2, "setScale", "the y scale"));
        return Value();
    });
    def("setSize", [](Args a) {
        const Value& self = engine::arg(a, 0);
        // The height is the first argument and the width the second: setSize(40, 100) makes the
        // object 100 wide and 40 high.
        setField(self, "height", numArg(a, 1, "setSize", "the height"));
        setField(self, "width", numArg(a, 2, "setSize", "the width"));
        return Value();
    });
    def("center", [f](Args a) {
        const Value& self = engine::arg(a, 0);
        const auto display = f->engineNamespace("display");
        const Value& axis = engine::arg(a, 1);
        // Each test excludes the other axis, so "x" centres x alone, "y" centres y alone, and no
        // argument centres both.
        if (axis != "y") setField(self, "x", display->get("contentCenterX").asNumber(0));
        if (axis != "x") setField(self, "y", display->get("contentCenterY").asNumber(0));
        return Value();
    });
    def("fadeIn", [f](Args a) {
        fadeIn(*f, a);
        return Value();
    });
    def("fadeOut", [f](Args a) {
        fadeOut(*f, a);
        return Value();
    });
    def("setStageFocus", [f](Args a) {
        std::optional<int> id;
        // Without a number the id stays empty and the request is passed on without one.
        if (engine::arg(a, 1).isNumber()) id = static_cast<int>(engine::arg(a, 1).asNumber());
        requestStageFocus(*f, engine::arg(a, 0), id);
        return Value();
    });
    def("removeStageFocus", [f](Args a) {
        removeStageFocus(*f, engine::arg(a, 0));
        return Value();
    });
    detail::installListenerMethods(st, m);
}

engine::ObjectRef objectOf(const Value& v, const char* op) {
    engine::ObjectRef o = engine::toObject(v);
    if (!o) throw Error(std::string(op) + ": expects a display object, got a " + v.typeName());
    return o;
}

}  // namespace

DisplayMethodsState& displayMethodsState(Framework& fw) { return fw.loaded<DisplayMethodsState>("com.orbo.displayMethods"); }

// Looks for the layer by name, so an object that has a further layer on top may still count as
// decorated.
bool isDecorated(const engine::DisplayObject& object) { return object.methods() && object.methods()->hasLayer(kLayer); }

// Returns the value it was given, so constructors can pass it straight on. Decorating twice is
// harmless to the fields: the second call returns before they are touched, so a running `fader`
// and the listener map survive.
Value decorate(Framework& fw, const Value& value) {
    engine::ObjectRef o = objectOf(value, "displayMethods");
    DisplayMethodsState& st = displayMethodsState(fw);
    if (isDecorated(*o)) return value;
    Table& fields = o->fields();
    // An object's own field of the same name would hide the method in the shared layer, so such
    // fields are set to nil first.
    for (const char* name : kStandardNames)
        if (fields.find(name)) fields.set(Value(name), Value());
    o->setMethods(st.layer);
    fields.set(Value("fader"), Value(Table::make()));
    fields.set(Value("listenerMap"), Value(Table::make()));
    for (const auto& [name, method] : st.injected) {
        // What the name gave before is kept under a prefixed name, so an injected `setPos` can
        // still reach the former one as `cachedsetPos`. Methods are applied in the order of
        // injection, and for a repeated name the last one stays.
        if (Value previous = o->get(name); !previous.isNil()) fields.set(Value("cached" + name), previous);
        fields.set(Value(name), method);
    }
    return value;
}

// Affects objects decorated from now on; those already decorated are not revisited.
void injectDisplayMethod(Framework& fw, const std::string& name, const Value& method) {
    if (!method.isFunction()) throw Error("Please pass a method to inject");
    displayMethodsState(fw).injected.emplace_back(name, method);
}

namespace modules {

engine::Value orbo_displayMethods(Framework& fw) {
    DisplayMethodsState& st = fw.emplace<DisplayMethodsState>();
    st.fw = &fw;
    const auto& platform = fw.engine().display().methods();
    // The platform's listener functions are saved because the layer defines methods of the same
    // names. If the platform has none, the saved value is nil.
    st.platformAddListener = platform->find("addEventListener") ? *platform->find("addEventListener") : Value();
    st.platformRemoveListener = platform->find("removeEventListener") ? *platform->find("removeEventListener") : Value();
    // The platform's table is the layer's base, so methods the layer does not define are still
    // found there. `isDecorated` depends on this layer name.
    st.layer = std::make_shared<engine::MethodTable>(platform, kLayer);
    installStandardMethods(st, *st.layer);
    detail::installStageFocus(st);
    Framework* f = &fw;
    fw.engineNamespace("display")->set("injectDisplayMethod", op(
                                                                  [f](Args a) {
                                                                      injectDisplayMethod(*f, engine::arg(a, 0).toText(), engine::arg(a, 1));
                                                                      return Value();
                                                                  },
                                                                  "display.injectDisplayMethod"));
    return op([f](Args a) { return decorate(*f, engine::arg(a, 0)); }, "displayMethods");
}

}  // namespace modules

}  // namespace orbo
