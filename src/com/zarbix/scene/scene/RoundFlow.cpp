/*
 * Drives a round from GAME events: startRound sends `init`, and onGame turns each phase into
 * changes to the loop, physics, knight, bounds group and music. Shared facts live in SceneState,
 * where `roundOver` keeps the end of a round from being handled twice and stops a delayed knight
 * swap. Replay, the end of a round and the loss of the crown each do part of their work at once
 * and the rest from a short timer.
 */
#include "com/zarbix/scene/scene/RoundFlow.h"

#include "com/orbo/data.h"
#include "com/orbo/loop.h"
#include "com/zarbix/controller/CoinManager.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/kit/Save.h"
#include "com/zarbix/scene/scene/Knight.h"
#include "com/zarbix/scene/scene/SceneField.h"
#include "com/zarbix/scene/scene/SceneMusic.h"
#include "com/zarbix/scene/scene/SceneState.h"
#include "com/zarbix/scene/scene/ScreenShake.h"
#include "engine/app/Engine.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/physics/PhysicsWorld.h"

namespace zarbix::scene {

namespace {

using engine::Table;
using engine::Value;

// The group's root is kept in the scene state because over() needs it to remove the group again.
void renderBounds(orbo::Framework& fw) {
    auto list = Table::make();
    list->append("~vPhysics");
    state(fw).boundsGroup = Value(engine::ObjectRef(renderAbove(fw, Value(list)).root));
}

// From the first round on, the scene follows every round's GAME events and the landing ads.
void hearRoundEvents(orbo::Framework& fw) {
    SceneState& s = state(fw);
    // The subscriptions last from round to round. Without this guard a second startRound would add
    // another pair, and one `init` would then start the knight twice.
    if (s.roundEventsHeard) return;
    s.roundEventsHeard = true;
    orbo::Framework* f = &fw;
    s.gameHandler = ev::subscribe<ev::Game>(fw, [f](const ev::Received<ev::Game>& e) { onGame(*f, e.phase); }, "scene: GAME");
    s.adHandler = ev::subscribe<ev::Ad>(fw, [f](const ev::Received<ev::Ad>& e) {
        // Only an impact shakes the scene; for other AD messages the conversion yields nothing.
        if (const auto impact = e.as<ev::AdImpact>()) shake(*f, impact->spaces);
    }, "scene: AD");
}

// 100 ms after GAME `replay`: a fresh knight, turned round, and a track other than the last.
void replay(orbo::Framework& fw) {
    resetManagers(fw);
    fadeMusic(fw, volume(fw));
    // over() pauses this loop at the end of a round, so it has to run again for the new knight's
    // frame steps.
    orbo::loop(fw).resume("game");
    removeKnight(fw);
    renderKnight(fw, crowned(fw));
    mirrorKnight(fw);
    startKnight(fw);
    renderBounds(fw);
    const std::string playing = save::get(fw, save::musicPath);
    // Draws again until the track differs from the saved one, which relies on randomTrack having
    // at least two different paths to offer.
    std::string next = randomTrack(fw);
    while (next == playing) next = randomTrack(fw);
    crossfade(fw, next);
}

void over(orbo::Framework& fw) {
    SceneState& s = state(fw);
    // The flag is set before the other steps, so a repeated `over` neither fades the music again
    // nor schedules a second game-over screen.
    if (s.roundOver) return;
    s.roundOver = true;
    removeKnight(fw);
    if (!s.boundsGroup.isNil()) kit::remove(fw, s.boundsGroup);
    s.boundsGroup = Value();
    fadeMusic(fw, 0.2 * volume(fw));
    orbo::Framework* f = &fw;
    kit::after(fw, 200, [f] {
        orbo::loop(*f).pause("game");
        renderAbove(*f, Value("gameOver"));
        f->engine().physics().stop();
    });
}

}  // namespace

void startRound(orbo::Framework& fw) {
    state(fw).roundOver = false;
    // Must come before `init` is sent, because onGame hears that event only through the
    // subscription made here.
    hearRoundEvents(fw);
    ev::send<ev::Game>(fw, ev::Game::init);
    coinManager(fw).init();
}

void onGame(orbo::Framework& fw, ev::Game::Phase phase) {
    orbo::Loops& loops = orbo::loop(fw);
    switch (phase) {
        case ev::Game::init:
            loops.resume("game");
            startKnight(fw);
            renderBounds(fw);
            break;
        case ev::Game::replay: {
            state(fw).roundOver = false;
            // over() stops physics, and attaching a Knight throws while physics is not started, so
            // the restart precedes the delayed replay that makes the new knight.
            restartPhysics(fw);
            orbo::Framework* f = &fw;
            kit::after(fw, 100, [f] { replay(*f); });
            break;
        }
        case ev::Game::pause:
            // Music drops to a fifth of the set volume, for example from 0.5 to 0.1, and `resume`
            // brings back the full value.
            fadeMusic(fw, 0.2 * volume(fw));
            loops.pause("game");
            break;
        case ev::Game::resume:
            fadeMusic(fw, volume(fw));
            loops.resume("game");
            break;
        case ev::Game::over: over(fw); break;
        default: break;
    }
}

// Only the scene's root moves.
void shake(orbo::Framework& fw, double spaces) { scene::shake(fw, state(fw).root, 5 * spaces); }

// Position and scale come in as plain numbers because the old knight is removed at once, before
// the timer builds his crownless successor.
void lostCrown(orbo::Framework& fw, double x, double y, double xScale) {
    removeKnight(fw);
    orbo::Framework* f = &fw;
    kit::after(fw, 10, [f, x, y, xScale] {
        if (state(*f).roundOver) return;  // the blow that took the crown ended the round
        renderKnight(*f, false);
        startKnight(*f);
        const SceneState& s = state(*f);
        const engine::ObjectRef knight = engine::toObject(s.knight);
        knight->setX(x);
        knight->setY(y);
        // Carries the old horizontal scale over to the sprite in use, so a knight who was mirrored
        // at -1 stays mirrored after the swap.
        if (const auto sprite = s.knightController.lock()->sprite()) sprite->setXScale(xScale);
    });
}

}  // namespace zarbix::scene
