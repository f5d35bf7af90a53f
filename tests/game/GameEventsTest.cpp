// The game's typed events travel in the same records as by-name ones: a typed send fills exactly
// the event's fields for any subscriber, a typed subscriber reads what a by-name sender wrote,
// and what no namespace lists never reaches typed code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"
#include "com/zarbix/kit/GameEvents.h"

namespace {

using gametest::GameHarness;
using namespace zarbix;
using engine::TableRef;
using engine::Value;

// Each test gets its own harness, and SetUp prepares it before the body runs, so the game's
// namespaces are already declared. A test that needs them undeclared must not use this fixture.
struct GameEvents : ::testing::Test {
    void SetUp() override { h.prepare(); }
    GameHarness h;
};

TEST_F(GameEvents, TheRegistryHoldsEveryPhaseEachNamespaceLists) {
    // The argument is an empty tag: only its type matters, giving access to the static `phases`
    // and `name`. A phase absent from the registry makes `record` throw, and EXPECT_NO_THROW lets
    // the loop go on to report the others too.
    const auto expectDeclared = [&](auto ns) {
        using Ns = decltype(ns);
        for (std::string_view phase : Ns::phases) EXPECT_NO_THROW(orbo::events(h.fw).record(Ns::name, phase)) << phase;
    };
    expectDeclared(ev::Game{});
    expectDeclared(ev::Player{});
    expectDeclared(ev::Ad{});
    expectDeclared(ev::Pow{});
    expectDeclared(ev::Coin{});
    expectDeclared(ev::Controls{});
    expectDeclared(ev::Store{});
    expectDeclared(ev::Navigation{});
    expectDeclared(ev::Data{});
    // The record's name is the namespace's own, as subscribers by name have always seen it.
    EXPECT_EQ(orbo::events(h.fw).record("COIN", "pickup")->get("name"), "COIN_event");
}

TEST_F(GameEvents, ATypedSendFillsTheRecordAndATypedSubscriberReadsItBack) {
    std::vector<std::string> byName;
    const Value plain = orbo::dispatcher(h.fw).subscribe(
        Value(orbo::events(h.fw).ns("COIN")), orbo::handler([&](const TableRef& r) {
            // The fields are copied to text inside the handler because the record is shared and
            // loses them once the send is over; keeping `r` and reading it later would find nil.
            byName.push_back(r->get("phase").toText() + " " + r->get("x").toText() + " " + r->get("y").toText() + " " +
                             r->get("coinValue").toText() + " " + r->get("time").toText());
        }));
    std::vector<ev::CoinPickup> typed;
    ev::subscribe<ev::Coin>(h.fw, [&](const ev::Received<ev::Coin>& e) {
        // `as` yields a value only when the event is of that type, so other COIN phases would add
        // nothing here.
        if (auto p = e.as<ev::CoinPickup>()) typed.push_back(*p);
    }, "test");
    h.runFor(100);
    ev::send(h.fw, ev::CoinPickup{.x = 12.5, .y = -3, .coinValue = 25});
    ASSERT_EQ(byName.size(), 1u);
    // Fifteen characters cover the phase, x and y with their trailing spaces. The coin value is
    // checked through the typed subscriber below, and the time is left unpinned.
    EXPECT_EQ(byName[0].substr(0, 15), "pickup 12.5 -3 ");
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0].x, 12.5);
    EXPECT_EQ(typed[0].y, -3);
    EXPECT_EQ(typed[0].coinValue, 25);
    // Afterwards the shared record is back to its name and phase.
    const TableRef record = orbo::events(h.fw).record("COIN", "pickup");
    EXPECT_TRUE(record->get("coinValue").isNil());

    // A by-name sender's record reaches the typed subscriber with its fields.
    h.send("COIN", "pickup", {{"x", 1}, {"y", 2}, {"coinValue", 50}});
    // The count is two because the subscription from the first send is still active; index 1 is
    // the by-name event.
    ASSERT_EQ(typed.size(), 2u);
    EXPECT_EQ(typed[1].coinValue, 50);
}

