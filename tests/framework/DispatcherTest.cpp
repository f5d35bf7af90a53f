/*
 * Subscribes handlers to named events, sends records through the dispatcher and checks who was
 * called, in what order, and what the record holds afterwards. Handlers and sender share one
 * mutable table: a delivery may add to it, handlers may change it, and the send strips its payload
 * at the end, so payload has to be read inside a handler. Recording handlers append to one common
 * list, which shows the order across subscribers. Time moves only when a test runs engine frames,
 * so the order of frames and sends decides the pause arithmetic.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"

using namespace test;
using orbo::handler;

namespace {

// The Harness base is built before the members, so both references can be bound from its `fw`.
// They must not be used after the Bus is gone.
struct Bus : Harness {
    orbo::Dispatcher& d = orbo::dispatcher(fw);
    orbo::EventRegistry& ev = orbo::events(fw);
    std::vector<std::string> calls;

    // Each call makes a new handler, so unsubscribing needs the very Value that was subscribed.
    // The name serves twice: in the log entry, as in "A:pause", and as the label that
    // subscriberLabels returns. The handler keeps `this` and is valid only while the Bus lives.
    Value recorder(const std::string& who) {
        return handler([this, who](const TableRef& r) { calls.push_back(who + ":" + r->get("phase").toText()); }, who);
    }
    TableRef game(const char* phase) { return ev.record("GAME", phase); }
};

}  // namespace

TEST(Dispatcher, SubscribingTheSameOperationTwiceDeliversOnce) {
    Bus b;
    Value a = b.recorder("A");
    b.d.subscribe("game_event", a);
    b.d.subscribe(Value(b.ev.ns("GAME")), a);     // a namespace record stands for its name
    b.d.subscribe(Value(b.game("pause")), a);      // so does an event record
    EXPECT_EQ(b.d.subscriberCount("game_event"), 1u);
    // The phase "over" is declared before its record is requested; "pause" and "resume" are used
    // without this step.
    b.ev.declare("game", {"over"});
    b.d.send(b.game("over"));
    EXPECT_EQ(b.calls, (std::vector<std::string>{"A:over"}));
    // The list as diagnostics see it: labels in delivery order.
    b.d.subscribe("game_event", b.recorder("B"));
    EXPECT_EQ(b.d.subscriberLabels("game_event"), (std::vector<std::string>{"A", "B"}));
    b.d.unsubscribe("game_event", a);
    EXPECT_EQ(b.d.subscriberLabels("game_event"), (std::vector<std::string>{"B"}));
    EXPECT_TRUE(b.d.subscriberLabels("never_subscribed").empty());
}

TEST(Dispatcher, AFailingSubscriberIsReportedAndTheNextOneStillReceivesEverySend) {
    Bus b;
    int received = 0;
    // The failing handler is subscribed first, so an exception that ended the delivery would leave
    // `received` at 0. Three reports for three sends also show that a failure does not drop the
    // subscriber.
    b.d.subscribe("game_event", handler([](const TableRef&) { throw orbo::Error("broken subscriber"); }));
    b.d.subscribe("game_event", handler([&](const TableRef&) { ++received; }));
    for (int i = 0; i < 3; ++i) b.d.send(b.game("pause"));
    EXPECT_EQ(received, 3);
    int reports = 0;
    for (const auto& line : b.out)
        if (line == "Loop Error in namespace: game_event\tbroken subscriber") ++reports;
    EXPECT_EQ(reports, 3) << b.printed();
}

TEST(Dispatcher, TableSubscribersAreCalledThroughTheMemberNamedLikeTheEvent) {
    Bus b;
    auto subscriber = Table::make();
    Value seenSelf, seenRecord;
    subscriber->set("data_event", orbo::op([&](engine::Args a) {
                        seenSelf = a[0];
                        seenRecord = a[1];
                        return Value();
                    }));
    // This table has no "data_event" member to call, so its turn ends in the reported error. It
    // comes first in the list to show that the two subscribers behind it are still reached.
    auto withoutMember = Table::make();
    int after = 0;
    b.d.subscribe("data_event", Value(withoutMember));
    b.d.subscribe("data_event", Value(subscriber));
    b.d.subscribe("data_event", handler([&](const TableRef&) { ++after; }));
    auto set = b.ev.record("DATA", "set");
    b.d.send(set);
    EXPECT_EQ(seenSelf, Value(subscriber));
    EXPECT_EQ(seenRecord, Value(set));
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(b.printedContains("Loop Error in namespace: data_event\t")) << b.printed();
    EXPECT_TRUE(b.printedContains("data_event")) << b.printed();
}

TEST(Dispatcher, ARecordKeepsOnlyNameAndPhaseAfterASend) {
    Bus b;
    Value seen;
    b.d.subscribe("data_event", handler([&](const TableRef& r) { seen = r->get("key"); }));
    auto set = b.ev.record("DATA", "set");
    set->set("key", "coins");
    set->set("value", 12);
    set->set(1, "list part too");
    b.d.send(set);
    EXPECT_EQ(seen, Value("coins"));
    std::vector<std::string> keys;
    // The list part, "key" and "value" are gone, and so is any time written for the delivery,
    // since exactly two keys remain. The comparison also fixes their order.
    set->forEach([&](const Value& k, const Value&) { keys.push_back(k.toText()); });
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "phase"}));
    EXPECT_EQ(set->get("name"), Value("data_event"));
    EXPECT_EQ(set->get("phase"), Value("set"));
}

TEST(Dispatcher, ANameNobodySubscribedToIsNeitherStampedNorCleared) {
    Bus b;
    auto rec = Table::make({{"name", "closing_store_menu"}, {"extra", 1}});
    b.d.send(rec);
    EXPECT_FALSE(rec->has("time"));
    EXPECT_EQ(rec->get("extra"), Value(1));

    // A list that became empty still counts: the record is stamped and cleared.
    Value s = b.recorder("S");
    b.d.subscribe("closing_store_menu", s);
    b.d.unsubscribe("closing_store_menu", s);
    b.engine.runFrames(6);
    b.d.send(rec);
    EXPECT_FALSE(rec->has("extra"));
    EXPECT_TRUE(b.calls.empty());
}

TEST(Dispatcher, SubscriberThatUnsubscribesItselfMakesTheNextOneMissThatDelivery) {
    Bus b;
    // Declared before the lambda is assigned because the handler captures it by reference; a copy
    // taken at that moment would still be nil and unsubscribe nothing.
    Value a;
    a = handler([&](const TableRef&) {
        b.calls.push_back("A");
        b.d.unsubscribe("game_event", a);
    });
    b.d.subscribe("game_event", a);
    b.d.subscribe("game_event", b.recorder("B"));
    b.d.send(b.game("pause"));
    EXPECT_EQ(b.calls, (std::vector<std::string>{"A"}));
    b.d.send(b.game("pause"));
    EXPECT_EQ(b.calls, (std::vector<std::string>{"A", "B:pause"}));
}

TEST(Dispatcher, ASubscriberAddedDuringADeliveryWaitsForTheNextSend) {
    Bus b;
    Value late = b.recorder("late");
    b.d.subscribe("game_event", handler([&](const TableRef&) {
        b.calls.push_back("first");
        // This runs in both deliveries. The second subscribe finds `late` already in the list and
        // adds nothing, so "late:resume" appears once.
        b.d.subscribe("game_event", late);
    }));
    b.d.send(b.game("pause"));
    EXPECT_EQ(b.calls, (std::vector<std::string>{"first"}));
    b.d.send(b.game("resume"));
    EXPECT_EQ(b.calls, (std::vector<std::string>{"first", "first", "late:resume"}));
}

TEST(Dispatcher, NestedSendsAreDeliveredDepthFirstAndClearTheSharedRecord) {
    Bus b;
    auto set = b.ev.record("DATA", "set");
    std::vector<std::string> seen;
    bool nested = false;
    b.d.subscribe("data_event", handler([&](const TableRef& r) {
        seen.push_back("outer1:" + r->get("key").toText());
        // Stops the recursion after one level. The nested send reaches both handlers with "inner"
        // and then clears the record. The outer delivery resumes at the second handler, which
        // reads the same table and finds no key, hence "second:nil".
        if (!nested) {
            nested = true;
            r->set("key", "inner");
            b.d.send(r);
        }
    }));
    b.d.subscribe("data_event", handler([&](const TableRef& r) { seen.push_back("second:" + r->get("key").toText()); }));
    set->set("key", "outer");
    b.d.send(set);
    EXPECT_EQ(seen, (std::vector<std::string>{"outer1:outer", "outer1:inner", "second:inner", "second:nil"}));
}

TEST(Dispatcher, ResumeCarriesTheTimeSinceTheLastDeliveredPause) {
    Bus b;
    Value delta, pauseTime;
    b.d.subscribe("game_event", handler([&](const TableRef& r) {
        if (r->get("phase") == "resume") delta = r->get("deltaTime");
        if (r->get("phase") == "pause") pauseTime = r->get("time");
    }));
    b.engine.runFrames(60);  // 1 s
    b.d.send(b.game("pause"));
    EXPECT_NEAR(pauseTime.asNumber(), 1000, 1e-6);
    b.engine.runFrames(180);  // 3 s
    b.d.send(b.game("resume"));
    // The pause came at 1000 ms and the resume at 4000 ms, which gives 3000. Delivering the resume
    // also puts the remembered pause time back to 0.
    EXPECT_NEAR(delta.asNumber(), 3000, 1e-6);
    EXPECT_EQ(b.d.pauseTime(), 0);
    EXPECT_FALSE(b.game("resume")->has("deltaTime"));

    // Without a delivered pause, resume carries the time since start.
    b.engine.runFrames(60);
    b.d.send(b.game("resume"));
    // The clock stands at 5000 ms and the remembered pause is 0, so the difference is the whole
    // running time.
    EXPECT_NEAR(delta.asNumber(), 5000, 1e-6);
}

TEST(Dispatcher, APauseNobodyListensToIsNotRemembered) {
    Bus b;
    b.engine.runFrames(60);
    b.d.send(b.game("pause"));  // no list for game_event yet: not delivered
    EXPECT_EQ(b.d.pauseTime(), 0);
}

TEST(Dispatcher, AdHocRecordsAndBadArguments) {
    Bus b;
    Value got;
    b.d.subscribe("closing_share_menu", handler([&](const TableRef& r) { got = r->get("name"); }));
    b.d.send(Table::make({{"name", "closing_share_menu"}}));
    EXPECT_EQ(got, Value("closing_share_menu"));

    // Unsubscribing what is not there does nothing.
    b.d.unsubscribe("closing_share_menu", b.recorder("never"));
    b.d.unsubscribe("no_such_event", b.recorder("never"));
    EXPECT_EQ(b.d.subscriberCount("closing_share_menu"), 1u);

    // Both arguments are checked: nil names no event, and a number can be neither called nor
    // searched for a member.
    EXPECT_THROW(b.d.subscribe(Value(), b.recorder("x")), orbo::Error);
    EXPECT_THROW(b.d.subscribe("game_event", Value(3)), orbo::Error);
}

TEST(Dispatcher, TheModuleTableOffersTheOperationsByName) {
    Harness h;
    Value d = h.fw.require("com.orbo.dispatcher");
    int n = 0;
    Value s = handler([&](const TableRef&) { ++n; });
    h.call(d, "subscribe", {"ping", s});
    h.call(d, "send", {Value(Table::make({{"name", "ping"}}))});
    h.call(d, "unsubscribe", {"ping", s});
    h.call(d, "send", {Value(Table::make({{"name", "ping"}}))});
    EXPECT_EQ(n, 1);
    // FAIL() is reached only if the call returns. The message names the operation and the type it
    // received, so both are part of what callers see.
    try {
        h.call(d, "send", {Value("ping")});
        FAIL();
    } catch (const orbo::Error& e) {
        EXPECT_STREQ(e.what(), "dispatcher.send: the record must be a table, got a string");
    }
}
