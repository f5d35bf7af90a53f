// A play field on the real game modules, headless: the start-up's preparation, physics started as
// play starts it (gravity 0, 50), and the field built from the game's background, ground and HUD
// views (the coin factory, loaded first, learns the scene root from STAGE `ready`). The field
// has no knight and no cloud creature, so it stays still for as long as a test needs (castle
// payouts over many seconds, coin bursts nobody picks up): `startRound` sends the round's events
// to it as the scene would; how the scene itself starts and ends rounds is tested on the whole
// game (GameRun). `crushAd` sends the AD `close` a crushed ad sends.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "com/orbo/loop.h"
#include "com/zarbix/controller/CoinManager.h"
#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/FieldBuilder.h"
#include "game/GameHarness.h"

namespace gametest {

struct PlayFieldHarness : GameHarness {
    // `owned`: store flags set before the scene is built.
    explicit PlayFieldHarness(engine::EngineConfig config = device(), std::vector<std::string> owned = {})
        : GameHarness(std::move(config)) {
        prepare();
        for (const auto& flag : owned) data().set(Value("store." + flag), true);
        engine.physics().start();
        engine.physics().setGravity(0, 50);
        coinManagerApi = fw.require("com.zarbix.controller.CoinManager");
        field.emplace(*this, std::initializer_list<std::string>{"background", "ground", "hud"});
        root = orbo::callField(fw.global("Stage"), "getCurrentScene", {}).asObject();
        collection = field->collection;
    }

    Value entry(const char* name) const { return collection->get(name); }
    ObjectRef object(const char* name) const { return engine::toObject(entry(name)); }
    zarbix::CoinManager& coins() { return zarbix::coinManager(fw); }
    double metric(const char* name) { return fw.global(name).asNumber(); }

    // The round's start as the field's views hear it from the scene.
    void startRound(const char* phase = "init") {
        orbo::loop(fw).resume("game");
        send("GAME", phase);
        if (!bounds) {
            field->renderBounds();
            bounds = field->boundsGroup;
        }
        orbo::callField(coinManagerApi, "init", {});
    }
    // The round's end as the field's views hear it: the bounds go, the `game` loop pauses.
    void endRound() {
        send("GAME", "over");
        if (bounds) orbo::callField(fw.global("display"), "remove", {Value(bounds)});
        bounds.reset();
        orbo::loop(fw).pause("game");
    }

    void crushAd(double x, double y) { send("AD", "close", {{"x", x}, {"y", y}}); }

    // Coins spawned since the last reset that are still on the field.
    std::vector<ObjectRef> liveCoins() {
        std::vector<ObjectRef> live;
        for (const auto& c : coins().spawned())
            if (c->isLive()) live.push_back(c);
        return live;
    }

    // Whether some channel plays the sound file (a path ending, "sfx/coin.wav").
    bool soundPlaying(const std::string& file) {
        engine::Audio& mixer = engine.audio();
        for (int channel = 1; channel <= engine::Audio::kChannels; ++channel)
            if (auto s = mixer.soundOn(channel); s && mixer.isPlaying(channel) && s->path().ends_with(file)) return true;
        return false;
    }

    // Sets store flags ("treasure", "diamond", ...) to true.
    void own(std::initializer_list<const char*> flags) {
        for (const char* f : flags) data().set(Value(std::string("store.") + f), true);
    }

    std::optional<FieldBuilder> field;
    Value coinManagerApi;
    ObjectRef root;
    TableRef collection;
    ObjectRef bounds;
};

}  // namespace gametest
