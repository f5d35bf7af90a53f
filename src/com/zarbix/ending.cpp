// com.zarbix.ending: the ending, rendered over the title screen. The module yields its scene
// description; the first STAGE `render` after it loads plays the fixed 27-second sequence (the
// princess joins the knight on his cloud, they kiss, the cloud rises away, a last ad slams down on
// the cloud creature while the credits roll, a heart wipe closes) and then sends NAVIGATION
// `title`. Stage forgets the module after each render, so every render plays it afresh.
#include "com/orbo/Access.h"
#include "com/orbo/Atlas.h"
#include "com/orbo/AudioExtension.h"
#include "com/orbo/DisplayMethods.h"
#include "com/orbo/TransitionExtension.h"
#include "com/orbo/content.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/ending/EndingParts.h"
#include "com/zarbix/ending/EndingSheet.h"
#include "com/zarbix/kit/Catalog.h"
#include "com/zarbix/kit/GameEvents.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/scene/scene/ScreenShake.h"
#include "engine/transition/Easing.h"

namespace zarbix {

namespace {

using engine::Args;
using engine::ObjectRef;
using engine::Table;
using engine::TableRef;
using engine::Value;

constexpr const char* kTune = "music/sunday_im_in_love.mp3";

struct EndingRun {
    orbo::Framework* fw = nullptr;
    Value sheet;                  // the ending's own sprite sheet
    Value handler;                // the STAGE subscription
    TableRef collection;          // the ending's render
    Value group;                  // its scene root
    bool started = false;

    ObjectRef entry(const char* name) const { return engine::toObject(collection->get(name)); }
    ending::CloudParts& cloudParts() const { return *kit::partsOf<ending::CloudParts>(collection->get("cloud"), "the ending"); }
    ending::AdParts& adParts() const { return *kit::partsOf<ending::AdParts>(collection->get("ad"), "the ending"); }
    const orbo::ScreenMetrics& screen() const { return orbo::screen(*fw).metrics; }

    // A transition's completion that runs `step` on this run while the run lasts.
    static std::function<void(const ObjectRef&)> then(const std::shared_ptr<EndingRun>& run, void (EndingRun::*step)()) {
        std::weak_ptr<EndingRun> weak = run;
        return [weak, step](const ObjectRef&) {
            if (auto r = weak.lock()) ((*r).*step)();
        };
    }

    void start(const std::shared_ptr<EndingRun>& self) {
        orbo::audioExtension(*fw).crossfadeBackground(Value(kTune));
        orbo::requestStageFocus(*fw, Value());
        princessRunsIn(self);
        const ObjectRef cloud = entry("cloud");
        orbo::transitionTo(*fw, cloud, {.x = screen().centerX,
                                        .y = screen().screenTop - cloud->contentHeight(),
                                        .time = 4500,
                                        .delay = 4000,
                                        .transition = engine::easingByName("inOutQuad"),
                                        .onComplete = then(self, &EndingRun::cloudAway)});
        selfRef = self;
    }

    void princessRunsIn(const std::shared_ptr<EndingRun>& self) {
        const double cx = screen().centerX;
        const double cloudBottom = entry("cloud")->y();
        std::weak_ptr<EndingRun> weak = self;
        std::vector<orbo::TransitionDef> steps;
        steps.push_back({.x = cx - 80, .time = 800, .delay = 1000, .transition = engine::easingByName("inOutQuad")});
        steps.push_back({.x = cx - 35, .y = cloudBottom - 80, .time = 200});
        steps.push_back({.y = cloudBottom - 57, .time = 100, .onComplete = [weak](const ObjectRef&) {
                             if (auto run = weak.lock())
                                 kit::after(*run->fw, 200, [weak] {
                                     if (auto r = weak.lock()) r->kiss();
                                 });
                         }});
        orbo::timeline(*fw, entry("princess"), std::move(steps));
    }

