/*
 * Checks how declared events become namespaces of phase records, and how those records behave when
 * a namespace is declared again. A declaration maps a namespace name to a list of phases; the
 * registry files it under the upper-case name and gives each phase a record with an event name and
 * a phase. The tests reach the registry both through its table, as a module would, and through its
 * C++ interface. Records are compared by identity, so a kept reference shows whether a record was
 * reused or replaced.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"

using namespace test;

TEST(EventRegistry, TheFrameworkDeclaresDataPluginAndGame) {
    Harness h;
    Value events = h.fw.require("com.orbo.events");
    struct Case {
        const char* ns;
        std::vector<const char*> phases;
        const char* name;
    };
    // The key is upper case while the event name is the lower-case name followed by _event, so
    // DATA gives data_event for the namespace and for its phases.
    for (const Case& c : {Case{"DATA", {"save", "load", "reset", "set"}, "data_event"},
                          Case{"PLUGIN", {"began", "ended"}, "plugin_event"},
                          Case{"GAME", {"pause", "resume"}, "game_event"}}) {
        Value ns = events[Value(c.ns)];
        ASSERT_TRUE(ns.isTable()) << c.ns;
        EXPECT_EQ(ns["name"], Value(c.name));
        for (const char* p : c.phases) {
            EXPECT_EQ(ns[Value(p)]["name"], Value(c.name)) << c.ns << "." << p;
            EXPECT_EQ(ns[Value(p)]["phase"], Value(p)) << c.ns << "." << p;
        }
    }
    // Only the upper-case key finds a namespace.
    EXPECT_TRUE(events[Value("data")].isNil());
    EXPECT_TRUE(events[Value("Data")].isNil());
}

TEST(EventRegistry, DeclaringAnExistingNamespaceMergesItsPhases) {
    Harness h;
    auto& ev = orbo::events(h.fw);
    TableRef pause = ev.record("GAME", "pause");
    // Drops what was printed while the framework was set up, so the messages found below come from
    // this declaration.
    h.out.clear();
    Value events = Value(ev.table());
    // The registry table is itself callable, and calling it with a table declares the namespaces
    // in it. The lower-case key game is merged into the existing GAME.
    events.asTable()->callWith(std::vector<Value>{Value(Table::make({{"game", Value(Table::list({"init", "over"}))}}))});
    for (const char* p : {"pause", "resume", "init", "over"}) EXPECT_TRUE(ev.ns("GAME")->get(p).isTable()) << p;
    EXPECT_EQ(ev.record("GAME", "pause"), pause) << "phases not in the declaration keep their records";
    EXPECT_EQ(ev.record("GAME", "over")->get("name"), Value("game_event"));
    EXPECT_TRUE(h.printedContains("\n\t# load events")) << h.printed();
    EXPECT_TRUE(h.printedContains("\n\t# Merge GAME")) << h.printed();

    // A phase declared again gets a new record.
    TableRef over = ev.record("GAME", "over");
    ev.declare("game", {"over"});
    // Both records hold the same name and phase, so the difference is one of identity: a reference
    // taken before the second declaration no longer matches the registered record.
    EXPECT_NE(ev.record("GAME", "over"), over);
}

TEST(EventRegistry, PhasesAddedUnderAnotherSpellingReachTheNamespaceSubscribers) {
    Harness h;
    auto& ev = orbo::events(h.fw);
    int got = 0;
    // The subscription is made on the namespace table before the phase over exists. It still has
    // to receive that phase, so merging must keep the new record's event name at game_event, even
    // when the declaration spells the name in capitals.
    orbo::dispatcher(h.fw).subscribe(Value(ev.ns("GAME")), orbo::handler([&](const TableRef&) { ++got; }));
    ev.declare("GAME", {"over"});
    EXPECT_EQ(ev.record("GAME", "over")->get("name"), Value("game_event"));
    orbo::dispatcher(h.fw).send(ev.record("GAME", "over"));
    EXPECT_EQ(got, 1);
}

TEST(EventRegistry, LogsLoadEventsOncePerDeclaration) {
    Harness h;
    auto& ev = orbo::events(h.fw);
    h.out.clear();
    ev.declare(Table::make({{"player", Value(Table::list({"move"}))}, {"coin", Value(Table::list({"pickup"}))}}));
    int n = 0;
    // The comparison adds 1 for a matching line and 0 otherwise; two namespaces in one declaration
    // must still give a total of 1.
    for (const auto& line : h.out) n += line == "\n\t# load events";
    EXPECT_EQ(n, 1) << h.printed();
    EXPECT_EQ(ev.record("PLAYER", "move")->get("name"), Value("player_event"));
    EXPECT_EQ(ev.record("COIN", "pickup")->get("phase"), Value("pickup"));
}

TEST(EventRegistry, BadDeclarationsNameWhatIsWrong) {
    Harness h;
    auto& ev = orbo::events(h.fw);
    try {
        // A single phase must also be wrapped in a list. The message quotes the namespace as the
        // caller wrote it, not in its upper-case form.
        ev.declare(Table::make({{"game", "over"}}));
        FAIL();
    } catch (const orbo::Error& e) {
        EXPECT_STREQ(e.what(), "events: the phases of namespace 'game' must be a list, got a string");
    }
    try {
        // Asking for an unknown phase throws rather than returning an empty record, so a misspelt
        // phase shows up at the lookup.
        ev.record("GAME", "sleep");
        FAIL();
    } catch (const orbo::Error& e) {
        EXPECT_STREQ(e.what(), "events: namespace GAME has no phase 'sleep'");
    }
}
