// The whole game started in-process the way the program starts it: the entry module "main" on a
// fresh headless engine, then the platform's start, which loads the saved state and so renders the
// scene. For tests of the game as the player meets it.
#pragma once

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
};

}  // namespace gametest
