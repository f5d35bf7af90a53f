// com.orbo.events: the registry of declared events. Calling it with a declaration table declares
// events; reading it with an upper-case namespace name gives the namespace record.
#include <algorithm>
#include <cctype>

#include "com/orbo/Console.h"
#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"
#include "com/orbo/Modules.h"
#include "com/orbo/Orbo.h"

namespace orbo {

namespace {

// Fields a sender sets on a record, beyond `name` and `phase`, before the storage must grow.
constexpr size_t kRecordRoom = 10;

// The storage is reserved up front, so a sender that adds up to that many fields need not make it
// grow.
TableRef makeRecord(const Value& name, const std::string& phase) {
    auto r = Table::make();
    r->reserve(kRecordRoom);
    r->set("name", name);
    r->set("phase", Value(phase));
    return r;
}

std::string upper(std::string s) {
    // The parameter is an unsigned char because toupper is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

}  // namespace

// The table becomes callable through its behaviour. The call captures `this`, so the registry must
// stay at the same address for as long as scripts can call the table.
EventRegistry::EventRegistry(Framework& fw) : fw_(fw), table_(Table::make()) {
    auto b = std::make_shared<Table::Behaviour>();
    b->call = [this](Table&, Args args) -> Value {
        const Value& d = engine::arg(args, 0);
        if (!d.isTable()) throw Error(std::string("events: a declaration must be a table, got a ") + d.typeName());
        declare(d.asTable());
        return Value();
    };
    table_->behaviour = std::move(b);
}

// Entries are checked and declared one after another, so an error in a later entry leaves the
// earlier ones declared.
void EventRegistry::declare(const TableRef& declaration) {
    console(fw_).log("load events");
    for (const auto& [name, phases] : declaration->pairs()) {
        if (!name.isString()) throw Error(std::string("events: a namespace name must be a text, got a ") + name.typeName());
        if (!phases.isTable())
            throw Error("events: the phases of namespace '" + name.asString() + "' must be a list, got a " +
                        phases.typeName());
        declareOne(name.asString(), *phases.asTable());
    }
}

// The form for C++ callers: wraps one namespace and its phases in a table and takes the same path
// as a script's declaration.
void EventRegistry::declare(std::string_view name, std::initializer_list<std::string_view> phases) {
    auto list = Table::make();
    for (auto p : phases) list->append(Value(p));
    declare(Table::make({{Value(name), Value(list)}}));
}

// The key is upper case while the event name keeps the case given: "game" is stored under GAME
// with the name "game_event". Declaring "Game" later finds the same namespace and keeps that first
// name.
void EventRegistry::declareOne(const std::string& name, const Table& phases) {
    const std::string key = upper(name);
    TableRef ns = this->ns(key);
    if (ns) {
        console(fw_).log("Merge " + key);
    } else {
        ns = Table::make();
        ns->set("name", Value(name + "_event"));
        table_->set(Value(key), Value(ns));
    }
    // Every record of a namespace carries the namespace's own name, as first declared, so that
    // subscribers of the namespace receive the phases a later declaration adds.
    const Value eventName = ns->get("name");
    for (size_t i = 1; i <= phases.length(); ++i) {
        const Value phase = phases.at(i);
        if (!phase.isString())
            throw Error("events: the phases of namespace '" + name + "' must be texts, got a " + phase.typeName());
        // A phase declared again gets a new record in place of the old one, so code holding the
        // earlier record no longer holds the registered one.
        ns->set(phase, Value(makeRecord(eventName, phase.asString())));
    }
    // Runs at each declaration of this namespace, since a merge may have replaced the two records
    // the dispatcher watches.
    if (key == "GAME") dispatcher(fw_).watchPauseAndResume(ns->get("pause").asTable(), ns->get("resume").asTable());
}

// Looks the name up as given, with no change of case. An unknown name gives a null reference,
// which declareOne takes as a sign to create the namespace and `record` turns into an error.
TableRef EventRegistry::ns(std::string_view upperName) const { return table_->get(upperName).asTable(); }

// The strict lookup: it throws for an unknown namespace or phase, with separate messages, so
// callers need not test the result for null.
TableRef EventRegistry::record(std::string_view upperName, std::string_view phase) const {
    TableRef n = ns(upperName);
    if (!n) throw Error("events: no namespace " + std::string(upperName));
    TableRef r = n->get(phase).asTable();
    if (!r) throw Error("events: namespace " + std::string(upperName) + " has no phase '" + std::string(phase) + "'");
    return r;
}

EventRegistry& events(Framework& fw) { return fw.loaded<EventRegistry>("com.orbo.events"); }

namespace modules {

engine::Value orbo_events(Framework& fw) {
    // Emplaced before anything is declared. The subscription below keeps this pointer, so the
    // registry must outlive it.
    EventRegistry* registry = &fw.emplace<EventRegistry>(fw);
    registry->declare(Table::make({
        {"data", Value(Table::list({"save", "load", "reset", "set"}))},
        {"plugin", Value(Table::list({"began", "ended"}))},
        {"game", Value(Table::list({"pause", "resume"}))},
    }));
    // Has to follow the declaration above, which creates the PLUGIN namespace being subscribed to.
    orbo::dispatcher(fw).subscribe(Value(registry->ns("PLUGIN")), handler(
                                                                 [&fw, registry](const TableRef& r) {
                                                                     // Plugin records without a truthy `events` field
                                                                     // need no declarations loaded.
                                                                     if (!r->get("events").truthy()) return;
                                                                     const Value target = r->get("target");
                                                                     // The module name is the plugin prefix, the target
                                                                     // and ".events", so a target of "shop" loads the
                                                                     // prefix followed by "shop.events". Its value must
                                                                     // be a declaration table, which is merged like any
                                                                     // other.
                                                                     Value d = fw.require(pluginPrefix(fw) + target.toText() + ".events");
                                                                     if (!d.isTable())
                                                                         throw Error("the events module of plugin " + target.toText() +
                                                                                     " yields no declaration table");
                                                                     registry->declare(d.asTable());
                                                                 },
                                                                 "events: plugin events"));
    // Scripts get the table itself, so namespaces declared later show up in it without loading the
    // module again.
    return Value(registry->table());
}

}  // namespace modules

}  // namespace orbo
