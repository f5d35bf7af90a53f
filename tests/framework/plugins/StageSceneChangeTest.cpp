// Scene changes through Stage: the STAGE events and their order, holding a change with
// pauseChange, the display removal and the orientable list, getCurrentScene, the refresh timer
// and the live-layout mode, in which sources on disk drive re-renders frame by frame.
#include <filesystem>
#include <fstream>

#include "StageFixture.h"
#include "com/orbo/loop.h"
#include "engine/display/Display.h"

using namespace stagetest;
using orbo::getField;
namespace fs = std::filesystem;

namespace {

// Two scenes, "title" and "play", of one rectangle each.
void addScenes(StageFixture& f) {
    for (const char* scene : {"title", "play"}) {
        // Each view is registered under its scene's own path, for example
        // com.zarbix.scene.title.vThing, and the scene table refers to it as "~vThing". The kind
        // field carries the scene's name, so a test can tell whose rectangle is on display.
        const std::string path = std::string("com.zarbix.scene.") + scene;
        f.addRectView(path + ".vThing", 10, 10, {{"kind", Value(scene)}});
        f.addValue(path, [] { return Value(Table::make({{"thing", "~vThing"}})); });
    }
}

}  // namespace

TEST(StageSceneChange, EventsArriveAsChangeRenderReadyAndTheOldSceneIsGoneFirst) {
    StageFixture f;
    addScenes(f);
    f.call("renderScene", {"title"});
    auto oldRoot = f.stage->currentScene();
    // Holding the references keeps both the old root and its child available for isLive after the
    // change has removed them from the display.
    ObjectRef oldThing = oldRoot->child(0);

    std::vector<std::string> log;
    f.recordStageEvents([&](const TableRef& r) {
        const std::string phase = r->get("phase").toText();
        // Liveness is sampled inside the handler, at the moment of each event. Checked after the
        // call, it would show only that the old scene is gone, not that it went between change and
        // render.
        log.push_back(phase + " " + r->get("target").toText() + " live=" + (oldThing->isLive() ? "1" : "0") +
                      " default=" + (r->get("isDefaultOrientation").truthy() ? "1" : "0"));
        if (phase == "render" || phase == "ready") {
            EXPECT_TRUE(r->get("collection").isTable());
        }
        if (phase == "ready") {
            EXPECT_EQ(getField(r->get("parameters"), "level"), Value(2));
        }
    });
    // The second argument is the force flag, off here. The third is the parameter table, which
    // must arrive with the ready event.
    f.call("renderScene", {"play", false, Value(Table::make({{"level", 2}}))});
    // The render event names no target, so its text reads "nil"; change and ready both carry the
    // full scene path.
    EXPECT_EQ(log, (std::vector<std::string>{"change com.zarbix.scene.play live=1 default=1",
                                              "render nil live=0 default=1",
                                              "ready com.zarbix.scene.play live=0 default=1"}));
    EXPECT_FALSE(oldRoot->isLive());
    EXPECT_NE(f.stage->currentScene(), oldRoot);
    EXPECT_EQ(f.call("getCurrentScene").asObject(), ObjectRef(f.stage->currentScene()));
    EXPECT_EQ(f.stage->currentLayoutPath(), "com.zarbix.scene.play");
    EXPECT_EQ(f.stage->currentScene()->child(0)->get("kind"), Value("play"));
}

TEST(StageSceneChange, RenderReturnsRootAndCollectionAndAnnouncesTheCollection) {
    StageFixture f;
    TableRef announced;
    // Each event overwrites the variable, which is enough because the check on phases below proves
    // that exactly one event came.
    f.recordStageEvents([&](const TableRef& r) { announced = r->get("collection").asTable(); });
    EXPECT_TRUE(f.call("getCurrentScene").isNil());
    auto [root, collection] = f.render(Value(Table::make({{"box", Table::make({{"width", 2}, {"height", 2}})}})));
    EXPECT_EQ(f.phases, std::vector<std::string>{"render"});
    EXPECT_EQ(announced, collection);
    EXPECT_EQ(collection->get("stage").asObject(), root);
    // A render adds a root in front of everything; it is not the current scene.
    EXPECT_EQ(f.engine.display().stage()->children().back(), root);
    EXPECT_TRUE(f.call("getCurrentScene").isNil());
}

