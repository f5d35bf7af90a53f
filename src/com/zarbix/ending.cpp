// com.zarbix.ending: the ending, rendered over the title screen. The module yields its scene
// description; the first STAGE `render` after it loads plays the fixed 27-second sequence (the
// princess joins the knight on his cloud, they kiss, the cloud rises away, a last ad slams down on
// the cloud creature while the credits roll, a heart wipe closes) and then sends NAVIGATION
// `title`. Stage forgets the module after each render, so every render plays it afresh.
#include "com/orbo/Atlas.h"
#include "com/orbo/AudioExtension.h"
#include "com/orbo/DisplayMethods.h"
#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/ending/EndingSheet.h"
#include "com/zarbix/scene/scene/SceneAccess.h"
#include "com/zarbix/scene/scene/ScreenShake.h"

namespace zarbix {

namespace {

using engine::Args;
using engine::Table;
using engine::TableRef;
using engine::Value;
using orbo::getField;
using orbo::setField;

constexpr const char* kTune = "music/sunday_im_in_love.mp3";

struct EndingRun {
    orbo::Framework* fw = nullptr;
    Value sheet;                  // the ending's own sprite sheet
    Value handler;                // the STAGE subscription
    Value collection, group;      // the ending's render
    bool started = false;

    Value entry(const char* name) { return getField(collection, name); }
    double metric(const char* name) { return scene::metric(*fw, name); }
    Value easing(const char* name) { return getField(fw->global("easing"), name); }
    void to(const Value& obj, TableRef params) { scene::callGlobal(*fw, "transition", "to", {obj, Value(params)}); }
    void sfx(const char* key) { orbo::audioExtension(*fw).sfx(getField(fw->global("SFX"), key)); }
    static void show(const Value& o, bool visible) { setField(o, "isVisible", visible); }

    // An operation that runs `step` on this run while the run lasts.
    static Value then(const std::shared_ptr<EndingRun>& run, void (EndingRun::*step)()) {
        std::weak_ptr<EndingRun> weak = run;
        return orbo::op([weak, step](Args) {
            if (auto r = weak.lock()) ((*r).*step)();
            return Value();
        });
    }

    void start(const std::shared_ptr<EndingRun>& self) {
        orbo::audioExtension(*fw).crossfadeBackground(Value(kTune));
        orbo::requestStageFocus(*fw, Value());
        princessRunsIn(self);
        const Value cloud = entry("cloud");
        to(cloud, Table::make({{"delay", 4000},
                               {"time", 4500},
                               {"x", metric("centerX")},
                               {"y", metric("screenTop") - getField(cloud, "contentHeight").asNumber(0)},
                               {"transition", easing("inOutQuad")},
                               {"onComplete", then(self, &EndingRun::cloudAway)}}));
        selfRef = self;
    }

    void princessRunsIn(const std::shared_ptr<EndingRun>& self) {
        const double cx = metric("centerX");
        const double cloudBottom = getField(entry("cloud"), "y").asNumber(0);
        auto steps = Table::make();
        steps->append(Value(Table::make({{"delay", 1000}, {"time", 800}, {"x", cx - 80}, {"transition", easing("inOutQuad")}})));
        steps->append(Value(Table::make({{"time", 200}, {"x", cx - 35}, {"y", cloudBottom - 80}})));
        std::weak_ptr<EndingRun> weak = self;
        steps->append(Value(Table::make({{"time", 100},
                                         {"y", cloudBottom - 57},
                                         {"onComplete", orbo::op([weak](Args) {
                                              if (auto run = weak.lock())
                                                  scene::after(*run->fw, 200, [weak] {
                                                      if (auto r = weak.lock()) r->kiss();
                                                  });
                                              return Value();
                                          })}})));
        scene::callGlobal(*fw, "transition", "timeline", {entry("princess"), Value(steps)});
    }

    void kiss() {
        const Value cloud = entry("cloud");
        show(entry("princess"), false);
        const Value idle = getField(cloud, "playerIdle");
        scene::method(idle, "pause");
        show(idle, false);
        for (const char* name : {"playerKissing", "princess", "hearts"}) {
            const Value o = getField(cloud, name);
            show(o, true);
            scene::method(o, "play");
        }
        show(getField(cloud, "happyCloud"), true);
        show(getField(cloud, "sadCloud"), false);
    }

