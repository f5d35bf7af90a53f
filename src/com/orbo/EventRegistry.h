// EventRegistry: the registry `events` (com.orbo.events). It holds one namespace record per
// declared namespace, keyed by the upper-cased name, and in it one shared event record per phase
// (`name` = the namespace as first declared + "_event", `phase`). Records are made at declaration
// and reused by every send. It declares DATA, PLUGIN and GAME when it loads, and the events of a
// plugin that reports having them (PLUGIN `ended`). Namespaces live as long as the framework.
#pragma once

#include <string>
#include <string_view>

#include "com/orbo/Framework.h"

namespace orbo {

class EventRegistry {
public:
    explicit EventRegistry(Framework& fw);

    // The `events` table: callable with a declaration table, read by upper-case namespace name.
    const TableRef& table() const { return table_; }

    // Declares every namespace of a declaration table (name -> list of phases), in its order.
    // Logs "load events" once, and "Merge NAME" for a namespace that existed already.
    void declare(const TableRef& declaration);
    void declare(std::string_view name, std::initializer_list<std::string_view> phases);

    // The namespace record of an upper-case name, or null (lookups are case-sensitive).
    TableRef ns(std::string_view upperName) const;
    // The event record of a namespace and phase. Throws orbo::Error naming what is missing.
    TableRef record(std::string_view upperName, std::string_view phase) const;

private:
    void declareOne(const std::string& name, const Table& phases);

    Framework& fw_;
    TableRef table_;
};

// The registry of this framework, loading com.orbo.events first (so its body ran once).
EventRegistry& events(Framework& fw);

}  // namespace orbo
