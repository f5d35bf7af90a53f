// SceneBuilder: one render of a scene description into a new scene root. The first pass builds
// every entry (view entries through their view module, class entries through the module of their
// `class` called with the entry, typed entries through the element factories of
// com.plugins.Stage.mappings), attaches controllers and touch gates and gives bodies; the second
// pass places the built objects into the root or into the named groups of the same description
// and replaces every collection entry by a handle; then the named groups are finished, the root
// is sorted by depth and, when the plugin lays out after renders, laid out.
// Used once per render by Stage; failures inside view and controller modules pass out.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "com/plugins/Stage/Stage.h"

namespace orbo::stage {

class SceneBuilder {
public:
    // `scenePath`: the module path of the description, or the current layout path when the
    // description was given as a table ("~" names resolve in its folder).
    SceneBuilder(Stage& stage, std::string scenePath);

    RenderResult build(const TableRef& description);

private:
    struct Built {
        Value key;
        Value entry;
        Value result;
    };
    struct NamedGroup {
        Value key;
        Value value;  // the group as the factory returned it
        engine::GroupRef group;
        TableRef entry;
        Value ownInsert;  // the group's insert before Stage replaced it
    };

    Value buildEntry(const Value& key, const Value& entry);
    Value buildView(const Value& key, const std::string& className);
    Value buildClass(const Value& key, const TableRef& entry);
    Value buildTyped(const Value& key, const TableRef& entry);
    // Loads the module of a class name and calls its constructor.
    Value construct(const std::string& className, std::initializer_list<Value> args);
    void attachControllers(const Value& result, const Value& key, const std::string* className);
    void gateTouches(const Value& holder);
    void registerGroup(const Value& key, const Value& made, const TableRef& entry);
    // Places a built object; true when it went into the root and follows the screen edges.
    bool place(const Built& b);
    void finishGroup(const NamedGroup& g);
    const NamedGroup* findGroup(const Value& name) const;

    Stage& stage_;
    Framework& fw_;
    std::string scenePath_;
    std::string package_;
    SceneRootRef root_;
    TableRef collection_;
    std::shared_ptr<Table::Behaviour> handles_;
    Value mappings_;
    std::vector<NamedGroup> groups_;
};

// The controller a view names with `_controller` true: the class name with the first letter of
// its last segment replaced by "c" ("~vPlayer" -> "~cPlayer", "gameOver.vStore" -> "gameOver.cStore").
std::string conventionalController(const std::string& className);

// Copies every field of an entry onto a built result (a table or a display object).
void copyFields(const Table& entry, const Value& target);

// Gives the object the body its `bodyType` and `bodyProperties` describe, if it names either.
void giveBody(Framework& fw, const engine::ObjectRef& object);

}  // namespace orbo::stage