    void cloudAway() {
        const auto self = selfRef.lock();
        if (!self) return;
        const Value ad = entry("ad");
        setField(ad, "x", getField(entry("cloudGuy"), "x"));
        sfx("adLaunch");
        to(ad, Table::make({{"time", 200}, {"y", metric("screenBottom") - 120}, {"onComplete", then(self, &EndingRun::adLands)}}));
        to(entry("cloud"), Table::make({{"time", 16000},
                                        {"alpha", 0.5},
                                        {"y", metric("centerY") - 100},
                                        {"xScale", 0.05},
                                        {"yScale", 0.05},
                                        {"onComplete", then(self, &EndingRun::heartWipe)}}));
    }

    void adLands() {
        const Value ad = entry("ad");
        for (const char* name : {"leftDust", "rightDust", "sprite"}) {
            const Value o = getField(ad, name);
            show(o, true);
            scene::method(o, "play");
        }
        sfx("adLand");
        const Value underneath = scene::callGlobal(*fw, "Stage", "getCurrentScene", {});
        if (!underneath.isNil()) scene::shake(*fw, underneath, 5);
        const Value credits = entry("credits");
        to(credits, Table::make({{"time", 20000},
                                 {"y", metric("screenTop") - 2 * getField(credits, "contentHeight").asNumber(0)}}));
    }

    void heartWipe() {
        const auto self = selfRef.lock();
        if (!self) return;
        const Value heart = entry("heart");
        setField(heart, "xScale", 0.01);
        setField(heart, "yScale", 0.01);
        setField(heart, "alpha", 1);
        show(entry("cloud"), false);
        to(heart, Table::make({{"time", 2400},
                               {"xScale", 1},
                               {"yScale", 1},
                               {"transition", easing("inQuad")},
                               {"onComplete", then(self, &EndingRun::finish)}}));
    }

    void finish() {
        finished = true;
        if (auto handle = orbo::atlasHandle(sheet)) handle->clean();
        orbo::dispatcher(*fw).unsubscribe(Value(orbo::events(*fw).ns("STAGE")), handler);
        handler = Value();
        orbo::dispatcher(*fw).send(orbo::events(*fw).record("NAVIGATION", "title"));
        setField(group, "allowTouch", false);
        scene::method(group, "fadeOut", {100, true});  // removed at the end of the fade
    }

    // A newer ending takes over: this one stops listening, its callbacks find no run any more
    // (they hold it weakly) and its objects leave the screen at once.
    void stop() {
        if (!handler.isNil()) orbo::dispatcher(*fw).unsubscribe(Value(orbo::events(*fw).ns("STAGE")), handler);
        handler = Value();
        if (!finished && !group.isNil()) scene::callGlobal(*fw, "display", "remove", {group});
        group = Value();
    }

    std::weak_ptr<EndingRun> selfRef;
    bool finished = false;  // handed back: its group fades out and goes by itself
};

// The framework keeps the latest run; everything else reaches it weakly. Only one ending plays at
// a time: loading the module again stops and removes the run before it.
struct EndingRuns {
    std::shared_ptr<EndingRun> current;
};

}  // namespace

engine::Value modules::zarbix_ending(orbo::Framework& fw) {
    auto run = std::make_shared<EndingRun>();
    run->fw = &fw;
    run->sheet = ending::endingSheet(fw);
    EndingRuns* runs = fw.find<EndingRuns>();
    if (!runs) runs = &fw.emplace<EndingRuns>();
    if (runs->current) runs->current->stop();
    runs->current = run;
    std::weak_ptr<EndingRun> weak = run;
    run->handler = orbo::handler(
        [weak](const TableRef& record) {
            const auto run = weak.lock();
            if (!run || record->get("phase") != "render" || run->started) return;
            run->started = true;
            run->collection = record->get("collection");
            run->group = getField(run->collection, "stage");
            run->start(run);
        },
        "ending: STAGE");
    orbo::dispatcher(fw).subscribe(Value(orbo::events(fw).ns("STAGE")), run->handler);

    auto heart = Table::make({{"path", "img/heartWipe.png"},
                              {"width", 1280},
                              {"height", 1280},
                              {"x", scene::metric(fw, "centerX")},
                              {"y", scene::metric(fw, "centerY")},
                              {"z", 10},
                              {"alpha", 0}});
    return Value(Table::make({{"heart", heart},
                              {"princess", "ending.vPrincess"},
                              {"cloud", "ending.vCloud"},
                              {"cloudGuy", "ending.vCloudGuy"},
                              {"ad", "ending.vAd"},
                              {"credits", "ending.vCredits"}}));
}

}  // namespace zarbix
