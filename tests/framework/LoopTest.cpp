/*
 * Checks the manager that runs registered entries once per engine frame, either from an anonymous
 * list or from named loops that can be paused, scaled and killed. The fixture notes the names of
 * the entries that ran, the console output and, on request, the LOOP events, so that a test steps
 * the engine and compares what was gathered. Anonymous entries run before those of named loops,
 * and both lists are walked from the end. A kill is only queued; the loop is dropped at the end of
 * a frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "com/orbo/Console.h"
#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"
#include "com/orbo/Framework.h"
#include "com/orbo/loop.h"
#include "engine/app/Engine.h"

using namespace orbo;

namespace {

// The engine is declared before the framework that refers to it, so it is built first and
// destroyed last. The loops pointer is borrowed from the framework and is valid only after SetUp.
struct LoopTest : ::testing::Test {
    engine::Engine engine;
    Framework fw{engine};
    std::vector<std::string> output;
    std::vector<std::string> calls;
    Loops* loops = nullptr;

    void SetUp() override {
        // Set before the manager is created, because creating it already logs. Those lines land in
        // output and are cleared, so that tests can compare the whole output.
        fw.output = [this](const std::string& s) { output.push_back(s); };
        loops = &loop(fw);
        output.clear();  // the declarations' log lines
    }

    // An entry that notes its name (and the frame) each time it runs.
    Value entry(const std::string& name) {
        // The name given to op as its second argument is the one a failure report prints as the
        // source.
        return op([this, name](Args) {
            calls.push_back(name);
            return Value();
        }, name);
    }

    std::vector<std::string> frame() {
        // Forgetting the earlier calls first makes the result cover just this one frame.
        calls.clear();
        engine.step();
        return calls;
    }

    // LOOP events as "phase:target", in delivery order.
    std::vector<std::string> loopEvents;
    void followLoopEvents() {
        // The subscription uses the namespace table as its key and so receives every phase. The
        // frame number at the end shows when an event was sent, not when the change was asked for.
        dispatcher(fw).subscribe(Value(events(fw).ns("LOOP")), handler([this](const TableRef& r) {
            loopEvents.push_back(r->get("phase").toText() + ":" + r->get("target").toText() + "@" +
                                 std::to_string(engine.frameCount()));
        }));
    }
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(LoopTest, AnonymousEntriesRunFromTheLastRegisteredToTheFirst) {
    loops->start(entry("A"));
    loops->start(entry("B"));
    const Value c = entry("C");
    loops->start(c);
    loops->start(c);  // the same entry twice runs twice
    // The list is A, B, C, C and is walked backwards. The tests that change the list during a walk
    // rely on this direction.
    EXPECT_EQ(frame(), (Calls{"C", "C", "B", "A"}));
    EXPECT_EQ(frame(), (Calls{"C", "C", "B", "A"}));
}

TEST_F(LoopTest, TheFrameEventRecordCarriesTheEngineTime) {
    Value seen;
    loops->start(op([&](Args a) {
        seen = engine::arg(a, 0)[Value("time")];
        return Value();
    }));
    engine.step();
    engine.step();
    EXPECT_EQ(seen, Value(engine.clock().nowMs()));
    EXPECT_GT(seen.asNumber(), 0);
}

TEST_F(LoopTest, EntriesStartedInAPausedLoopWaitForItsResume) {
    // Pausing an unknown name creates the loop, already paused, with the starting phase and
    // timescale of 1.
    loops->pause("game");
    const Loops::NamedLoop* game = loops->find("game");
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->paused);
    EXPECT_EQ(game->phase, 1);
    EXPECT_EQ(game->timescale, 1);
    loops->start(entry("player"), "game");
    loops->start(entry("clouds"));
    EXPECT_EQ(frame(), Calls{"clouds"});
    EXPECT_EQ(frame(), Calls{"clouds"});
    loops->resume("game");
    // The anonymous entry comes first although player was registered before it.
    EXPECT_EQ(frame(), (Calls{"clouds", "player"}));
    // resume and timescale of an unknown name create a running loop
    loops->resume("fx");
    loops->timescale("slow", 0.5);
    EXPECT_FALSE(loops->find("fx")->paused);
    EXPECT_FALSE(loops->find("slow")->paused);
    EXPECT_EQ(loops->find("slow")->timescale, 0.5);
    EXPECT_EQ(loops->find("slow")->phase, 1);
}

TEST_F(LoopTest, TimescaleDecidesInWhichFramesEntriesRun) {
    struct Case {
        double scale;
        std::vector<int> callsPerFrame;  // frames 1 to 8 after the setting
    };
    // The scale is added to a phase that starts at 1, modulo 1, and entries run when the result is
    // 0. For 0.75 the phases are 0.75, 0.5, 0.25 and 0, so the first run is in frame 4. A scale of
    // 2 runs entries twice, but 3 runs them once, so the scale is not a general repeat count.
    const Case cases[] = {
        {1, {1, 1, 1, 1, 1, 1, 1, 1}},
        {2, {2, 2, 2, 2, 2, 2, 2, 2}},
        {3, {1, 1, 1, 1, 1, 1, 1, 1}},
        {0.5, {0, 1, 0, 1, 0, 1, 0, 1}},
        {0.25, {0, 0, 0, 1, 0, 0, 0, 1}},
        {0.75, {0, 0, 0, 1, 0, 0, 0, 1}},
        // (1 + 0) mod 1 is 0, so a timescale of 0 runs every frame.
        {0, {1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        // A name of its own gives each case a fresh loop, so no phase is carried over from the
        // case before.
        const std::string name = "loop" + std::to_string(c.scale);
        loops->timescale(name, c.scale);
        int count = 0;
        loops->start(op([&](Args) {
            ++count;
            return Value();
        }), name);
        std::vector<int> perFrame;
        for (int f = 0; f < 8; ++f) {
            count = 0;
            engine.step();
            perFrame.push_back(count);
        }
        EXPECT_EQ(perFrame, c.callsPerFrame) << "timescale " << c.scale;
        // The entry refers to the local count, which ends with this pass. Without the pause the
        // next case would step the engine and call it again.
        loops->pause(name);
    }
}

TEST_F(LoopTest, StopRemovesTheFirstOccurrenceFromTheNamedLoopOrElseTheAnonymousList) {
    const Value a = entry("A"), b = entry("B");
    loops->start(a);
    loops->start(b);
    loops->start(a);
    loops->start(a, "game");
    loops->stop(a, "nowhere");  // no such loop: the anonymous list
    // Stopping took the first A, which leaves B, A. Walked backwards this gives A, B, and the last
    // A comes from the loop game.
    EXPECT_EQ(frame(), (Calls{"A", "B", "A"}));
    loops->stop(b, "game");  // the loop exists but lacks b: nothing changes
    EXPECT_EQ(frame(), (Calls{"A", "B", "A"}));
    loops->stop(a, "game");
    EXPECT_EQ(frame(), (Calls{"A", "B"}));
    loops->stop(a);
    loops->stop(a);  // not there any more: nothing happens
    EXPECT_EQ(frame(), Calls{"B"});
}

TEST_F(LoopTest, EntriesMayStopThemselvesAndStartOthersDuringTheWalk) {
    const Value a = entry("A");
    // Declared before it is assigned, because the operation refers to this variable in order to
    // stop itself.
    Value b;
    b = op([&](Args) {
        calls.push_back("B");
        loops->stop(b);
        loops->start(entry("late"));
        return Value();
    });
    loops->start(a);
    loops->start(b);
    loops->start(entry("C"));
    // B removes itself from A, B, C and "late" is appended, giving A, C, late. The walk goes on
    // below B's old place, so A is neither skipped nor repeated, and "late" waits for the next
    // frame.
    EXPECT_EQ(frame(), (Calls{"C", "B", "A"}));
    EXPECT_EQ(frame(), (Calls{"late", "C", "A"}));
}

TEST_F(LoopTest, AnEntryStoppingOneThatRanBeforeItDoesNotDisturbTheWalk) {
    const Value a = entry("A"), c = entry("C");
    loops->start(a, "game");
    loops->start(op([&](Args) {
        calls.push_back("B");
        // C stands behind this entry in the list and has already run. Removing it does not move A,
        // the one entry still to come.
        loops->stop(c, "game");
        return Value();
    }), "game");
    loops->start(c, "game");
    EXPECT_EQ(frame(), (Calls{"C", "B", "A"}));
    EXPECT_EQ(frame(), (Calls{"B", "A"}));
}

TEST_F(LoopTest, AFailingOperationIsReportedOnceAndDropped) {
    int failures = 0;
    loops->start(entry("A"));
    loops->start(op([&](Args) -> Value {
        ++failures;
        throw std::runtime_error("cloud fell off");
    }, "background clouds"));
    loops->start(entry("C"));
    EXPECT_EQ(frame(), (Calls{"C", "A"}));  // the frame goes on past the failure
    EXPECT_EQ(frame(), (Calls{"C", "A"}));
    EXPECT_EQ(failures, 1);
    // Only the failing entry was taken out; A and C stay registered.
    EXPECT_EQ(loops->anonymousCount(), 2u);

    const std::vector<std::string> report = {
        Console::bannerText(Value("Failure in looping method")),
        Console::logText(Value("Message: cloud fell off")),
        Console::logText(Value("Source: background clouds")),
        Console::logText(Value("Method starting on line: unknown, ending on line: unknown")),
        Console::logText(Value("Up values\n")),
    };
    // Comparing the whole output after two frames also proves that the second frame added no
    // further report.
    EXPECT_EQ(output, report);
}

TEST_F(LoopTest, AFailingEntryOfANamedLoopLeavesThatLoopAndReportsUnknownSource) {
    int runs = 0;
    loops->timescale("game", 2);  // would run it twice a frame
    loops->start(op([&](Args) -> Value {
        ++runs;
        throw Error("bad step");
    }), "game");
    loops->start(entry("ok"), "game");
    // "ok" was started last and so runs first in each pass. That runs stays at 1 shows that the
    // failing entry was gone before the second pass of the same frame.
    EXPECT_EQ(frame(), (Calls{"ok", "ok"}));
    EXPECT_EQ(frame(), (Calls{"ok", "ok"}));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(loops->find("game")->entries.size(), 1u);
    // Stops the test here if lines are missing, since the next checks index into the output.
    ASSERT_GE(output.size(), 3u);
    EXPECT_EQ(output[1], Console::logText(Value("Message: bad step")));
    // This operation was made without a name, unlike "background clouds" above.
    EXPECT_EQ(output[2], Console::logText(Value("Source: unknown")));
}

TEST_F(LoopTest, TableEntriesGetThemselvesAndTheEventAndTheirFailuresStopTheFrame) {
    auto t = Table::make();
    Value self, event;
    // A table entry is run through its member "loop", which gets the table as first argument and
    // the event as second, where a plain operation gets the event first.
    t->set(Value("loop"), op([&](Args a) {
        self = engine::arg(a, 0);
        event = engine::arg(a, 1);
        calls.push_back("table");
        return Value();
    }));
    loops->start(entry("first"));
    loops->start(Value(t));
    EXPECT_EQ(frame(), (Calls{"table", "first"}));
    EXPECT_EQ(self, Value(t));
    EXPECT_TRUE(event[Value("time")].isNumber());

    // The table stays registered while its member is replaced. The member is looked up on each
    // call, so the next frame already runs the new operation.
    t->set(Value("loop"), op([&](Args) -> Value {
        calls.push_back("broken");
        throw Error("table entry broke");
    }));
    loops->start(entry("game"), "game");
    // The step below throws and so cannot go through frame(), which would otherwise clear the
    // calls.
    calls.clear();
    EXPECT_THROW(engine.step(), Error);
    EXPECT_EQ(calls, Calls{"broken"});  // neither the entry below it nor the named loop ran
    EXPECT_EQ(loops->anonymousCount(), 2u);  // and it is not dropped
    EXPECT_TRUE(output.empty());
}

TEST_F(LoopTest, KillFromOutsideAnEntryRunsTheLoopOnceMoreThenDropsIt) {
    followLoopEvents();
    loops->start(entry("player"), "game");
    engine.step();
    loops->kill("game");  // as from a touch between frames
    // The kill is only queued so far, so the loop can still be found and runs in frame 2.
    EXPECT_NE(loops->find("game"), nullptr);
    EXPECT_EQ(frame(), Calls{"player"});
    EXPECT_EQ(loops->find("game"), nullptr);
    // The event is sent when the loop is dropped in frame 2, not when kill was called after frame
    // 1.
    EXPECT_EQ(loopEvents, (std::vector<std::string>{"kill:game@2"}));
    EXPECT_TRUE(frame().empty());
}

TEST_F(LoopTest, KillFromATimerTakesEffectAtTheEndOfThatFrame) {
    followLoopEvents();
    loops->start(entry("player"), "game");
    // A delay of 1 ms is over within the first frame, so the kill is queued during that frame;
    // player still gets its run.
    engine.timers().after(1, [this](const engine::TimerEvent&) { loops->kill("game"); });
    EXPECT_EQ(frame(), Calls{"player"});
    EXPECT_EQ(loops->find("game"), nullptr);
    EXPECT_EQ(loopEvents, (std::vector<std::string>{"kill:game@1"}));
}

TEST_F(LoopTest, KillFromInsideAnEntryDropsTheLoopAtTheEndOfTheSameFrame) {
    followLoopEvents();
    loops->start(entry("other"), "game");
    loops->start(op([&](Args) {
        calls.push_back("killer");
        loops->kill("game");
        // The loop still exists at this point, so the new entry joins it and is dropped with it
        // without ever running.
        loops->start(entry("joined meanwhile"), "game");
        return Value();
    }), "game");
    // The killer was started last and runs first, yet "other" still gets its turn, since the kill
    // waits for the end of the frame.
    EXPECT_EQ(frame(), (Calls{"killer", "other"}));
    EXPECT_EQ(loops->find("game"), nullptr);
    EXPECT_EQ(loopEvents, (std::vector<std::string>{"kill:game@1"}));
    EXPECT_TRUE(frame().empty());
}

TEST_F(LoopTest, KilledNamesStartAfreshAndDoubleKillsAreAnnouncedTwice) {
    followLoopEvents();
    loops->timescale("game", 0.5);
    loops->pause("game");
    loops->kill("game");
    loops->kill("game");
    loops->kill("never made");  // not a loop: nothing is queued
    // The queue does not drop duplicates: the second kill of game counts, and both are announced
    // when the frame ends.
    EXPECT_EQ(loops->killQueueSize(), 2u);
    engine.step();
    EXPECT_EQ(loopEvents, (std::vector<std::string>{"kill:game@1", "kill:game@1"}));
    loops->start(entry("again"), "game");
    const Loops::NamedLoop* game = loops->find("game");
    ASSERT_NE(game, nullptr);
    // Neither the pause nor the timescale of 0.5 set before the kill lives on in the new loop of
    // the same name.
    EXPECT_FALSE(game->paused);
    EXPECT_EQ(game->timescale, 1);
    EXPECT_EQ(frame(), Calls{"again"});
}

TEST_F(LoopTest, TheManagerDeclaresTheLoopNamespace) {
    const TableRef ns = events(fw).ns("LOOP");
    ASSERT_TRUE(ns);
    EXPECT_EQ(ns->get("name"), Value("loop_event"));
    for (const char* phase : {"init", "clean", "add", "remove", "kill"})
        EXPECT_EQ(ns->get(phase)[Value("phase")], Value(phase)) << phase;
}

TEST_F(LoopTest, OperationsOfTheModuleCheckTheirArguments) {
    const Value api = fw.require("com.orbo.loop");
    // Calls an operation through the module's table, the way other modules reach it, and returns
    // the error text, or "ok" when none was thrown.
    auto call = [&](const char* name, std::initializer_list<Value> args) {
        try {
            api[Value(name)].asFunction()->call(args);
        } catch (const Error& e) {
            return std::string(e.what());
        }
        return std::string("ok");
    };
    EXPECT_EQ(call("start", {Value(5)}), "loop entry must be an operation or a table with a member loop, got number");
    EXPECT_EQ(call("start", {entry("x"), Value(3)}), "loop.start: the loop name must be a text, got number");
    // A missing argument is reported as nil.
    EXPECT_EQ(call("pause", {}), "loop.pause: the loop name must be a text, got nil");
    EXPECT_EQ(call("timescale", {Value("game"), Value("fast")}),
              "loop.timescale: the timescale must be a number, got string");
    EXPECT_EQ(call("start", {entry("x"), Value("game")}), "ok");
    EXPECT_EQ(call("kill", {Value("game")}), "ok");
    // No frame has run since the call, so the kill is still waiting.
    EXPECT_EQ(loops->killQueueSize(), 1u);
}

// The inner scope destroys the framework while its engine lives on. A listener left behind would
// be called by the second step, after its owner is gone; runs staying at 1 shows that it was
// removed.
TEST(LoopLifetime, AFrameworkGoneBeforeItsEngineLeavesNoListenerBehind) {
    engine::Engine engine;
    int runs = 0;
    {
        Framework fw(engine);
        loop(fw).start(op([&](Args) {
            ++runs;
            return Value();
        }));
        engine.step();
    }
    engine.step();
    EXPECT_EQ(runs, 1);
}
