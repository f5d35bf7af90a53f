// com.orbo.init: the framework's entry module. It makes the table `orbo`, installs the lazy
// resolution of undefined global names, stores `extend`, `plugin`, `hook`, `footprint` and
// `path` in `orbo`, loads the screen metrics (com.orbo.content) and yields `orbo`.
#include <algorithm>

#include "com/orbo/Console.h"
#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"
#include "com/orbo/Modules.h"
#include "com/orbo/Orbo.h"
#include "com/orbo/Print.h"

namespace orbo {

namespace {

// Keeps one OrboState per framework, whose table everything here reads through orboTable, so
// orbo_init must run before plugin or hook can work. Extensions go through loadExtension, which
// loads a listed module, stores its value in that table and adds the memory it took to a running
// total. A plugin is loaded too, but the loader's traces of it are cleared once its API sits in
// the table. unrequire clears the same traces for a given path and reports ambiguity instead of
// throwing.
constexpr const char* kEntryPath = "com.orbo.init";

void addFootprint(const TableRef& orbo, double kb) {
    if (orbo) orbo->set("footprint", Value(orbo->get("footprint").asNumber() + kb));
}

// The name is checked against kExtensionNames before anything loads, so an unlisted name throws
// and changes nothing.
void loadExtension(Framework& fw, const Value& name) {
    const std::string n = name.toText();
    if (std::find(kExtensionNames.begin(), kExtensionNames.end(), n) == kExtensionNames.end())
        throw Error("Not a valid extend: " + n);
    const double before = Framework::memoryInUseKB();
    const std::string path = "com.orbo." + n;
    Value v = fw.require(path);
    const double growth = Framework::memoryInUseKB() - before;
    // Only a table can carry its own footprint; a module yielding another value still counts in
    // the total below.
    if (v.isTable()) v.asTable()->set("footprint", Value(growth));
    if (auto orbo = orboTable(fw)) {
        orbo->set(Value(n), v);
        addFootprint(orbo, growth);
    }
}

// Flattens nested lists depth first: {a, {b, c}} loads a, b, c in that order. A list must not
// contain itself, and a failure part way leaves the earlier names loaded.
void loadExpanded(Framework& fw, const Value& v) {
    if (!v.isTable()) return loadExtension(fw, v);
    const auto& list = v.asTable();
    for (size_t i = 1; i <= list->length(); ++i) loadExpanded(fw, list->at(i));
}

TableRef startedOrbo(Framework& fw) {
    auto orbo = orboTable(fw);
    if (!orbo) throw Error("the framework has not started: load com.orbo.init first");
    return orbo;
}

}  // namespace

// Gives null until orbo_init has stored the state; startedOrbo turns that into an error for
// callers that can't go on without the table.
TableRef orboTable(Framework& fw) {
    auto* st = fw.find<OrboState>();
    return st ? st->orbo : nullptr;
}

// Entries with the same name in the engine's namespace are replaced. The result is `ops`, not the
// namespace, so the module's value holds just what it added.
Value addToEngineNamespace(Framework& fw, std::string_view ns, const TableRef& ops) {
    auto target = fw.engineNamespace(ns);
    ops->forEach([&](const Value& k, const Value& v) { target->set(k, v); });
    return Value(ops);
}

// No argument, or "all" in first place, loads the whole list and ignores further arguments.
void extend(Framework& fw, Args args) {
    const Value& first = engine::arg(args, 0);
    if (first.isNil() || first == "all") {
        console(fw).banner("Extending everything");
        for (auto name : kExtensionNames) loadExtension(fw, Value(name));
        return;
    }
    for (const auto& a : args) loadExpanded(fw, a);
}

void extend(Framework& fw, std::initializer_list<Value> args) { extend(fw, Args(args.begin(), args.size())); }

// With the path "com.orbo." the five characters "orbo." are cut, giving "com." and then
// "com.plugins.".
std::string pluginPrefix(Framework& fw) {
    auto orbo = orboTable(fw);
    std::string prefix = orbo ? orbo->get("path").toText() : std::string("com.orbo.");
    if (auto at = prefix.find("orbo."); at != std::string::npos) prefix.erase(at, 5);
    return prefix + "plugins.";
}

// The module must yield a table, directly or by being called with the options: position 1 is the
// API's name, 2 the API table, 3 its events.
TableRef plugin(Framework& fw, const std::string& name, const Value& options) {
    auto orbo = startedOrbo(fw);
    console(fw).log("PLUGIN:: " + name);
    const std::string path = pluginPrefix(fw) + name + ".plugin";

    Value module = fw.require(path);
    Value result = module.isFunction() ? module.asFunction()->call({options}) : module;
    if (!result.isTable()) throw Error("Not a valid plugin");
    const Value apiName = result.asTable()->at(1);
    const Value api = result.asTable()->at(2);
    if (!apiName.isString() || !api.isTable()) throw Error("Not a valid plugin");
    orbo->set(apiName, api);

    // The API is already held by `orbo`, so the loader's entry and the global can go.
    fw.loader().forget(path);
    fw.globals()->set(Value(path), Value());
    auto& handles = fw.loader().nativeHandles();
    auto h = std::find_if(handles.begin(), handles.end(),
                          [&](const std::string& key) { return key.find(path) != std::string::npos; });
    if (h != handles.end()) handles.erase(h);

    // Sent last, so that a receiver finds the API in place.
    TableRef ended = events(fw).record("PLUGIN", "ended");
    ended->set("target", Value(name));
    ended->set("events", result.asTable()->at(3));
    dispatcher(fw).send(ended);
    return api.asTable();
}

// Nil is accepted and clears the handler.
void hook(Framework& fw, const Value& handler) {
    if (!handler.isFunction() && !handler.isNil())
        throw Error(std::string("hook: the handler must be an operation, got a ") + handler.typeName());
    auto* st = fw.find<OrboState>();
    if (!st) throw Error("the framework has not started: load com.orbo.init first");
    st->userHandler = handler;
    print(fw, {handler});
}

UnrequireResult unrequire(Framework& fw, const std::string& path) {
    fw.loader().forget(path);
    fw.globals()->set(Value(path), Value());
    auto& handles = fw.loader().nativeHandles();
    const auto matches = [&](const std::string& key) { return key.find(path) != std::string::npos; };
    const auto n = std::count_if(handles.begin(), handles.end(), matches);
    // Keys match by containing the path, so "a.b" fits both "a.b" and "a.b.c" and is refused. The
    // loader's entry and the global are gone by then; no match at all counts as success.
    if (n > 1)
        return {false, "More than one possible key for module '" + path + "'. Can't decide which one to erase."};
    if (n == 1) handles.erase(std::find_if(handles.begin(), handles.end(), matches));
    return {};
}

Value unrequireOperation(Framework& fw) {
    return op(
        [&fw](Args a) {
            const auto r = unrequire(fw, engine::arg(a, 0).toText());
            return Value(r.ok ? Table::list({true}) : Table::list({false, Value(r.message)}));
        },
        "unrequire");
}

namespace modules {

engine::Value orbo_init(Framework& fw) {
    const double before = Framework::memoryInUseKB();
    auto& st = fw.emplace<OrboState>();
    st.orbo = Table::make();
    fw.setGlobal("orbo", Value(st.orbo));

    const auto& globals = fw.globals();
    // Copied, so that other settings of an existing behaviour survive the new lookup.
    auto lookup = std::make_shared<Table::Behaviour>(globals->behaviour ? *globals->behaviour : Table::Behaviour{});
    // Must be saved before the next line replaces it, or the earlier lookup would be lost.
    st.previousLookup = lookup->index;
    lookup->index = [&fw, state = &st](Table&, const Value& name) { return resolveGlobal(fw, *state, name); };
    globals->behaviour = std::move(lookup);

    auto& orbo = *st.orbo;
    orbo.set("extend", op(
                           [&fw](Args a) {
                               extend(fw, a);
                               return Value();
                           },
                           "extend"));
    orbo.set("plugin", op([&fw](Args a) { return Value(plugin(fw, engine::arg(a, 0).toText(), engine::arg(a, 1))); },
                          "plugin"));
    orbo.set("hook", op(
                         [&fw](Args a) {
                             hook(fw, engine::arg(a, 0));
                             return Value();
                         },
                         "hook"));
    orbo.set("footprint", Value(Framework::memoryInUseKB() - before));
    std::string path = kEntryPath;
    // Keeps the last dot: "com.orbo.init" becomes "com.orbo.", ready for pluginPrefix to append
    // to.
    orbo.set("path", Value(path.substr(0, path.rfind('.') + 1)));

    fw.require("com.orbo.content");
    return Value(st.orbo);
}

}  // namespace modules

}  // namespace orbo
