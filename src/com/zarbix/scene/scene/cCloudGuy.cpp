// com.zarbix.scene.scene.cCloudGuy: what drives the cloud creature. During a round it follows
// the knight's reported x, a fortieth of the remaining way per frame of the `game` loop, and
// throws an ad into the nearest of ten 32-point columns every 10 to 20 times its interval factor
// in milliseconds, the factor falling from 100 to 50 by one per throw. The knight touching it
// stuns it for four seconds (sad cloud, no following, no throws) and makes it drop a pow block.
// It gives the view the operations `addBody` (its sensor body, kept when it has one) and `init`
// (start for a round), and keeps `intervalFactor` and `stunned` on the view.
// Listens to GAME (init, replay, over, pause, resume), to `move` of PLAYER and to `boom` of POW.
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "com/orbo/Access.h"
#include "com/orbo/TimerExtension.h"
#include "com/orbo/content.h"
#include "com/orbo/loop.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/controller/AdField.h"
#include "com/zarbix/controller/CollisionCategories.h"
#include "com/zarbix/kit/Catalog.h"
#include "com/zarbix/kit/GameEvents.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/scene/scene/CloudGuy.h"
#include "engine/app/Engine.h"
#include "engine/app/Random.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/transition/Transitions.h"

namespace zarbix {

namespace {

using engine::ObjectRef;
using engine::TableRef;
using engine::Value;

constexpr double kBaseIntervalFactor = 100;
constexpr double kFastestIntervalFactor = 50;
constexpr double kFollowDivisor = 40;
constexpr double kStunMs = 4000;
constexpr double kGrowMs = 150;
constexpr double kPowGrowMs = 100;
constexpr double kBaddieSinkMs = 300;
constexpr int kColumns = 10;

struct CloudGuy : std::enable_shared_from_this<CloudGuy> {
    explicit CloudGuy(orbo::Framework& f) : fw(f) {}
    orbo::Framework& fw;
    std::weak_ptr<engine::DisplayObject> view;
    Value adManager, powBlock;  // the modules
    double currentX = 0, targetX = 0, followDivisor = kFollowDivisor;
    bool running = false;  // between the start of a round and its end
    engine::TimerHandle spawn, stun;
    ObjectRef pending;  // the ad being thrown, not yet dropped
    engine::TransitionHandle grow, baddieSink;
    std::vector<ObjectRef> pows;
    engine::ListenerId collision = 0;
};
using State = std::shared_ptr<CloudGuy>;
using WeakState = std::weak_ptr<CloudGuy>;

const orbo::ScreenMetrics& metrics(orbo::Framework& fw) { return orbo::screen(fw).metrics; }

// Column i (1 to 10) is centred 16 points into the i-th 32-point strip of a field centred on centerX.
double columnX(double centerX, int i) { return centerX + (i - 5.5) * kGridSquare; }

// The column nearest to x; on a tie the lower-numbered one.
int nearestColumn(double centerX, double x) {
    int best = 1;
    for (int i = 2; i <= kColumns; ++i)
        if (std::abs(columnX(centerX, i) - x) < std::abs(columnX(centerX, best) - x)) best = i;
    return best;
}

ObjectRef child(const ObjectRef& view, const char* name) { return engine::toObject(view->get(name)); }

void cancelTimer(CloudGuy& s, engine::TimerHandle& t) {
    if (t) s.fw.engine().timers().cancel(std::exchange(t, nullptr));
}

void cancelTransition(CloudGuy& s, engine::TransitionHandle& t) {
    if (t) s.fw.engine().transitions().cancel(std::exchange(t, nullptr));
}

engine::TimerHandle after(CloudGuy& s, double ms, void (*action)(CloudGuy&)) {
    const WeakState weak = s.weak_from_this();
    return s.fw.engine().timers().after(ms, [weak, action](const engine::TimerEvent&) {
        if (const State st = weak.lock()) action(*st);
    });
}

void throwAd(CloudGuy& s);

void scheduleThrow(CloudGuy& s) {
    const ObjectRef view = s.view.lock();
    if (!view) return;
    cancelTimer(s, s.spawn);
    const double factor = view->get("intervalFactor").asNumber(kBaseIntervalFactor);
    const double ms = static_cast<double>(s.fw.engine().random().range(10, 20)) * factor;
    s.spawn = after(s, ms, throwAd);
}

void showMood(const ObjectRef& view, bool stunned) {
    view->set("stunned", stunned);
    for (const char* name : {"baddie", "happyCloud"})
        if (const ObjectRef o = child(view, name)) o->setVisible(!stunned);
    if (const ObjectRef sad = child(view, "sadCloud")) sad->setVisible(stunned);
}

void recover(CloudGuy& s) {
    const ObjectRef view = s.view.lock();
    if (!view) return;
    s.stun = nullptr;
    showMood(view, false);
    scheduleThrow(s);
}

void thrown(CloudGuy& s, const ObjectRef& ad) {
    orbo::callField(Value(ad), "drop", {Value(ad)});
    if (s.pending == ad) s.pending = nullptr;
    s.grow = nullptr;
    const ObjectRef view = s.view.lock();
    const ObjectRef baddie = view ? child(view, "baddie") : nullptr;
    if (!baddie) return;
    engine::TransitionDef sink;
    sink.targets = {{"y", baddie->get("downPosition").asNumber()}};
    sink.time = kBaddieSinkMs;
    s.baddieSink = s.fw.engine().transitions().to(baddie, std::move(sink));
}

void throwAd(CloudGuy& s) {
    s.spawn = nullptr;
    const ObjectRef view = s.view.lock();
    if (!view || !view->isLive() || !s.running) return;
    const ObjectRef ad = engine::toObject(orbo::callField(s.adManager, "createAd", {s.adManager}));
    if (const ObjectRef baddie = child(view, "baddie")) {
        cancelTransition(s, s.baddieSink);
        baddie->setY(baddie->get("upPosition").asNumber());
    }
    const double centerX = metrics(s.fw).centerX;
    const int column = nearestColumn(centerX, s.currentX);
    double x = columnX(centerX, column);
    if (ad->get("xSpaces").asNumber() == 2) x += column <= kColumns / 2 ? kGridSquare / 2 : -kGridSquare / 2;
    const double y = view->y();
    s.pending = ad;
    kit::playEffect(s.fw, catalog::Sfx::adLaunch);

    ad->setPosition(x, y);
    ad->setXScale(0.2);
    ad->setYScale(0.2);
    engine::TransitionDef grow;
    grow.targets = {{"xScale", 1}, {"yScale", 1}, {"y", y - 10}};
    grow.time = kGrowMs;
    const WeakState weak = s.weak_from_this();
    grow.onComplete = [weak](const ObjectRef& o) {
        if (const State st = weak.lock()) thrown(*st, o);
    };
    s.grow = s.fw.engine().transitions().to(ad, std::move(grow));

    const double factor = view->get("intervalFactor").asNumber(kBaseIntervalFactor);
    if (factor > kFastestIntervalFactor) view->set("intervalFactor", Value(factor - 1));
    scheduleThrow(s);
}

void dropPowBlock(CloudGuy& s) {
    const ObjectRef view = s.view.lock();
    if (!view || !view->isLive() || !s.fw.engine().physics().isStarted()) return;
    const ObjectRef block = engine::toObject(orbo::callField(s.powBlock, "new", {s.powBlock}));
    const double full = block->yScale();
    block->setPosition(view->x(), view->y());
    block->setXScale(0.2 * full);
    block->setYScale(0.2 * full);
    engine::TransitionDef grow;
    grow.targets = {{"xScale", full}, {"yScale", full}};
    grow.time = kPowGrowMs;
    grow.onComplete = [](const ObjectRef& o) { orbo::callField(Value(o), "drop", {Value(o)}); };
    s.fw.engine().transitions().to(block, std::move(grow));
    s.pows.push_back(block);
}

void stunned(CloudGuy& s) {
    const ObjectRef view = s.view.lock();
    if (!view || view->get("stunned").truthy()) return;
    showMood(view, true);
    cancelTimer(s, s.spawn);
    cancelTransition(s, s.grow);
    if (const ObjectRef ad = std::exchange(s.pending, nullptr))
        orbo::callField(s.adManager, "removeAd", {s.adManager, Value(ad)});
    const WeakState weak = s.weak_from_this();
    orbo::defer(s.fw, [weak] {
        if (const State st = weak.lock()) dropPowBlock(*st);
    });
    s.stun = after(s, kStunMs, recover);
}

void stopListening(CloudGuy& s) {
    if (s.collision) s.fw.engine().physics().removeListener(std::exchange(s.collision, 0));
}

// Pow blocks of an earlier round lie on the field without a body once the world was stopped;
// a new round, after a replay or from the title screen, starts without them.
void clearPowBlocks(CloudGuy& s) {
    for (const ObjectRef& block : std::exchange(s.pows, {})) orbo::callField(Value(block), "clean", {Value(block)});
}

void startRound(CloudGuy& s) {
    const ObjectRef view = s.view.lock();
    if (!view) return;
    clearPowBlocks(s);
    cancelTimer(s, s.spawn);
    cancelTimer(s, s.stun);
    cancelTransition(s, s.grow);
    s.pending = nullptr;
    s.followDivisor = kFollowDivisor;
    view->set("intervalFactor", Value(kBaseIntervalFactor));
    view->setY(metrics(s.fw).screenTop + view->contentHeight() / 2 + 50);
    s.currentX = view->x();
    s.targetX = metrics(s.fw).centerX;
    s.running = true;
    recover(s);
    stopListening(s);
    const WeakState weak = s.weak_from_this();
    s.collision = s.fw.engine().physics().addCollisionListener(view, [weak](const engine::CollisionEvent& e) {
        if (e.phase != engine::CollisionPhase::Began) return;
        if (const State st = weak.lock()) stunned(*st);
    });
}

void replay(CloudGuy& s) {
    if (const ObjectRef view = s.view.lock()) view->setX(metrics(s.fw).centerX);
    startRound(s);
}

void roundOver(CloudGuy& s) {
    s.running = false;
    stopListening(s);
    cancelTimer(s, s.spawn);
    cancelTimer(s, s.stun);
    cancelTransition(s, s.grow);
}

void follow(CloudGuy& s) {
    const ObjectRef view = s.view.lock();
    if (!s.running || !view || view->get("stunned").truthy()) return;
    const double dx = (s.targetX - s.currentX) / s.followDivisor;
    view->setX(view->x() + dx);
    s.currentX += dx;
}

}  // namespace

void scene::giveCloudGuyBody(orbo::Framework& fw, const ObjectRef& view) {
    engine::PhysicsWorld& physics = fw.engine().physics();
    if (!view || physics.bodyOf(*view)) return;
    const double w = view->contentWidth(), h = view->contentHeight();
    engine::BodyDefinition def;
    def.type = engine::BodyType::Kinematic;
    def.isSensor = true;
    engine::FixtureDefinition box = engine::FixtureDefinition::rect(-0.35 * w, -0.3 * h - 8, 0.35 * w, 0.3 * h);
    box.filter.categoryBits = collision::kCloudGuy;
    box.filter.maskBits = collision::kKnight;
    box.isSensor = true;
    def.fixtures.push_back(box);
    physics.addBody(view, def);
}

namespace {

// Timers and transitions hold the state weakly; the view's operations, the event handlers and
// the loop entry hold it, so it lives as long as the framework.
template <class Ns>
void subscribe(orbo::Framework& fw, const State& s, void (*onEvent)(CloudGuy&, const ev::Received<Ns>&)) {
    ev::subscribe<Ns>(fw, [s, onEvent](const ev::Received<Ns>& e) { onEvent(*s, e); },
                      "cCloudGuy: " + std::string(Ns::name));
}

void onGame(CloudGuy& s, const ev::Received<ev::Game>& e) {
    if (e.phase == ev::Game::init) {
        startRound(s);
    } else if (e.phase == ev::Game::replay) {
        replay(s);
    } else if (e.phase == ev::Game::over) {
        roundOver(s);
    } else if (e.phase == ev::Game::pause || e.phase == ev::Game::resume) {
        engine::Timers& timers = s.fw.engine().timers();
        for (const engine::TimerHandle& t : {s.spawn, s.stun})
            if (t) e.phase == ev::Game::pause ? timers.pause(t) : timers.resume(t);
    }
}

void onPlayer(CloudGuy& s, const ev::Received<ev::Player>& e) {
    if (const auto move = e.as<ev::PlayerMove>()) s.targetX = move->x;
}

void onPow(CloudGuy& s, const ev::Received<ev::Pow>& e) {
    const auto boom = e.as<ev::PowBoom>();
    if (!boom) return;
    const ObjectRef block = engine::toObject(boom->target);
    std::erase_if(s.pows, [&](const ObjectRef& o) { return o == block; });
}

Value attach(orbo::Framework& fw, const Value& viewValue) {
    ObjectRef view = engine::toObject(viewValue);
    if (!view && viewValue.isTable()) view = engine::toObject(viewValue.asTable()->index(Value("view")));
    if (!view) throw orbo::Error("cCloudGuy: expects the cloud creature's view, got " + viewValue.toText());

    auto s = std::make_shared<CloudGuy>(fw);
    s->view = view;
    s->adManager = fw.require("com.zarbix.controller.AdManager");
    s->powBlock = fw.require("com.zarbix.controller.PowBlock");

    view->set("addBody", orbo::op([s](engine::Args) { scene::giveCloudGuyBody(s->fw, s->view.lock()); return Value(); }, "cloudGuy.addBody"));
    view->set("init", orbo::op([s](engine::Args) { startRound(*s); return Value(); }, "cloudGuy.init"));
    view->set("intervalFactor", Value(kBaseIntervalFactor));
    view->set("stunned", false);
    view->setX(metrics(fw).screenLeft - 100);

    subscribe<ev::Game>(fw, s, onGame);
    subscribe<ev::Player>(fw, s, onPlayer);
    subscribe<ev::Pow>(fw, s, onPow);
    orbo::loop(fw).start(orbo::op([s](engine::Args) { follow(*s); return Value(); }, "cloudGuy.follow"), "game");
    return {};
}

}  // namespace

engine::Value modules::zarbix_scene_scene_cCloudGuy(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op([f](engine::Args a) { return attach(*f, engine::arg(a, 0)); }, "cCloudGuy");
}

}  // namespace zarbix
