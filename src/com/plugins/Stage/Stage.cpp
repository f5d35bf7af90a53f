#include "com/plugins/Stage/Stage.h"

#include <algorithm>

#include "com/orbo/Access.h"
#include "com/orbo/Dispatcher.h"
#include "com/orbo/DisplayMethods.h"
#include "com/orbo/EventRegistry.h"
#include "com/orbo/Orbo.h"
#include "com/orbo/content.h"
#include "com/plugins/Stage/ObjectValues.h"
#include "com/plugins/Stage/SceneBuilder.h"
#include "engine/app/Engine.h"
#include "engine/display/Display.h"
#include "engine/system/DeviceInfo.h"
#include "engine/system/Memory.h"

namespace orbo::stage {

using engine::ObjectRef;

namespace {

// Device orientation to layout orientation; anything else is not followed.
std::optional<std::string> layoutOrientation(const std::string& device) {
    if (device == "landscape" || device == "landscapeLeft" || device == "landscapeRight") return "landscape";
    if (device == "portrait" || device == "portraitUpsideDown") return "portrait";
    return std::nullopt;
}

// A missing field counts as 0, so an object with `_orient` needs to give just the fractions and
// offsets it uses.
double numberField(const Value& v, const char* key) { return getField(v, key).asNumber(0); }

SceneRootRef rootArgument(Args a, const char* operation) {
    // The cast gives null for any other display object, which catches an operation called without
    // its root as the first argument.
    auto root = std::dynamic_pointer_cast<SceneRoot>(engine::toObject(engine::arg(a, 0)));
    if (!root) throw Error(std::string("Stage: ") + operation + " must be called on a scene root (root:" + operation + "(...))");
    return root;
}

}  // namespace

// A scene change: the scene module path P, the scene name N, the force flag F and the parameters Q.
struct Stage::Change {
    std::string path;
    std::string name;
    bool force = false;
    Value parameters;
};

// The removal is wrapped from the start, so roots removed by scene code are noticed whether or not
// configure is called.
Stage::Stage(Framework& fw) : fw_(fw), live_(fw) { wrapDisplayRemoval(); }

Stage::~Stage() {
    // The listener and the refresh timer both capture this object, so they have to be gone before
    // its members end.
    if (orientationListener_) fw_.engine().deviceInfo().orientationChanges().remove(orientationListener_);
    if (refresh_) fw_.engine().timers().cancel(refresh_);
    // A root and its collection name each other: let go so that both can end.
    for (auto& r : made_)
        if (auto root = r.lock()) root->releaseCollection();
}

void Stage::configure(const Value& options) {
    const Value def = getField(options, "defaultOrientation");
    // Without a default orientation the rest is skipped, `autoOrient` included, since there is
    // nothing to compare the device with.
    if (def.isNil()) return;
    if (def != "portrait" && def != "landscape")
        throw Error("Stage: defaultOrientation must be \"portrait\" or \"landscape\", got " + def.toText());
    defaultOrientation_ = def.asString();
    layoutAfterRender_ = true;
    const auto current = layoutOrientation(fw_.engine().deviceInfo().orientation());
    // An orientation that is not followed counts as the default, so the layout starts with
    // unswapped axes. With "portrait" as default, a device in "landscapeLeft" starts with the flag
    // false.
    defaultOrientationFlag_ = !current || *current == *defaultOrientation_;
    if (Screen& screen = orbo::screen(fw_); screen.needsOrientationSwap(*defaultOrientation_)) swapOrientation(fw_);
    if (getField(options, "autoOrient").truthy()) {
        orientationListener_ = fw_.engine().deviceInfo().orientationChanges().add(
            [this](const std::string& orientation) { followOrientation(orientation); });
    }
}

TableRef Stage::api() {
    auto api = Table::make();
    api->set("renderScene", op(
                                [this](Args a) {
                                    const Value& name = engine::arg(a, 0);
                                    // A nil name travels as an empty text, which renderScene turns
                                    // into "scene".
                                    renderScene(name.isNil() ? std::string() : name.toText(), engine::arg(a, 1).truthy(),
                                                engine::arg(a, 2));
                                    return Value();
                                },
                                "Stage.renderScene"));
    api->set("render", op(
                           [this](Args a) {
                               RenderResult r = render(engine::arg(a, 0));
                               return Value(Table::list({Value(ObjectRef(r.root)), Value(r.collection)}));
                           },
                           "Stage.render"));
    api->set("getCurrentScene", op([this](Args) { return current_ ? Value(ObjectRef(current_)) : Value(); },
                                   "Stage.getCurrentScene"));
    api->set("pauseChange", op(
                                [this](Args) {
                                    pauseChange();
                                    return Value();
                                },
                                "Stage.pauseChange"));
    api->set("resumeChange", op(
                                 [this](Args) {
                                     resumeChange();
                                     return Value();
                                 },
                                 "Stage.resumeChange"));
    api->set("setRefreshInterval", op(
                                       [this](Args a) {
                                           setRefreshInterval(engine::arg(a, 0));
                                           return Value();
                                       },
                                       "Stage.setRefreshInterval"));
    api->set("monitor", op(
                            [this](Args a) {
                                monitor(engine::arg(a, 0).toText());
                                return Value();
                            },
                            "Stage.monitor"));
    return api;
}

std::string Stage::package() {
    // Read at each call, so a changed PACKAGE applies to the next name resolved here; a value that
    // is not a text falls back to "com.".
    const Value p = fw_.global("PACKAGE");
    return p.isString() ? p.asString() : std::string("com.");
}

bool Stage::liveLayout() { return fw_.global("LAYOUT") == Value(true); }

ScreenEdges Stage::screenEdges() {
    // The edges are read from the framework table for each layout, not kept, so values changed by
    // a rotation are picked up.
    const auto orbo = orboTable(fw_);
    const Value o = orbo ? Value(orbo) : Value();
    return {numberField(o, "screenLeft"),  numberField(o, "screenRight"), numberField(o, "screenTop"),
            numberField(o, "screenBottom"), numberField(o, "screenWidth"), numberField(o, "screenHeight")};
}

void Stage::send(const char* phase, std::initializer_list<std::pair<const char*, Value>> fields) {
    const TableRef record = events(fw_).record("STAGE", phase);
    for (const auto& [k, v] : fields) record->set(k, v);
    // Written after the caller's fields, so it wins over one of the same name, and each event sent
    // here tells which axes the layout uses.
    record->set("isDefaultOrientation", defaultOrientationFlag_);
    dispatcher(fw_).send(record);
}

// --- scene roots ---------------------------------------------------------------------------

SceneRootRef Stage::newRoot() {
    auto root = std::make_shared<SceneRoot>();
    fw_.engine().display().stage()->insert(root);
    decorate(fw_, Value(engine::ObjectRef(root)));
    root->set("_isStage", true);
    root->set("allowTouch", true);
    // The operations take the root from their first argument instead of capturing it; a captured
    // strong reference stored in the root's own fields would keep the root alive.
    root->set("insert", op(
                            [this](Args a) {
                                // The two arguments are evaluated in no fixed order, so on an
                                // empty call subspan may run before rootArgument throws; min then
                                // keeps its offset at 0.
                                insertIntoRoot(*rootArgument(a, "insert"), a.subspan(std::min<size_t>(1, a.size())));
                                return Value();
                            },
                            "Stage root insert"));
    root->set("remove", op(
                            [this](Args a) {
                                removeFromRoot(*rootArgument(a, "remove"), engine::arg(a, 1));
                                return Value();
                            },
                            "Stage root remove"));
    root->set("orientation", op(
                                 [this](Args a) {
                                     layout(*rootArgument(a, "orientation"));
                                     return Value();
                                 },
                                 "Stage root orientation"));
    // Sweeping ended roots whenever a new one is made keeps both lists from growing with the
    // number of renders.
    std::erase_if(orientable_, [](const auto& w) { return w.expired(); });
    std::erase_if(made_, [](const auto& w) { return w.expired(); });
    orientable_.push_back(root);
    // This list still knows roots that forgetRoot has dropped from the other one, because the
    // destructor releases the collection of each root that is still alive.
    made_.push_back(root);
    return root;
}

// Adds objects to the root and its collection. The answer tells whether one of them follows the
// screen edges, so a caller that passes settle false can sort and lay out once at the end itself.
bool Stage::insertIntoRoot(SceneRoot& root, Args objects, bool settle) {
    const Value collection = root.get("collection");
    bool oriented = false;
    for (const auto& o : objects) {
        auto object = engine::toObject(o);
        if (!object) throw Error("Stage: a scene root's insert takes display objects, got " + o.toText());
        root.insert(object);
        if (getField(o, "z").isNil()) setField(o, "z", Value(0));
        if (collection.isTable()) {
            const Value name = getField(o, "name");
            // A name already taken is not overwritten: with `hero` present, a second `hero` is
            // appended to the list part, as an object without a name is.
            if (!name.isNil() && collection.asTable()->get(name).isNil())
                collection.asTable()->set(name, o);
            else
                collection.asTable()->append(o);
        }
        oriented = oriented || getField(o, "_orient").truthy();
    }
    if (settle) {
        sortByDepth(root);
        if (oriented) layout(root);
    }
    return oriented;
}

// Works from the collection: an object it does not hold stays on the display, and so does any
// object once the root has let its collection go.
void Stage::removeFromRoot(SceneRoot& root, const Value& object) {
    const Value collection = root.get("collection");
    if (!collection.isTable()) return;
    Table& c = *collection.asTable();
    const ObjectRef target = engine::toObject(object);
    for (const auto& [key, value] : c.pairs()) {
        // The collection may hold a handle where the caller passes the object, or the reverse, so
        // the display objects behind both values are compared too.
        if (!(value == object || (target && engine::toObject(value) == target))) continue;
        const double n = key.asNumber(-1);
        // A whole number within the list goes through removeAt, other keys are set to nil. With
        // length 3, key 2 passes, while 2.5 fails because its whole part 2 differs from it, and a
        // text key fails isNumber.
        if (key.isNumber() && n >= 1 && n <= static_cast<double>(c.length()) && n == static_cast<double>(static_cast<size_t>(n)))
            c.removeAt(static_cast<size_t>(n));
        else
            c.set(key, Value());
        const Value removed[] = {object};
        removeFromDisplay(removed);
        // The walk ends at the first match, as the collection has just been changed.
        return;
    }
}

void Stage::layout(SceneRoot& root) {
    const Value collection = root.get("collection");
    if (!collection.isTable()) return;
    const ScreenEdges edges = screenEdges();
    for (const auto& [key, o] : collection.asTable()->pairs()) {
        if (!getField(o, "_orient").truthy()) continue;
        LayoutFields f;
        f.fx = numberField(o, "_x");
        f.fy = numberField(o, "_y");
        f.ox = numberField(o, "_X");
        f.oy = numberField(o, "_Y");
        // Any value other than "right" or "bottom", nil included, measures from the opposite edge.
        f.fromRight = getField(o, "_screenX") == "right";
        f.fromBottom = getField(o, "_screenY") == "bottom";
        const auto [x, y] = orientedPosition(f, edges, defaultOrientationFlag_);
        // The position is worked out from the fractions and offsets, not from the current x and y,
        // so repeated layouts do not drift.
        setField(o, "x", Value(x));
        setField(o, "y", Value(y));
    }
}

std::vector<SceneRootRef> Stage::orientableRoots() {
    std::vector<SceneRootRef> live;
    // One pass drops ended and removed roots and collects the others as strong references. The
    // caller walks that copy, so changes to the list during its layouts do no harm to the walk.
    std::erase_if(orientable_, [&](const auto& w) {
        auto r = w.lock();
        if (!r || !r->isLive()) return true;
        live.push_back(std::move(r));
        return false;
    });
    return live;
}

void Stage::forgetRoot(const engine::DisplayObject& root) {
    // A root that is not listed changes nothing, so forgetting one twice is allowed.
    auto it = std::find_if(orientable_.begin(), orientable_.end(), [&](const auto& w) { return w.lock().get() == &root; });
    if (it != orientable_.end()) orientable_.erase(it);
}

void Stage::wrapDisplayRemoval() {
    auto display = fw_.engineNamespace("display");
    // Fetched before the replacement below; fetched afterwards it would be the wrapper, and
    // removeFromDisplay would call itself without end.
    wrappedRemove_ = display->get("remove");
    display->set("remove", op(
                               [this](Args a) {
                                   removeFromDisplay(a);
                                   return Value();
                               },
                               "display.remove"));
}

void Stage::removeFromDisplay(Args objects) {
    // Roots are forgotten before anything is removed, whichever of the two removal ways below is
    // taken.
    for (const auto& o : objects)
        if (auto root = std::dynamic_pointer_cast<SceneRoot>(engine::toObject(o))) forgetRoot(*root);
    if (wrappedRemove_.isFunction()) {
        // One object a call: the platform's own removal takes one, the framework's any number.
        for (const auto& o : objects)
            if (!o.isNil()) wrappedRemove_.asFunction()->call({o});
        return;
    }
    // Objects already gone, and values that are no display objects, are skipped.
    for (const auto& o : objects) {
        auto object = engine::toObject(o);
        if (!object || !object->isLive()) continue;
        if (auto parent = object->parent()) {
            if (parent->isLive()) parent->remove(*object);
        } else {
            // An object that is live but has no parent has nobody to remove it, so it removes
            // itself.
            object->removeSelf();
        }
    }
}

// --- renders and scene changes ---------------------------------------------------------------

RenderResult Stage::render(const Value& description) {
    if (description.isString()) return renderModule(descriptionPath(description.asString(), package()));
    if (!description.isTable())
        throw Error(std::string("Stage.render: expected a scene description or its module name, got a ") + description.typeName());
    // A table has no module path of its own. layoutPath_ is the path of the latest change that got
    // past the checks in changeStep, even one that is still held.
    RenderResult r = SceneBuilder(*this, layoutPath_).build(description.asTable());
    send("render", {{"collection", Value(r.collection)}});
    return r;
}

RenderResult Stage::renderModule(const std::string& path) {
    const Value description = fw_.require(path);
    if (!description.isTable()) throw Error("Stage: the scene module " + path + " does not yield a scene description");
    RenderResult r = SceneBuilder(*this, path).build(description.asTable());
    unrequire(fw_, path);  // the next render of this description runs its module again
    send("render", {{"collection", Value(r.collection)}});
    return r;
}

void Stage::renderScene(const std::string& sceneName, bool force, const Value& parameters) {
    // Shared, because the live loop's step or the held change may keep it beyond this call.
    auto change = std::make_shared<Change>();
    change->name = sceneName.empty() ? std::string("scene") : sceneName;
    // With the package "com." the name "menu" gives "com.scene.menu".
    change->path = scenePath(change->name, package());
    change->force = force;
    change->parameters = parameters;
    if (liveLayout())
        startLiveChange(change);
    else
        changeStep(change);
}

void Stage::changeStep(const std::shared_ptr<Change>& change) {
    const bool live = liveLayout();
    // `live` is tested first because check also forgets the watched modules, which a plain scene
    // change should not do.
    const bool changed = live && live_.check(change->path, package());
    if (changed) {
        // A source or path change found by the live check ends the interval refresh; it starts
        // again with another setRefreshInterval.
        if (refresh_) fw_.engine().timers().cancel(refresh_);
        refresh_.reset();
    }
    // Outside live layout each request passes. In live layout an unchanged step stops here unless
    // it is forced.
    if (live && !changed && !change->force) return;
    // A forced change runs once, even when it is held over several frames of the live layout.
    change->force = false;
    // The scene name is kept for the refresh timer with every change (not only those the live
    // layout finds), so that refreshing renders the current scene.
    layoutPath_ = change->path;
    layoutScene_ = change->name;
    // Sent before the pause test, so a listener that calls pauseChange while handling this event
    // holds this very change.
    send("change", {{"target", Value(change->path)}});
    if (pauseChange_) {
        // A later change takes the place of one still held, so resuming finishes the latest.
        heldChange_ = change;
        return;
    }
    finishChange(change);
}

void Stage::resumeChange() {
    // With nothing held the call has no effect, and a pause already set stays until a change is
    // finished.
    if (!heldChange_) return;
    const auto change = heldChange_;  // finishing lets go of the held change
    finishChange(change);
}

void Stage::finishChange(const std::shared_ptr<Change>& change) {
    pauseChange_ = false;
    heldChange_.reset();
    if (current_) {
        SceneRootRef old = std::move(current_);
        forgetRoot(*old);
        while (old->numChildren() > 0) old->removeAt(0);
        old->removeSelf();
    }
    RenderResult r = renderModule(change->path);
    current_ = r.root;
    send("ready", {{"target", Value(change->path)}, {"collection", Value(r.collection)}, {"parameters", change->parameters}});
    // Memory freed by the old scene goes back to the system outside the change itself.
    fw_.engine().timers().after(1, [](const engine::TimerEvent&) { engine::releaseFreeHeap(); });
}

void Stage::startLiveChange(const std::shared_ptr<Change>& change) {
    const Value loops = fw_.global("loop");
    const Value start = getField(loops, "start");
    const Value step = op(
        [this, change](Args) {
            changeStep(change);
            return Value();
        },
        "Stage live layout");
    // One subscriber for one LOOP event: it starts the step in a fresh "stage" loop, so that the
    // kill below (which drops the old loop with the step just started in it) leaves one step.
    auto self = std::make_shared<std::weak_ptr<engine::Function>>();
    // The subscriber reaches itself through a weak reference, because one that captured itself
    // strongly would not be freed.
    auto once = engine::makeFunction(
        [this, self, step, start](Args) {
            // Unsubscribing comes before the start, so a start that throws does not leave the
            // subscriber behind for the next event.
            dispatcher(fw_).unsubscribe(Value(events(fw_).ns("LOOP")), Value(self->lock()));
            callValue(start, {step, Value("stage")});
            return Value();
        },
        "Stage live layout start");
    *self = once;
    dispatcher(fw_).subscribe(Value(events(fw_).ns("LOOP")), Value(once));
    callField(loops, "kill", {Value("stage")});
    callValue(start, {step, Value("stage")});
}

void Stage::setRefreshInterval(const Value& milliseconds) {
    if (milliseconds.isNil()) {
        if (refresh_) fw_.engine().timers().cancel(refresh_);
        refresh_.reset();
        return;
    }
    if (!milliseconds.isNumber() || milliseconds.asNumber() <= 0)
        throw Error("Stage.setRefreshInterval: expected a positive number of milliseconds, got " + milliseconds.toText());
    // A timer still running keeps its interval. To change it, pass nil first and then the new
    // number.
    if (refresh_ && !refresh_->done) return;
    // The scene name is read when the timer fires, so the refresh follows later scene changes. It
    // is forced, so it renders without a source change, and it passes nil as the parameters.
    refresh_ = fw_.engine().timers().after(
        milliseconds.asNumber(), [this](const engine::TimerEvent&) { renderScene(layoutScene_, true, Value()); }, 0);
}

void Stage::monitor(const std::string& path) {
    live_.watch(path);
    // Forgetting the module now makes its next require run it again instead of answering the
    // loaded one.
    unrequire(fw_, path);
}

void Stage::followOrientation(const std::string& deviceOrientation) {
    const auto layout = layoutOrientation(deviceOrientation);
    // An orientation that is not followed keeps the last flag and positions, and sends no event.
    if (!layout) return;
    // Set before the layouts and the event, since both read it. With "portrait" as default,
    // "portraitUpsideDown" gives true and "landscapeLeft" gives false, which swaps the axes.
    defaultOrientationFlag_ = defaultOrientation_ && *layout == *defaultOrientation_;
    for (const auto& root : orientableRoots()) this->layout(*root);
    send("orientation", {{"value", Value(*layout)}});
}

}  // namespace orbo::stage