TEST_F(GameEvents, PhasesAndOptionalFieldsArriveAsTheyWereSent) {
    std::vector<ev::ControlsButton> presses;
    ev::subscribe<ev::Controls>(h.fw, [&](const ev::Received<ev::Controls>& e) {
        if (auto p = e.as<ev::ControlsButton>()) presses.push_back(*p);
    }, "test");
    ev::send(h.fw, ev::ControlsButton{.buttonName = "arrowTouch", .buttonPhase = engine::TouchPhase::Moved, .direction = -1});
    // Sent right after a press with direction -1 in the same phase, so a field that was not
    // cleared would show up as -1 here.
    ev::send(h.fw, ev::ControlsButton{.buttonName = "arrows", .buttonPhase = engine::TouchPhase::Ended, .direction = std::nullopt});
    h.send("CONTROLS", "button", {{"buttonName", "jumpTouch"}, {"buttonPhase", "wobbled"}});
    // Three entries show that the unknown phase "wobbled" does not drop the event; it only leaves
    // that one optional field empty.
    ASSERT_EQ(presses.size(), 3u);
    EXPECT_EQ(presses[0].buttonPhase, engine::TouchPhase::Moved);
    EXPECT_EQ(presses[0].direction, -1);
    EXPECT_EQ(presses[1].buttonPhase, engine::TouchPhase::Ended);
    EXPECT_FALSE(presses[1].direction);  // nothing left over from the press before
    EXPECT_EQ(presses[2].buttonName, "jumpTouch");
    EXPECT_FALSE(presses[2].buttonPhase);  // no touch phase: matches none
}

TEST_F(GameEvents, APhaseTheNamespaceDoesNotListNeverReachesTypedCode) {
    // This extends the registry at run time, while the phases listed by `ev::Game` stay as they
    // were compiled.
    orbo::events(h.fw).declare("GAME", {"teatime"});
    std::vector<ev::Game::Phase> seen;
    const Value subscriber = ev::subscribe<ev::Game>(h.fw, [&](const ev::Received<ev::Game>& e) { seen.push_back(e.phase); }, "test");
    h.send("GAME", "teatime");
    ev::send<ev::Game>(h.fw, ev::Game::over);
    ev::unsubscribe<ev::Game>(h.fw, subscriber);
    ev::send<ev::Game>(h.fw, ev::Game::title);
    // The single `over` proves both ends: the subscriber was listening, so "teatime" was filtered
    // out, and `title` came after the unsubscribe.
    EXPECT_EQ(seen, (std::vector<ev::Game::Phase>{ev::Game::over}));
}

TEST(GameEventsBeforeDeclaring, SendingAndSubscribingNameTheNamespace) {
    GameHarness fresh;
    zarbix::startup::prepare(fresh.fw);  // the framework's namespaces only
    // The calls are wrapped so that each runs inside the try below, and a throw from the first
    // does not keep the second from being tested.
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { ev::send<ev::Pow>(fresh.fw, ev::Pow::boom); },
             [&] { ev::subscribe<ev::Pow>(fresh.fw, [](const ev::Received<ev::Pow>&) {}, "test"); }}) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("POW"), std::string::npos) << e.what();
        }
    }
}

TEST_F(GameEvents, ClosingAnnouncementsAreAdHocRecordsByTheirOldNames) {
    int store = 0, share = 0;
    ev::subscribeClosing(h.fw, ev::Closing::storeMenu, [&] { ++store; }, "test");
    orbo::dispatcher(h.fw).subscribe(Value("closing_share_menu"), orbo::handler([&](const TableRef&) { ++share; }));
    // The two pairs cross over: here a typed send meets a by-name subscriber, and the next line
    // does the reverse. Counts of exactly one also show that neither name triggers the other's
    // handler.
    ev::sendClosing(h.fw, ev::Closing::shareMenu);
    orbo::dispatcher(h.fw).send(engine::Table::make({{"name", "closing_store_menu"}}));
    EXPECT_EQ(store, 1);
    EXPECT_EQ(share, 1);
}

}  // namespace
