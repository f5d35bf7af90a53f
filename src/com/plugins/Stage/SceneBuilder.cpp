/*
 * Turns a description table into display objects in two passes. build runs each entry through
 * buildEntry, which branches to the view, class or typed route, and keeps the results in a list;
 * placing starts when that list is complete, so an entry may name a group that comes later in the
 * description. The collection holds raw results during the first pass and gets handles as they are
 * placed. Named groups are registered while building, filled while placing and finished last. The
 * group list is only appended to, so one builder serves one build.
 */
#include "com/plugins/Stage/SceneBuilder.h"

#include "com/orbo/Access.h"
#include "com/orbo/Print.h"
#include "com/plugins/Stage/BodyProperties.h"
#include "com/plugins/Stage/Handle.h"
#include "com/plugins/Stage/ObjectValues.h"
#include "engine/app/Engine.h"
#include "engine/bindings/ObjectEvents.h"
#include "engine/display/Display.h"
#include "engine/physics/PhysicsWorld.h"

namespace orbo::stage {

using engine::ObjectRef;

namespace {

std::string entryName(const Value& key) { return key.toText(); }

// The engine group a group entry built, or null.
engine::GroupRef groupOf(const Value& v) { return std::dynamic_pointer_cast<engine::Group>(engine::toObject(v)); }

// A group's own insert: the `insert` it had before Stage replaced it, else the engine's.
void ownInsert(const Value& group, const Value& savedInsert, const Value& child) {
    if (savedInsert.isFunction()) {
        savedInsert.asFunction()->call({group, child});
        return;
    }
    auto g = groupOf(group);
    auto c = engine::toObject(child);
    if (!g || !c) throw Error("Stage: a group insert takes a group and a display object, got " + child.toText());
    g->insert(c);
}

}  // namespace

std::string conventionalController(const std::string& className) {
    size_t start = className.find_last_of('.');
    start = start == std::string::npos ? 0 : start + 1;
    // Without a dot, a leading "~" or "/" is skipped: "~vPlayer" starts at 1. In "~ui.vPlayer" the
    // start is already 4, after the dot, and the prefix needs no care.
    if (start == 0 && !className.empty() && (className[0] == '~' || className[0] == '/')) start = 1;
    // Nothing follows the prefix or the last dot, so there is no letter to replace and a "c" is
    // appended: "a." gives "a.c" and an empty name gives "c".
    if (start >= className.size()) return className + "c";
    std::string c = className;
    c[start] = 'c';
    return c;
}

void copyFields(const Table& entry, const Value& target) {
    for (const auto& [k, v] : entry.pairs()) {
        // A table takes any key; a display object takes text keys through its own set and other
        // keys directly in its field table. Targets of other kinds are left unchanged.
        if (target.isTable()) {
            target.asTable()->assign(k, v);
        } else if (target.isObject()) {
            if (k.isString())
                target.asObject()->set(k.asString(), v);
            else
                target.asObject()->fields().set(k, v);
        }
    }
}

void giveBody(Framework& fw, const ObjectRef& object) {
    const Value type = object->get("bodyType");
    const Value props = object->get("bodyProperties");
    // One of the two fields is enough for a body; bodyDefinition then receives nil for the other.
    if (type.isNil() && props.isNil()) return;
    fw.engine().physics().addBody(object, bodyDefinition(type, props, *object));
}

// The package is copied once here, so all names of one render resolve with the same prefix even if
// a module changes the global PACKAGE midway.
SceneBuilder::SceneBuilder(Stage& stage, std::string scenePath)
    : stage_(stage), fw_(stage.framework()), scenePath_(std::move(scenePath)), package_(stage.package()) {}

RenderResult SceneBuilder::build(const TableRef& description) {
    // The root comes before the entries because touch gates refer to it weakly and the handle
    // behaviour is made from it. The collection is stored on it so that insertIntoRoot and layout
    // can find it there.
    root_ = stage_.newRoot();
    collection_ = Table::make();
    collection_->set("stage", Value(ObjectRef(root_)));
    root_->set("collection", Value(collection_));
    handles_ = handleBehaviour(root_);

    std::vector<Built> built;
    for (const auto& [key, entry] : description->pairs()) built.push_back({key, entry, buildEntry(key, entry)});
    // Nothing runs between the placements, so the root is sorted and laid out once afterwards
    // instead of at every insert: the outcome is the same.
    bool oriented = false;
    // place stands first in the `||` so that it runs for each built entry; the other way round,
    // placing would stop after the first oriented one.
    for (const auto& b : built)
        if (!b.result.isNil()) oriented = place(b) || oriented;
    for (const auto& g : groups_) finishGroup(g);

    sortByDepth(*root_);
    // Layout walks the collection, so it waits until placing is done. One oriented entry asks for
    // it even when the plugin does not lay out after renders.
    if (oriented || stage_.layoutAfterRender()) stage_.layout(*root_);
    return {root_, collection_};
}

// Chooses the route by the entry's shape. The view and class routes throw when nothing was built;
// the typed route may answer nil, which build takes as nothing to place.
Value SceneBuilder::buildEntry(const Value& key, const Value& entry) {
    if (entry.isString()) return buildView(key, entry.asString());
    if (!entry.isTable())
        throw Error("Stage: entry " + entryName(key) + " is a " + entry.typeName() + ", not a class name or a table");
    const TableRef& e = entry.asTable();
    if (const Value cls = e->get("class"); !cls.isNil()) {
        if (!cls.isString()) throw Error("Stage: the class of entry " + entryName(key) + " must be a text");
        return buildClass(key, e);
    }
    return buildTyped(key, e);
}

std::string SceneBuilder::resolve(const std::string& className) const {
    // Without this check "~vNav" would resolve to ".vNav" and fail later with a less helpful
    // module error.
    if (!className.empty() && className[0] == '~' && scenePath_.empty())
        throw Error("Stage: " + className + " names the current scene's folder, and no scene has been rendered yet");
    return classPath(className, scenePath_, package_);
}

Value SceneBuilder::construct(const std::string& className, std::initializer_list<Value> args) {
    const std::string path = resolve(className);
    const Value constructor = fw_.require(path);
    if (!constructor.isFunction()) throw Error("Stage: the view module " + path + " does not yield a constructor");
    Value made = constructor.asFunction()->call(args);
    if (made.isNil()) throw Error("Stage: the view module " + path + " built nothing");
    // Watched once the constructor has answered, so a view module that throws does not add its
    // name.
    stage_.live().watch(className);
    return made;
}

Value SceneBuilder::buildView(const Value& key, const std::string& className) {
    Value made = construct(className, {});
    // Set before the controllers run, so that they can read the class from the result.
    setField(made, "class", Value(className));
    attachControllers(made, key, &className);
    collection_->set(key, made);
    return made;
}

Value SceneBuilder::buildClass(const Value& key, const TableRef& entry) {
    // This writes into the description's own entry, replacing any `name` it had. The constructor
    // sees the name, and copyFields later carries it onto the result.
    entry->set("name", key);
    const std::string className = entry->get("class").asString();
    Value made = construct(className, {Value(entry)});
    setField(made, "class", Value(className));
    attachControllers(made, key, &className);
    // The entry is copied after the constructor and the controllers have run, so its value is the
    // last one written where they set the same field.
    copyFields(*entry, made);
    if (!entry->get("touch").isNil()) gateTouches(made);
    collection_->set(key, made);
    return made;
}

Value SceneBuilder::buildTyped(const Value& key, const TableRef& entry) {
    const auto type = inferType(*entry);
    if (!type) return {};
    if (type->empty()) {
        print(fw_, {Value("No type detected for " + Value(entry).toText())});
        return {};
    }
    // Loaded at the first typed entry and kept for the rest of the build; a description of views
    // alone does not need it.
    if (mappings_.isNil()) mappings_ = fw_.require("com.plugins.Stage.mappings");
    const Value factory = getField(mappings_, *type);
    // A type without a factory drops the entry without a notice, unlike an entry whose type could
    // not be inferred.
    if (!factory.isFunction()) return {};
    Value made = factory.asFunction()->call({Value(entry)});
    if (made.isNil()) return {};

    // Defaults go on before copyFields, so the entry's own z, name, _X and _Y replace them. _X and
    // _Y start from x and y, which makes a plain x the offset for the orientation layout: x 20
    // with _x 0.5 on a screen from 0 to 320 ends at 160 + 20 = 180.
    setField(made, "z", Value(0));
    setField(made, "name", key);
    setField(made, "_X", entry->get("x").isNil() ? Value(0) : entry->get("x"));
    setField(made, "_Y", entry->get("y").isNil() ? Value(0) : entry->get("y"));
    copyFields(*entry, made);
    if (!getField(made, "touch").isNil()) gateTouches(made);
    // Here the controllers run after the fields are copied, so they see the finished element. The
    // null class name makes `_controller` true go by the entry's key.
    attachControllers(made, key, nullptr);
    // A group's body waits for finishGroup, when its children are in; other objects get theirs
    // now.
    if (getField(made, "isGroup").truthy())
        registerGroup(key, made, entry);
    else if (auto object = engine::toObject(made))
        giveBody(fw_, object);
    collection_->set(key, made);
    return made;
}

void SceneBuilder::attachControllers(const Value& result, const Value& key, const std::string* className) {
    const Value named = getField(result, "_controller");
    if (!named.truthy()) return;
    std::vector<std::string> paths;
    std::vector<std::string> names;  // as written, for the live-layout watch
    const auto byClass = [&](const Value& n) {
        if (!n.isString()) throw Error("Stage: a controller of entry " + entryName(key) + " must be a class name, got " + n.toText());
        names.push_back(n.asString());
        paths.push_back(resolve(n.asString()));
    };
    // For true, a class entry derives the name from its class. A typed entry builds the path from
    // the scene and its key: scene "com.scene.menu" and entry "hero" give "com.scene.menu.chero".
    if (named.isBool()) {
        if (className)
            byClass(Value(conventionalController(*className)));
        else
            paths.push_back(scenePath_ + ".c" + entryName(key));
    } else if (named.isTable()) {
        for (const auto& n : named.asTable()->items()) byClass(n);
    } else {
        byClass(named);
    }

    // The table is attached before the first controller runs, so a controller can already reach
    // it. It fills with the non-nil answers in the order of the paths, and nil answers leave no
    // gap.
    auto references = Table::make();
    setField(result, "_controllerReference", Value(references));
    for (const auto& path : paths) {
        const Value controller = fw_.require(path);
        if (!controller.isFunction()) throw Error("Stage: the controller module " + path + " does not yield an operation");
        Value r = controller.asFunction()->call({result});
        if (!r.isNil()) references->append(std::move(r));
    }
    // Names are added after the last controller has run; a controller that throws leaves the names
    // of this entry unadded here.
    for (const auto& n : names) stage_.live().watch(n);
}

void SceneBuilder::gateTouches(const Value& holder) {
    auto object = placedObject(holder);
    if (!object) throw Error("Stage: an entry with touch must build a display object, got " + holder.toText());
    // Held weakly: the gate lives among the listeners of the object it refers to. It is registered
    // with the platform itself, where answering nothing leaves the touch unhandled.
    std::weak_ptr<engine::DisplayObject> weakObject = object;
    std::weak_ptr<Table> weakTable = holder.isTable() ? holder.asTable() : nullptr;
    // Remembers which form the holder had, because `touch` is looked up on the table when there is
    // one and on the display object otherwise.
    const bool viaTable = holder.isTable();
    std::weak_ptr<SceneRoot> weakRoot = root_;
    const Value gate = op(
        [weakObject, weakTable, viaTable, weakRoot](Args a) -> Value {
            auto root = weakRoot.lock();
            auto obj = weakObject.lock();
            // A root or object that has ended, or a false `allowTouch` on the root, makes the gate
            // answer nil. Clearing that one field therefore silences the gated touches of the
            // whole scene.
            if (!root || !obj || !root->get("allowTouch").truthy()) return {};
            const Value self = viaTable ? Value(weakTable.lock()) : Value(obj);
            // Read at each touch, so replacing or clearing `touch` on the holder takes effect
            // without registering a new listener.
            const Value touch = getField(self, "touch");
            if (!touch.isFunction()) return {};
            return touch.asFunction()->call({self, engine::arg(a, 0)});
        },
        "Stage touch gate");
    engine::addObjectListener(fw_.engine().display(), object, "touch", gate);
}

void SceneBuilder::registerGroup(const Value& key, const Value& made, const TableRef& entry) {
    auto group = groupOf(made);
    if (!group) throw Error("Stage: entry " + entryName(key) + " has isGroup but did not build a group");
    // Saved before the replacement, because both the new insert and place call it. Reading it
    // afterwards would make the new insert call itself.
    const Value saved = getField(made, "insert");
    setField(made, "insert", op(
                                 [saved](Args a) {
                                     const Value& self = engine::arg(a, 0);
                                     auto g = groupOf(self);
                                     if (!g) throw Error("Stage: a group's insert must be called on the group");
                                     // Argument 0 is the group, so children start at 1. One sort
                                     // after the loop serves the whole batch.
                                     for (size_t i = 1; i < a.size(); ++i) {
                                         ownInsert(self, saved, a[i]);
                                         if (getField(a[i], "z").isNil()) setField(a[i], "z", Value(0));
                                     }
                                     sortByDepth(*g);
                                     return Value();
                                 },
                                 "Stage group insert"));
    groups_.push_back({key, made, group, entry, saved});
}

const SceneBuilder::NamedGroup* SceneBuilder::findGroup(const Value& name) const {
    for (const auto& g : groups_)
        if (g.key == name) return &g;
    return nullptr;
}

bool SceneBuilder::place(const Built& b) {
    const Value placed = placedValue(b.result);
    auto object = engine::toObject(placed);
    if (!object) throw Error("Stage: entry " + entryName(b.key) + " built no display object");
    const Value groupName = b.entry.isTable() ? b.entry.asTable()->get("group") : Value();
    bool oriented = false;
    if (!groupName.isNil()) {
        // The pointer into groups_ stays valid during placing, since the list grows only while
        // entries are built.
        if (const NamedGroup* g = findGroup(groupName)) {
            ownInsert(g->value, g->ownInsert, placed);
            // The child also becomes a field of its group under the entry's key, so scene code can
            // reach it through the group.
            setField(g->value, b.key.isString() ? b.key.asString() : entryName(b.key), placed);
        } else {
            // The entry names a group this description did not register, so its object is taken
            // off the display. It still gets a handle in the collection below.
            const Value removed[] = {placed};
            stage_.removeFromDisplay(removed);
        }
    } else {
        const Value inserted[] = {placed};
        oriented = stage_.insertIntoRoot(*root_, inserted, false);
    }
    collection_->set(b.key, Value(makeHandle(object, b.key, handles_)));
    return oriented;
}

void SceneBuilder::finishGroup(const NamedGroup& g) {
    g.group->setAnchorChildren(true);
    // Each anchor is assigned its own value so that its setter runs again, now with anchorChildren
    // on and the children in place.
    g.group->setAnchorX(g.group->anchorX());
    g.group->setAnchorY(g.group->anchorY());
    // A second copy after the inserts and the anchor calls, so that fields given in the entry,
    // such as its own anchorX, have the last word. The sort and the body follow because they read
    // the settled fields.
    copyFields(*g.entry, g.value);
    sortByDepth(*g.group);
    giveBody(fw_, g.group);
}

}  // namespace orbo::stage