    void kiss() {
        entry("princess")->setVisible(false);
        ending::CloudParts& cloud = cloudParts();
        cloud.playerIdle->pause();
        cloud.playerIdle->setVisible(false);
        for (const engine::SpriteRef& shown : {cloud.playerKissing, cloud.princess, cloud.hearts}) {
            shown->setVisible(true);
            shown->play();
        }
        cloud.happyCloud->setVisible(true);
        cloud.sadCloud->setVisible(false);
    }

    void cloudAway() {
        const auto self = selfRef.lock();
        if (!self) return;
        const ObjectRef ad = entry("ad");
        ad->setX(entry("cloudGuy")->x());
        kit::playEffect(*fw, catalog::Sfx::adLaunch);
        orbo::transitionTo(*fw, ad, {.y = screen().screenBottom - 120, .time = 200, .onComplete = then(self, &EndingRun::adLands)});
        orbo::transitionTo(*fw, entry("cloud"), {.y = screen().centerY - 100,
                                                 .xScale = 0.05,
                                                 .yScale = 0.05,
                                                 .alpha = 0.5,
                                                 .time = 16000,
                                                 .onComplete = then(self, &EndingRun::heartWipe)});
    }

    void adLands() {
        const ending::AdParts& ad = adParts();
        for (const engine::SpriteRef& shown : {ad.leftDust, ad.rightDust, ad.sprite}) {
            shown->setVisible(true);
            shown->play();
        }
        kit::playEffect(*fw, catalog::Sfx::adLand);
        // The scene underneath is Stage's; it has no typed reach from the game.
        const Value underneath = orbo::callField(fw->global("Stage"), "getCurrentScene", {});
        if (!underneath.isNil()) scene::shake(*fw, underneath, 5);
        const ObjectRef credits = entry("credits");
        orbo::transitionTo(*fw, credits, {.y = screen().screenTop - 2 * credits->contentHeight(), .time = 20000});
    }

    void heartWipe() {
        const auto self = selfRef.lock();
        if (!self) return;
        const ObjectRef heart = entry("heart");
        heart->setXScale(0.01);
        heart->setYScale(0.01);
        heart->setAlpha(1);
        entry("cloud")->setVisible(false);
        orbo::transitionTo(*fw, heart, {.xScale = 1,
                                        .yScale = 1,
                                        .time = 2400,
                                        .transition = engine::easingByName("inQuad"),
                                        .onComplete = then(self, &EndingRun::finish)});
    }

    void finish() {
        finished = true;
        if (auto handle = orbo::atlasHandle(sheet)) handle->clean();
        ev::unsubscribe<ev::Stage>(*fw, handler);
        handler = Value();
        ev::send<ev::Navigation>(*fw, ev::Navigation::title);
        orbo::setField(group, "allowTouch", false);  // the scene root's own field, which Stage reads
        // The decorated fade (removed at its end) has no typed form.
        orbo::callField(group, "fadeOut", {group, 100, true});
    }

    // A newer ending takes over: this one stops listening, its callbacks find no run any more
    // (they hold it weakly) and its objects leave the screen at once.
    void stop() {
        if (!handler.isNil()) ev::unsubscribe<ev::Stage>(*fw, handler);
        handler = Value();
        if (!finished && !group.isNil()) kit::remove(*fw, group);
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
    run->handler = ev::subscribe<ev::Stage>(
        fw,
        [weak](const ev::Received<ev::Stage>& e) {
            const auto run = weak.lock();
            const auto render = e.as<ev::StageRender>();
            if (!run || !render || run->started) return;
            run->started = true;
            run->collection = render->collection.asTable();
            run->group = run->collection->get("stage");
            run->start(run);
        },
        "ending: STAGE");

    auto heart = Table::make({{"path", "img/heartWipe.png"},
                              {"width", 1280},
                              {"height", 1280},
                              {"x", orbo::screen(fw).metrics.centerX},
                              {"y", orbo::screen(fw).metrics.centerY},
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
