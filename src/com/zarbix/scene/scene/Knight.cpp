/*
 * Drives the knight's body, pictures, steering and death on top of his display group. attach
 * builds the body and stores the controller on the group; init resets him, applies the store items
 * he owns, subscribes the listeners and starts the frame step after a delay. Buttons, keys and
 * contacts change shared state such as direction_ and grounded_, and frameStep turns that state
 * into force, picture and crush checks. The dangers end in flatten, which announces the end of the
 * game a moment later. destroy stops the listeners and timers before it removes the group.
 */
#include "com/zarbix/scene/scene/Knight.h"

#include <algorithm>
#include <cmath>

#include "com/orbo/Access.h"
#include "com/orbo/DisplayDefs.h"
#include "com/orbo/DisplayExtension.h"
#include "com/orbo/TransitionExtension.h"
#include "com/orbo/content.h"
#include "com/orbo/data.h"
#include "com/orbo/loop.h"
#include "com/orbo/platform.h"
#include "com/zarbix/controller/CollisionCategories.h"
#include "com/zarbix/kit/Catalog.h"
#include "com/zarbix/kit/Kinds.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/kit/Save.h"
#include "engine/app/Engine.h"
#include "engine/app/Random.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/display/Group.h"
#include "engine/display/Sprite.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"