TEST(StageSceneChange, APausedChangeWaitsForResumeChange) {
    StageFixture f;
    addScenes(f);
    f.call("renderScene", {"title"});
    auto oldRoot = f.stage->currentScene();
    f.recordStageEvents([&](const TableRef& r) {
        // The pause is asked for while the change is being announced, and it still holds that very
        // change: the old scene is neither removed nor replaced until resumeChange.
        if (r->get("phase") == "change") f.call("pauseChange");
    });
    f.call("renderScene", {"play"});
    EXPECT_EQ(f.phases, std::vector<std::string>{"change"});
    EXPECT_TRUE(f.stage->changeHeld());
    f.engine.runFrames(30);  // frames pass: nothing else happens
    EXPECT_EQ(f.phases, std::vector<std::string>{"change"});
    EXPECT_TRUE(oldRoot->isLive());
    EXPECT_EQ(f.stage->currentScene(), oldRoot);

    // The rest of the change runs inside this call: render and ready are recorded and the old root
    // is dead without a single frame in between.
    f.call("resumeChange");
    EXPECT_EQ(f.phases, (std::vector<std::string>{"change", "render", "ready"}));
    EXPECT_FALSE(oldRoot->isLive());
    EXPECT_FALSE(f.stage->changeHeld());
    f.call("resumeChange");  // nothing held: nothing happens
    EXPECT_EQ(f.phases.size(), 3u);

}

TEST(StageSceneChange, PauseChangeHoldsOnlyTheNextChange) {
    StageFixture g;
    addScenes(g);
    // Here the pause comes before any change is under way. It is remembered, holds the change to
    // "title", and is used up by it.
    g.call("pauseChange");
    g.call("renderScene", {"title"});
    EXPECT_TRUE(g.stage->changeHeld());
    g.call("resumeChange");
    // Recording starts only after "title" has been resumed, so phases holds the events of "play"
    // alone. All three arriving shows that the earlier pause did not carry over.
    g.recordStageEvents();
    g.call("renderScene", {"play"});
    EXPECT_EQ(g.phases, (std::vector<std::string>{"change", "render", "ready"}));
}

TEST(StageSceneChange, DisplayRemovalTakesRootsOutOfTheOrientableListOnce) {
    StageFixture f;
    // Even an empty layout yields a root, and each root joins the orientable list in the order of
    // rendering.
    auto [a, ca] = f.render(Value(Table::make()));
    auto [b, cb] = f.render(Value(Table::make()));
    auto [c, cc] = f.render(Value(Table::make()));
    ASSERT_EQ(f.stage->orientableRoots().size(), 3u);
    const Value remove = f.fw.engineNamespace("display")->get("remove");
    engine::callValue(remove, {Value(b)});
    EXPECT_FALSE(b->isLive());
    engine::callValue(remove, {Value(b)});  // a second removal leaves the others in place
    const auto roots = f.stage->orientableRoots();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(ObjectRef(roots[0]), a);
    EXPECT_EQ(ObjectRef(roots[1]), c);
    // Several objects at once, missing ones and handles among them.
    auto loose = f.engine.display().newRect(0, 0, 1, 1);
    // The nil in second place must not end the argument list: c stands after it and has to be
    // removed as well. The loose rectangle never was in the orientable list, yet it is removed
    // from the display like the roots.
    engine::callValue(remove, {Value(a), Value(), Value(ObjectRef(loose)), Value(c)});
    EXPECT_TRUE(f.stage->orientableRoots().empty());
    EXPECT_FALSE(loose->isLive());
    // A removed root no longer holds its collection; the collection still names the root.
    EXPECT_TRUE(a->get("collection").isNil());
    EXPECT_EQ(ca->get("stage").asObject(), a);
}

TEST(StageSceneChange, TheRefreshTimerRendersTheCurrentSceneAgain) {
    StageFixture f;
    addScenes(f);
    f.call("renderScene", {"title"});
    f.recordStageEvents();
    f.call("setRefreshInterval", {100});
    f.call("setRefreshInterval", {10});  // a timer runs already: kept
    // Thirteen frames of 1/60 s make about 216 ms, so a 100 ms timer fires twice, each time with a
    // full change, render and ready. Had the 10 ms request replaced it, many more than six events
    // would be recorded.
    f.engine.runFrames(13);                // 216 ms
    EXPECT_EQ(f.phases, (std::vector<std::string>{"change", "render", "ready", "change", "render", "ready"}));
    EXPECT_EQ(f.stage->currentScene()->child(0)->get("kind"), Value("title"));
    // Without an interval the call stops the timer. The 20 frames that follow last about 333 ms,
    // time enough for three more firings at 100 ms.
    f.call("setRefreshInterval", {});
    f.engine.runFrames(20);
    EXPECT_EQ(f.phases.size(), 6u);
}

TEST(StageSceneChange, UnrequireIsPutIntoTheFrameworkTable) {
    StageFixture f;
    const Value unrequire = orbo::orboTable(f.fw)->get("unrequire");
    ASSERT_TRUE(unrequire.isFunction());
    f.addValue("com.zarbix.test.data", [] { return Value(Table::make()); });
    // The module has to be loaded first, otherwise the isLoaded check below would hold without
    // unrequire having done anything.
    f.fw.require("com.zarbix.test.data");
    EXPECT_EQ(unrequire.asFunction()->call({"com.zarbix.test.data"}).asTable()->at(1), Value(true));
    EXPECT_FALSE(f.fw.loader().isLoaded("com.zarbix.test.data"));
    // Loading the plugin declared STAGE.
    EXPECT_TRUE(orbo::events(f.fw).ns("STAGE"));
    EXPECT_EQ(orbo::events(f.fw).record("STAGE", "orientation")->get("name"), Value("stage_event"));
}

