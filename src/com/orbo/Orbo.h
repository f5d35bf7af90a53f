// The framework table `orbo` (made by com.orbo.init) and the operations it holds: `extend`,
// `plugin`, `hook` and `unrequire`, plus the resolution of undefined global names that init
// installs. Everything here runs on the game thread and may load modules on the way.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "com/orbo/Framework.h"

namespace orbo {

// Loaded from com.orbo.<name> the first time the global name is looked up.
inline constexpr std::array<std::string_view, 12> kLazyNames = {
    "_C", "dispatcher", "events", "data", "platform", "console",
    "loop", "fonts", "filename", "inventory", "atlas", "displayMethods"};

// Loaded only through `extend`, from com.orbo.<name>, in this order by "Extending everything"
// (`string` before `display`, which splits texts).
inline constexpr std::array<std::string_view, 9> kExtensionNames = {
    "print", "string", "table", "math", "timer", "network", "audio", "transition", "display"};

// What com.orbo.init keeps: the table `orbo`, the user lookup handler and the lookup the
// global table had before the framework started.
struct OrboState {
    TableRef orbo;
    Value userHandler;
    std::function<Value(Table&, const Value&)> previousLookup;
};

// The table `orbo`, or null before com.orbo.init ran.
TableRef orboTable(Framework& fw);

// extend(): every extension. extend({"string", "table"}) or extend({list}): each name, lists
// expanded in place at any depth. Throws orbo::Error "Not a valid extend: NAME".
void extend(Framework& fw, Args args);
void extend(Framework& fw, std::initializer_list<Value> args);

// Loads the plugin com.plugins.<name>.plugin, publishes its API in `orbo`, forgets the module
// and sends `ended` of PLUGIN. Returns the API. Throws orbo::Error "Not a valid plugin".
TableRef plugin(Framework& fw, const std::string& name, const Value& options = {});

// The prefix of plugin modules: `path` without its "orbo." segment, then "plugins."
// ("com.plugins.").
std::string pluginPrefix(Framework& fw);

// Installs the user lookup handler (called with the global table and the name).
void hook(Framework& fw, const Value& handler);

// Forgets a loaded module: its cache entry, the global of its path and its native handle.
struct UnrequireResult {
    bool ok = true;
    std::string message;  // when !ok
};
UnrequireResult unrequire(Framework& fw, const std::string& path);
// `unrequire` as an operation (for the `Stage` plugin to put into `orbo`): yields a list,
// {true} or {false, message}.
Value unrequireOperation(Framework& fw);

// The resolution of an undefined global name (installed by com.orbo.init).
Value resolveGlobal(Framework& fw, OrboState& state, const Value& name);

// For an extension module: adds its operations to the engine namespace `ns` and yields them.
Value addToEngineNamespace(Framework& fw, std::string_view ns, const TableRef& ops);

}  // namespace orbo
