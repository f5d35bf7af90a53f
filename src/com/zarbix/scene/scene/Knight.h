// Knight: the controller of one knight (the group vPlayer builds), made by the module cPlayer when
// Stage attaches it. On attachment it reads the ground top from the current scene's `ground` entry
// and gives the knight his physics body; `init` starts him for a round (store items, contact
// listeners, CONTROLS, keys on the desktop simulator, and 100 ms later his frame step in the
// `game` loop) and `destroy` takes all of that back and removes him.
// Ownership: the knight group's operations hold the controller; everything it registers elsewhere
// (loop entry, subscriber, listeners, timers) holds it weakly, so dropping the group frees it.
// Units: points, points per second, milliseconds; forces and impulses in the physics world's units.
// Engine thread only; its operations may be called from event subscribers, timers and loops.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "com/orbo/Framework.h"
#include "com/zarbix/kit/Catalog.h"
#include "com/zarbix/kit/GameEvents.h"
#include "engine/app/Signal.h"
#include "engine/app/Timers.h"
#include "engine/display/Sprite.h"
#include "engine/physics/Body.h"
#include "engine/physics/ContactEvents.h"

namespace zarbix::scene {

class Knight : public std::enable_shared_from_this<Knight> {
public:
    static constexpr double kJumpImpulse = -0.16;
    static constexpr double kCandyJumpImpulse = -0.2;
    static constexpr double kMoveForce = 0.7;
    static constexpr double kCandyMoveForce = 0.9;
    static constexpr double kAirControl = 0.7;
    static constexpr double kHalfHeight = 17.5;
    static constexpr double kSinkTolerance = 6;   // points below the ground top before he is pressed in
    static constexpr double kFastAdSpeed = 500;   // an ad falling faster than this hurts
    static constexpr double kStartDelayMs = 100;  // from init to the first frame step
    static constexpr int kTrailEvery = 6;         // frames between candy particles

    // Attaches a controller to the knight group (a display object or a handle on one) and returns
    // it. Throws orbo::Error when the current scene has no ground, std::logic_error when physics
    // is not started.
    static std::shared_ptr<Knight> attach(orbo::Framework& fw, const engine::Value& knight);
    // The controller attached to that knight group, or null when none is (or it is gone).
    static std::shared_ptr<Knight> of(const engine::ObjectRef& knight);
    ~Knight();

    void init();
    void reset();
    void destroy();

    // Steering and jumping as the controls and keys ask for them.
    void onButton(const ev::ControlsButton& press);
    void jump();
    void frameStep();

    // The view's sprites as vPlayer names them on the group (`sprite` is the one in use); null
    // once the group is gone.
    engine::SpriteRef sprite() const;
    engine::SpriteRef idleSprite() const;
    engine::SpriteRef walkSprite() const;

    double halfWidth() const { return halfWidth_; }
    double groundTop() const { return groundTop_; }

private:
    Knight(orbo::Framework& fw, engine::ObjectRef knight);
    engine::ObjectRef object() const { return knight_.lock(); }
    std::shared_ptr<engine::Body> body() const;
    engine::Value field(const char* name) const;
    engine::TimerHandle after(double ms, std::function<void(Knight&)> fn);

    void giveBody();
    void listen();
    void stopListening();
    void cancelTimers();

    void chooseSprite();
    void crushTest();
    void sinkTest();
    void emitTrail();

    void preCollision(const engine::PreCollisionEvent& e);
    void collision(const engine::CollisionEvent& e);
    bool onKey(bool down, const std::string& name, int nativeCode);
    bool roundPaused() const;  // the "game" loop is paused

    bool protectedFromCrushing() const;
    void flatten();
    void bubbleHit();
    void giveUpCrown();
    void close(const engine::ObjectRef& other);
    void play(catalog::Sfx effect);

    orbo::Framework& fw_;
    std::weak_ptr<engine::DisplayObject> knight_;
    engine::ObjectRef trail_;  // the trail particles' group

    double jumpImpulse_ = kJumpImpulse;
    double moveForce_ = kMoveForce;
    double halfWidth_ = 11;
    double startY_ = 0;
    double groundTop_ = 0;
    bool alive_ = true;
    bool grounded_ = true;
    bool doubleJumpOwned_ = false;
    bool doubleJumpUsed_ = false;
    double direction_ = 0;
    std::vector<std::pair<std::string, double>> heldRunKeys_;  // run keys held, by name, oldest first
    double previousVy_ = 0, vy_ = 0, vx_ = 0;
    bool crownLost_ = false;
    bool candyTrail_ = false;
    long trailCounter_ = 1;

    // What init registered, for destroy to take back.
    engine::Value loopEntry_;
    engine::Value controlsSubscriber_;
    engine::ListenerId preCollisionListener_ = 0, collisionListener_ = 0, keyListener_ = 0;
    engine::TimerHandle startTimer_, flattenTimer_, crownTimer_;
};

}  // namespace zarbix::scene