namespace zarbix::scene {

namespace {

using engine::Args;
using engine::ObjectRef;
using engine::Table;
using engine::TableRef;
using engine::Value;

// Both reaches are horizontal distances from centre to centre, compared in collision with the
// width the other object gives in xSpaces.
constexpr double kReachOneSquare = 24;    // 0.75 grid squares: an ad one square wide is within reach
constexpr double kReachTwoSquares = 44.8;  // 1.4 grid squares: an ad two squares wide is within reach
// Shorter than kCrushDistance, so whatever the downward ray hits already lies within the crush
// distance.
constexpr double kCrushRayDown = 14;      // half a grid square minus 2
constexpr double kCrushDistance = 16;     // half a grid square

// Gives null for a value that is no display object, and also for a display object that is no
// sprite.
std::shared_ptr<engine::Sprite> spriteOf(const Value& v) {
    return std::dynamic_pointer_cast<engine::Sprite>(engine::toObject(v));
}

using kind::kAd;
using kind::kCoin;
using kind::kGround;
using kind::kPow;

// The scene's ground, as the current scene's collection names it.
ObjectRef sceneGround(orbo::Framework& fw) {
    // The knight can be attached only while the current scene already lists its ground in its
    // collection; otherwise this throws.
    const orbo::stage::SceneRootRef scene = kit::stage(fw).currentScene();
    const Value collection = scene ? scene->get("collection") : Value();
    ObjectRef o = collection.isTable() ? engine::toObject(collection.asTable()->index(Value("ground"))) : nullptr;
    if (!o) throw orbo::Error("cPlayer: the current scene has no `ground` entry for the knight to stand on");
    return o;
}

}  // namespace

Knight::Knight(orbo::Framework& fw, ObjectRef knight) : fw_(fw), knight_(knight) {}

Knight::~Knight() = default;

// Sets up in a fixed order: giveBody needs halfWidth_, so the idle picture is measured first. The
// listeners and the frame loop wait for init.
std::shared_ptr<Knight> Knight::attach(orbo::Framework& fw, const Value& view) {
    ObjectRef o = engine::toObject(view);
    if (!o) throw orbo::Error(std::string("cPlayer: expects the knight's group, got a ") + view.typeName());
    std::shared_ptr<Knight> k(new Knight(fw, o));
    const ObjectRef ground = sceneGround(fw);
    // The ground's y is taken as its centre: with y 460 and height 40 its top is at 440. sinkTest
    // measures against this value, which is not updated if the ground moves later.
    k->groundTop_ = ground->y() - ground->contentHeight() / 2;
    k->startY_ = orbo::screen(fw).metrics.screenBottom - 135;
    // The body is 5 points narrower than the idle picture on each side: a picture 40 wide gives a
    // half width of 15. Without an idle picture the preset half width stays.
    if (ObjectRef idle = engine::toObject(k->field("idleSprite"))) k->halfWidth_ = idle->contentWidth() / 2 - 5;
    k->giveBody();
    std::weak_ptr<Knight> weak = k;
    // The controller owns this operation, so a strong capture would keep the controller alive for
    // ever. The same value is used later to find and stop the entry in the loop.
    k->loopEntry_ = orbo::op(
        [weak](Args) {
            if (auto self = weak.lock()) self->frameStep();
            return Value();
        },
        "knight frame step");
    // Kept on the group's field table, where no reader by name sees it; the controller holds the
    // group only weakly, so the two do not keep each other.
    kit::keepParts(o, k);
    return k;
}

// Gives null for a null object and for one that carries no knight controller.
std::shared_ptr<Knight> Knight::of(const ObjectRef& knight) { return knight ? knight->fieldsRef()->native<Knight>() : nullptr; }

engine::SpriteRef Knight::sprite() const { return spriteOf(field("sprite")); }
engine::SpriteRef Knight::idleSprite() const { return spriteOf(field("idleSprite")); }
engine::SpriteRef Knight::walkSprite() const { return spriteOf(field("walkSprite")); }

Value Knight::field(const char* name) const {
    ObjectRef o = object();
    return o ? o->get(name) : Value();
}

std::shared_ptr<engine::Body> Knight::body() const {
    ObjectRef o = object();
    // Null when the group is gone or has no body, so callers test the result before use.
    return o ? fw_.engine().physics().bodyOf(*o) : nullptr;
}

// The callback is dropped when the controller has gone by then, and the controller is held while
// fn runs. The caller must keep the handle if the timer is to be cancelled by cancelTimers.
engine::TimerHandle Knight::after(double ms, std::function<void(Knight&)> fn) {
    std::weak_ptr<Knight> weak = weak_from_this();
    return fw_.engine().timers().after(ms, [weak, fn = std::move(fn)](const engine::TimerEvent&) {
        if (auto self = weak.lock()) fn(*self);
    });
}

void Knight::giveBody() {
    using namespace zarbix::collision;
    // The crown is read when the body is built; a later change of the field does not reshape this
    // body.
    const bool crown = field("wearingCrown").truthy();
    const double w = halfWidth_, h = kHalfHeight;
    // Builds a box centred on the knight's x. Positions grow downwards, so top is the smaller
    // number.
    auto fixture = [](double top, double bottom, double w, double density, double friction, std::uint16_t mask) {
        engine::FixtureDefinition f = engine::FixtureDefinition::rect(-w, top, w, bottom);
        f.density = density;
        f.friction = friction;
        f.bounce = 0;
        f.filter.categoryBits = kKnight;
        f.filter.maskBits = mask;
        return f;
    };
    engine::BodyDefinition d;
    d.type = engine::BodyType::Dynamic;
    // He stays upright, which lets the frame step measure straight up and down from his centre.
    d.fixedRotation = true;
    d.linearDamping = 1.5;
    d.bullet = true;
    // The order of the two fixtures is fixed: collision tells body from feet by element number, 1
    // for the body and 2 for the feet.
    d.fixtures = {
        // 1: his body, which meets everything on the field.
        crown ? fixture(-h + 10, h - 3, w, 0.012, 0.15, kAds | kBounds | kCoins | kCloudGuy)
              : fixture(-h + 5, h - 8, w, 0.012, 0.15, kAds | kBounds | kCoins | kCloudGuy),
        // 2: his feet, which never touch the cloud creature.
        crown ? fixture(h - 2, h, w, 0.018, 0.07, kAds | kBounds | kCoins)
              : fixture(h - 7, h - 5, w, 0.018, 0.07, kAds | kBounds | kCoins),
    };
    fw_.engine().physics().addBody(object(), d);
}

// --- life cycle ------------------------------------------------------------------------------

void Knight::init() {
    cancelTimers();  // a second start begins afresh
    reset();
    doubleJumpOwned_ = save::owns(fw_, catalog::kDoubleJump);
    jumpImpulse_ = kJumpImpulse;
    moveForce_ = kMoveForce;
    candyTrail_ = false;
    if (save::owns(fw_, catalog::kUnlimitedCandies) || save::owns(fw_, catalog::kCandy)) {
        // The flag is cleared in both cases, so a single candy held next to unlimited candies is
        // used up as well.
        save::setOwned(fw_, catalog::kCandy, false);  // a single candy lasts one start; unlimited candies stay
        jumpImpulse_ = kCandyJumpImpulse;
        moveForce_ = kCandyMoveForce;
        candyTrail_ = true;
    }
    if (save::owns(fw_, catalog::kBubble)) {
        if (auto bubble = spriteOf(field("bubble"))) {
            // Opacity goes back to full, so a bubble that took one or two hits in the last start
            // begins whole again while its flag is still owned.
            bubble->setAlpha(1);
            bubble->setVisible(true);
            bubble->play();
        }
    }
    // listen begins with stopListening, which also takes the frame step out of the loop. A second
    // init therefore does not leave him subscribed or stepped twice.
    listen();
    // A trail group from an earlier start is used again rather than made twice.
    if (candyTrail_ && !trail_) {
        trail_ = orbo::newGroup(fw_, orbo::GroupDef{});
        // Behind the knight, in the same coordinates.
        ObjectRef o = object();
        if (auto parent = o ? o->parent() : nullptr) parent->insertAt(0, trail_);
    }
    // Until this timer fires no frame step runs, so he does not steer, change picture or get
    // crush-tested. The callback is given the live controller and needs no capture.
    startTimer_ = after(kStartDelayMs, [](Knight& k) { orbo::loop(k.fw_).start(k.loopEntry_, "game"); });
}

void Knight::reset() {
    ObjectRef o = object();
    if (!o) return;
    o->setPosition(orbo::screen(fw_).metrics.centerX, startY_);
    o->setVisible(true);
    // Undoes what flatten did to the body, which was switched off and made a sensor.
    if (auto b = body()) {
        b->setLinearVelocity(0, 0);
        b->setActive(true);
        b->setSensor(false);
    }
    // Still and grounded from the first moment, so a jump is accepted before the first contact has
    // been reported.
    previousVy_ = vy_ = vx_ = 0;
    grounded_ = true;
    direction_ = 0;
    alive_ = true;
}

void Knight::destroy() {
    // Callbacks are ended first, so none of them acts on a group that is being taken away. The
    // trail is a sibling of the knight, not a child, and has to be removed separately.
    stopListening();
    cancelTimers();
    if (trail_) kit::remove(fw_, Value(trail_));
    trail_.reset();
    if (ObjectRef o = object()) kit::remove(fw_, Value(o));
}

void Knight::listen() {
    // Clears earlier subscriptions first, so calling this again replaces them instead of doubling
    // them.
    stopListening();
    ObjectRef o = object();
    if (!o) return;
    std::weak_ptr<Knight> weak = weak_from_this();
    engine::PhysicsWorld& world = fw_.engine().physics();
    preCollisionListener_ = world.addPreCollisionListener(o, [weak](const engine::PreCollisionEvent& e) {
        if (auto self = weak.lock()) self->preCollision(e);
    });
    collisionListener_ = world.addCollisionListener(o, [weak](const engine::CollisionEvent& e) {
        if (auto self = weak.lock()) self->collision(e);
    });
    controlsSubscriber_ = ev::subscribe<ev::Controls>(
        fw_,
        [weak](const ev::Received<ev::Controls>& e) {
            // Other events of the Controls family give no press here and are ignored.
            const auto press = e.as<ev::ControlsButton>();
            if (auto self = weak.lock(); self && press) self->onButton(*press);
        },
        "knight controls");
    // The keyboard steers him on the simulator alone; elsewhere just the control buttons do.
    if (orbo::platform(fw_).simulator)
        keyListener_ = fw_.engine().input().addKeyListener([weak](const engine::KeyEvent& e) {
            if (auto self = weak.lock()) self->onKey(e.down, e.keyName, e.nativeKeyCode);
            return false;
        });
}

// Each handle is swapped for its empty value as it is released, so a second call finds nothing
// left to remove.
void Knight::stopListening() {
    engine::PhysicsWorld& world = fw_.engine().physics();
    if (preCollisionListener_) world.removeListener(std::exchange(preCollisionListener_, 0));
    if (collisionListener_) world.removeListener(std::exchange(collisionListener_, 0));
    if (!controlsSubscriber_.isNil())
        ev::unsubscribe<ev::Controls>(fw_, std::exchange(controlsSubscriber_, Value()));
    if (keyListener_) fw_.engine().input().removeKeyListener(std::exchange(keyListener_, 0));
    orbo::Loops& loops = orbo::loop(fw_);
    // The entry is missing when the start timer has not fired yet or the loop was already cleared,
    // so it is looked up before it is stopped.
    if (const auto* game = loops.find("game"))
        if (std::find(game->entries.begin(), game->entries.end(), loopEntry_) != game->entries.end()) loops.stop(loopEntry_, "game");
}

// Handles are emptied as they are cancelled, which makes repeated calls harmless. The bubble's
// timer is not among them and still runs out.
void Knight::cancelTimers() {
    for (engine::TimerHandle* t : {&startTimer_, &flattenTimer_, &crownTimer_})
        if (*t) fw_.engine().timers().cancel(std::exchange(*t, nullptr));
}

// --- steering --------------------------------------------------------------------------------

// While the round is paused ("ready?" and the countdown) presses do nothing: an impulse given to
// the frozen body would make him jump by himself when play resumes. Releases still count.
bool Knight::roundPaused() const {
    // Without a "game" loop the round counts as not paused.
    const auto* game = orbo::loop(fw_).find("game");
    return game && game->paused;
}

void Knight::onButton(const ev::ControlsButton& press) {
    const bool released = press.buttonPhase == engine::TouchPhase::Ended;
    if (!released && roundPaused()) return;
    if (press.buttonName == "jumpTouch") {
        // Later phases of the same touch do not jump again, so each jump needs a new press.
        if (press.buttonPhase == engine::TouchPhase::Began) jump();
        return;
    }
    // A run button pressed with direction -1 steers left, and its release gives 0. A press that
    // carries no direction also stops him.
    direction_ = (press.direction && !released) ? *press.direction : 0;
}

// The arrow keys roll over as in every desktop game: of the run keys held, the one pressed last
// steers, so releasing it hands back to one still held.
bool Knight::onKey(bool down, const std::string& name, int code) {
    if (down && roundPaused()) return false;
    double way = 0;
    if (code == 123 || name == "a") way = -1;
    else if (code == 124 || name == "s") way = 1;
    // Jump keys return before the run keys are touched, so he keeps running through a jump.
    if (way == 0 && (code == 49 || code == 126)) {
        if (down) jump();
        return false;
    }
    // A key that is neither for running nor for jumping stops him and forgets the run keys held.
    if (way == 0) {
        heldRunKeys_.clear();
        direction_ = 0;
        return false;
    }
    // Removing the name first keeps a repeated key-down from being listed twice. Holding a, then
    // s, gives 1; releasing s leaves a last in the list and gives -1.
    std::erase_if(heldRunKeys_, [&](const auto& held) { return held.first == name; });
    if (down) heldRunKeys_.emplace_back(name, way);
    direction_ = heldRunKeys_.empty() ? 0 : heldRunKeys_.back().second;
    return false;
}

void Knight::jump() {
    // Allowed from the ground, or once more in the air when the double jump is owned and not yet
    // spent.
    if (!grounded_ && !(doubleJumpOwned_ && !doubleJumpUsed_)) return;
    auto b = body();
    if (!b) return;
    // The vertical speed is zeroed first, so a second jump rises equally well whether he was
    // climbing or falling. The sideways speed is the one read in the last frame step.
    b->setLinearVelocity(vx_, 0);
    b->applyLinearImpulseAtCentre(0, jumpImpulse_);
    play(catalog::Sfx::jump);
    const Value current = field("sprite");
    if (auto sprite = spriteOf(current)) {
        // The jump frame is held by pausing the sprite; frameStep lets it play again on landing.
        if (current == field("idleSprite"))
            sprite->setFrame(3);
        else if (current == field("walkSprite"))
            sprite->setFrame(1);
        sprite->pause();
    }
    // A jump from the ground does not spend the double jump. grounded_ is not cleared here but in
    // collision, when his feet lose contact.
    if (!grounded_) doubleJumpUsed_ = true;
}

// --- the frame step --------------------------------------------------------------------------

void Knight::frameStep() {
    // Nothing below runs once he is flattened, though the loop entry stays in place until
    // stopListening.
    if (!alive_) return;
    ObjectRef o = object();
    auto b = body();
    if (!o || !b) return;
    previousVy_ = vy_;
    const engine::PointVec v = b->linearVelocity();
    vy_ = v.y;
    vx_ = v.x;
    // One still frame may just be the top of a jump, so two in a row are needed. Vertical speeds
    // of -3, 0, 2 keep him airborne, while 4, 0, 0 count as landed.
    if (!grounded_ && previousVy_ == 0 && vy_ == 0) {
        if (auto sprite = spriteOf(field("sprite"))) sprite->play();
        grounded_ = true;
        doubleJumpUsed_ = false;
    }
    chooseSprite();
    // Without a direction the force is 0, and damping and friction slow him down. In the air the
    // push is scaled by kAirControl.
    b->applyForceAtCentre(moveForce_ * direction_ * (grounded_ ? 1 : kAirControl), 0);
    ev::send(fw_, ev::PlayerMove{.x = o->x()});
    // Both tests can find him crushed in the same frame; the alive_ check in flatten makes the
    // second one do nothing.
    crushTest();
    sinkTest();
    emitTrail();
}

// The group's `sprite` field names the picture in use. Pictures are swapped only when that field
// differs from the one wanted, so a running animation is not restarted each frame.
void Knight::chooseSprite() {
    ObjectRef o = object();
    const Value idleValue = field("idleSprite"), walkValue = field("walkSprite");
    auto idle = spriteOf(idleValue), walk = spriteOf(walkValue);
    if (!o || !idle || !walk) return;
    const Value current = field("sprite");
    if (direction_ == 0) {
        if (current != idleValue) {
            o->set("sprite", idleValue);
            // The idle picture takes over the walking scale, so he keeps facing the way he last
            // ran.
            idle->setXScale(walk->xScale());
            idle->setVisible(true);
            idle->play();
            walk->setVisible(false);
            walk->pause();
        }
        return;
    }
    if (current != walkValue) {
        o->set("sprite", walkValue);
        walk->setVisible(true);
        walk->play();
        idle->setVisible(false);
        idle->pause();
    }
    // The art faces left at a positive scale.
    if ((direction_ < 0 && walk->xScale() < 0) || (direction_ > 0 && walk->xScale() > 0)) walk->setXScale(-walk->xScale());
}

// He is crushed when an ad close above and the ground or another ad close below leave him too
// little room. This catches slow squeezing that brings no fast contact to collision.
void Knight::crushTest() {
    ObjectRef o = object();
    if (!o) return;
    const engine::PhysicsWorld& world = fw_.engine().physics();
    const engine::PointVec centre{o->x(), o->y()};
    const auto above = world.rayCastClosest(centre, {centre.x, orbo::screen(fw_).metrics.screenTop});
    // All hits are collected, since something else, such as a coin, may lie between him and the
    // ground.
    const auto below = world.rayCastAll(centre, {centre.x, centre.y + kCrushRayDown});
    if (!above || below.empty()) return;
    // y grows downwards, so this is the gap from his centre up to the ad. With centre 400, an ad
    // edge at 388 is 12 away and counts, while one at 380 is 20 away and does not.
    if (!kind::is(above->object, kAd) || centre.y - above->point.y >= kCrushDistance) return;
    for (const engine::RayHit& hit : below) {
        if ((kind::is(hit.object, kGround) || kind::is(hit.object, kAd)) && hit.point.y - centre.y < kCrushDistance) {
            if (!protectedFromCrushing()) flatten();
            return;
        }
    }
}

// Catches him when he has been pushed into the ground. A bubble or crown puts his feet back on its
// top; without either he is flattened.
void Knight::sinkTest() {
    ObjectRef o = object();
    if (!o || o->y() + kHalfHeight <= groundTop_ + kSinkTolerance) return;
    if (protectedFromCrushing())
        o->setY(groundTop_ - kHalfHeight);
    else
        flatten();
}

void Knight::emitTrail() {
    if (!candyTrail_ || !trail_) return;
    // The first call emits a particle and then one call in kTrailEvery does: with a value of 4,
    // calls 0, 4 and 8.
    const bool emit = trailCounter_ % kTrailEvery == 0;
    ++trailCounter_;
    if (!emit) return;
    ObjectRef o = object();
    if (!o) return;
    engine::Random& random = fw_.engine().random();
    const double x = o->x() + static_cast<double>(random.range(-5, 5));
    const double y = o->y() + static_cast<double>(random.range(-5, 5));
    const auto particle = orbo::newRect(fw_, {.parent = trail_, .x = x, .y = y, .width = 5, .height = 5});
    const Value colour("92278f");
    orbo::setFillColour(Value(ObjectRef(particle)), engine::Args(&colour, 1));
    // Both offsets are drawn before the transition starts, x first, as the particle's record lists them.
    const double toX = x + static_cast<double>(random.range(-20, 20));
    const double toY = y + static_cast<double>(random.range(-20, 20));
    // The fade lasts a second and may outlive the knight, so its end captures the framework rather
    // than the controller.
    orbo::Framework* fw = &fw_;
    orbo::transitionTo(fw_, particle, {.x = toX, .y = toY, .alpha = 0, .time = 1000,
                                       .transition = engine::easingByName("inOutQuad"),
                                       .onComplete = [fw](const ObjectRef& done) { kit::remove(*fw, Value(done)); }});
}

// --- contacts --------------------------------------------------------------------------------

void Knight::preCollision(const engine::PreCollisionEvent& e) {
    // Disabling affects how the two bodies push each other; picking the coin up is handled in
    // collision.
    if (kind::is(e.object2, kCoin)) {
        e.disable();  // he never pushes coins and coins never block him
    } else if (kind::is(e.object2, kPow)) {
        ObjectRef o = object();
        // A smaller y means the block is above him. One level with him or below stays solid, so he
        // can stand on it.
        if (o && e.object2->y() < o->y()) e.disable();  // a falling pow block passes through him
    }
}

void Knight::collision(const engine::CollisionEvent& e) {
    if (e.phase == engine::CollisionPhase::Ended) {
        // Losing a foot contact counts as leaving the ground, even when he merely steps from one
        // ad to the next. frameStep sets grounded_ again after two frames without vertical speed.
        if (e.element1 == 2) grounded_ = false;
        return;
    }
    const ObjectRef& other = e.object2;
    ObjectRef o = object();
    if (!other || !o) return;
    if (kind::is(other, kCoin)) {
        // The coin is passed as its own first argument, as an operation called on an object
        // expects. One that cannot be picked up yet is left lying.
        if (other->get("canPickup").truthy()) orbo::callField(Value(other), "pickup", {Value(other)});
        return;
    }
    const bool isAd = kind::is(other, kAd);
    // From here on the other object is an ad or a pow block that has already landed.
    if (!isAd && !(kind::is(other, kPow) && other->get("hasLanded").truthy())) return;
    const double d = std::abs(other->x() - o->x());
    const double xSpaces = other->get("xSpaces").asNumber();
    // Filters out glancing contacts at the edges. An ad one square wide counts at 20 points from
    // his centre but not at 30; one two squares wide still counts at 40. Other widths are ignored.
    if (!((d <= kReachOneSquare && xSpaces == 1) || (d <= kReachTwoSquares && xSpaces == 2))) return;
    // A fast falling ad that strikes his body is met by one defence at a time: the bubble first,
    // then the crown. The crown is thus spared while the bubble is visible, and either defence
    // also closes the ad.
    if (isAd && e.velocity2.y > kFastAdSpeed && e.element1 == 1) {
        if (ObjectRef bubble = engine::toObject(field("bubble")); bubble && bubble->isVisible()) {
            close(other);
            bubbleHit();
        } else if (field("wearingCrown").truthy()) {
            close(other);
            giveUpCrown();
        } else if (grounded_) {
            flatten();  // an airborne knight is not flattened by this rule
        }
    }
    // The stomp: moving downwards with his feet on it closes an ad or a landed pow block. The feet
    // are element 2, so this never applies to the same event as the body hit above.
    if (e.velocity1.y > 0 && e.element1 == 2) close(other);
}

void Knight::close(const ObjectRef& other) { orbo::callField(Value(other), "close", {Value(other)}); }

// --- threats ---------------------------------------------------------------------------------

bool Knight::protectedFromCrushing() const {
    const ObjectRef bubble = engine::toObject(field("bubble"));
    return (bubble && bubble->isVisible()) || field("wearingCrown").truthy();
}

void Knight::flatten() {
    // Several contacts and tests may report the same death; this lets the first through, so it is
    // counted and announced once.
    if (!alive_) return;
    alive_ = false;
    if (ObjectRef o = object()) o->setVisible(false);
    play(catalog::Sfx::crush);
    // Read back from the save and raised by one, so the count carries on between sessions: 6
    // becomes 7, and the leaderboard gets that same 7.
    const double deaths = save::get(fw_, save::deaths) + 1;
    save::set(fw_, save::deaths, deaths);
    orbo::callField(fw_.global("Leaderboard"), "score", {"Deaths", deaths});
    // flatten can be called from a collision listener, in the middle of a physics step, so the
    // body is switched off by a timer afterwards. If init or destroy cancels the timer first, the
    // end of the game is not announced.
    flattenTimer_ = after(1, [](Knight& k) {
        if (auto b = k.body()) {
            b->setActive(false);
            b->setSensor(true);
        }
        ev::send<ev::Game>(k.fw_, ev::Game::over);
    });
}

void Knight::bubbleHit() {
    // The hit holds the bubble itself, so a third hit uses the bubble up even if the knight goes
    // in the meantime.
    auto bubble = spriteOf(field("bubble"));
    if (!bubble) return;
    orbo::Framework* fw = &fw_;
    fw_.engine().timers().after(10, [fw, bubble](const engine::TimerEvent&) {
        // Three hits wear it out: 1 goes to 0.67, 0.34 and then 0.01, which is below 0.1. It is
        // then hidden and its owned flag cleared, so the next init does not bring it back.
        bubble->setAlpha(bubble->alpha() - 0.33);
        if (bubble->alpha() < 0.1) {
            bubble->pause();
            bubble->setVisible(false);
            save::setOwned(*fw, catalog::kBubble, false);
        }
    });
}

void Knight::giveUpCrown() {
    // More contacts can arrive before the timer fires, so the flag lets the loss be announced just
    // once.
    if (crownLost_) return;
    crownLost_ = true;
    crownTimer_ = after(10, [](Knight& k) {
        ObjectRef o = k.object();
        auto sprite = engine::toObject(k.field("sprite"));
        if (!o || !sprite) return;
        // Position and scale are read when the timer fires, so the event describes where he is and
        // which way he faces at that moment. The wearingCrown field is not changed here.
        ev::send(k.fw_, ev::PlayerLostCrown{.x = o->x(), .y = o->y(), .xScale = sprite->xScale()});
    });
}

void Knight::play(catalog::Sfx effect) {
    kit::playEffect(fw_, effect);
}

}  // namespace zarbix::scene
