// The whole game started in-process the way the program starts it: the entry module "main" on a
// fresh headless engine, then the platform's start, which loads the saved state and so renders the
// scene. For tests of the game as the player meets it, rounds included: the round starts and ends
// through the game's own scene, as a player's "play", a crushed knight and "retry" make it.
#pragma once

#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"
#include "com/zarbix/scene/scene/SceneScript.h"
#include "engine/app/Engine.h"
#include "game/GameHarness.h"

namespace gametest {

struct GameRun : GameHarness {
    explicit GameRun(engine::EngineConfig config = device()) : GameHarness(std::move(config)) {}

    // Loads "main" and raises the platform's start; the title screen is up after one frame.
    void start() {
        fw.require("main");
        engine.app().raise(engine::AppEventType::Started);
        step();
    }
    zarbix::scene::SceneState& scene() { return *zarbix::scene::sceneState(fw); }
    Value entry(const char* name) { return orbo::getField(scene().collection, name); }
    ObjectRef object(const char* name) { return engine::toObject(entry(name)); }
    double metric(const char* name) { return fw.global(name).asNumber(); }

    // "play" on the title screen, then the intro, until the scene starts the round with GAME
    // `init` (the frame it does so). Starts the game first when it is not running yet.
    void playToRound() {
        if (!zarbix::scene::sceneState(fw)) start();
        auto began = std::make_shared<bool>(false);
        const Value watch = orbo::handler([began](const TableRef& r) { *began = *began || r->get("phase") == "init"; });
        orbo::dispatcher(fw).subscribe(Value(orbo::events(fw).ns("GAME")), watch);
        send("NAVIGATION", "play");
        for (int frame = 0; frame < 600 && !*began; ++frame) step();
        orbo::dispatcher(fw).unsubscribe(Value(orbo::events(fw).ns("GAME")), watch);
        ASSERT_TRUE(*began) << "the intro did not start a round";
    }
    // The round ends as a crushed knight or a full pile ends it (GAME `over`); the scene takes the
    // field down: its bounds at once, the `game` loop and the physics 200 ms later, when the
    // game-over screen opens.
    void overRound() {
        send("GAME", "over");
        runFor(250);
    }
    // "retry" on the game-over screen (GAME `replay`): the scene restarts the field 100 ms later.
    void replayRound() {
        send("GAME", "replay");
        runFor(150);
    }
};

}  // namespace gametest