// --- live layout -----------------------------------------------------------------------------

namespace {

// Sets up a scene and its view as modules tied to source files on disk. What the modules return is
// fixed in the lambdas here; the files' text is never run and serves only as the signal that a
// source has changed.
struct LiveFixture : StageFixture {
    LiveFixture() {
        fw.setGlobal("LAYOUT", true);
        folder = engine.dirs().temporary / "live";
        fs::create_directories(folder);
        write("scene.src", "scene 1");
        write("vThing.src", "view 1");
        fw.loader().add("com.zarbix.scene.live", [](orbo::Framework&) { return Value(Table::make({{"thing", "~vThing"}})); },
                        (folder / "scene.src").string());
        fw.loader().add("com.zarbix.scene.live.vThing",
                        [this](orbo::Framework&) {
                            // The view module returns a function, so each render gets a new
                            // rectangle rather than one that went away with the previous scene.
                            // The captured fixture must outlive the loader's use of these lambdas.
                            return orbo::op([this](Args) { return Value(ObjectRef(engine.display().newRect(0, 0, 5, 5))); });
                        },
                        (folder / "vThing.src").string());
        recordStageEvents();
    }
    // The temporary stream closes at the end of the statement, so the new text is on disk before
    // the next frame looks for changes.
    void write(const char* file, const std::string& text) { std::ofstream(folder / file, std::ios::trunc) << text; }
    size_t renders() const { return std::count(phases.begin(), phases.end(), "render"); }
    fs::path folder;
};

}  // namespace

TEST(StageLiveLayout, ChangedSourcesRenderTheSceneAgainOnTheNextFrame) {
    LiveFixture f;
    f.call("renderScene", {"live"});
    // No "stage" loop existed: the step starts at once and runs in the next frame.
    EXPECT_EQ(f.renders(), 0u);
    f.engine.step();
    EXPECT_EQ(f.renders(), 1u);
    f.engine.runFrames(10);
    EXPECT_EQ(f.renders(), 1u);  // nothing changed
    EXPECT_FALSE(f.fw.loader().isLoaded("com.zarbix.scene.live.vThing"));  // watched modules are forgotten

    // The new text is as long as the old one, so the change cannot be noticed by file size.
    f.write("vThing.src", "view 2");
    f.engine.step();
    EXPECT_EQ(f.renders(), 2u);
    f.write("scene.src", "scene 2");
    f.engine.step();
    EXPECT_EQ(f.renders(), 3u);
    f.engine.runFrames(5);
    EXPECT_EQ(f.renders(), 3u);
    // Three renders leave a single child: each one replaced the scene instead of adding to it.
    EXPECT_EQ(f.stage->currentScene()->numChildren(), 1u);

    // A monitored module counts too.
    f.write("extra.src", "a");
    f.fw.loader().add("com.zarbix.test.extra", [](orbo::Framework&) { return Value(true); }, (f.folder / "extra.src").string());
    f.call("monitor", {"test.extra"});
    // Watching a further module is no change in itself. These frames pass with its file untouched,
    // and the count stays at three until the file is rewritten.
    f.engine.runFrames(2);
    EXPECT_EQ(f.renders(), 3u);
    f.write("extra.src", "b");
    f.engine.step();
    EXPECT_EQ(f.renders(), 4u);
}

TEST(StageLiveLayout, ASecondRequestLeavesOneStepPerFrame) {
    LiveFixture f;
    f.call("renderScene", {"live"});
    f.engine.runFrames(3);
    // The count so far is the baseline, so the checks below measure only what the second request
    // and the later edit add.
    const size_t before = f.renders();
    // Forced while "stage" exists: the kill drops the old loop, the one-time subscriber starts
    // the new step in a fresh loop, and the forced render happens once.
    f.call("renderScene", {"live", true});
    f.engine.runFrames(5);
    EXPECT_EQ(f.renders(), before + 1);
    const auto* stageLoop = orbo::loop(f.fw).find("stage");
    ASSERT_TRUE(stageLoop);
    // One entry means one step per frame. A second entry would show that the old step had survived
    // beside the new one.
    EXPECT_EQ(stageLoop->entries.size(), 1u);
    // A single edit must give a single render, which also shows that the step in the fresh loop
    // still watches the sources.
    f.write("scene.src", "scene 3");
    f.engine.runFrames(3);
    EXPECT_EQ(f.renders(), before + 2);
}
