// A play field for the knight and the controls on the real framework, assets and physics: the
// game's start-up preparation, physics started with the game's gravity, and the field built from
// the game's views (the grass with its ground body, the touch controls and the round's world
// bounds), so that "~vPlayer" and "~vControls" resolve in the scene's folder as they do in the
// game. Small real fixtures stand for the ads, pow blocks, coins and the cloud creature: bodies
// with the fields and operations the knight uses (`kind`, `xSpaces`, `hasLanded`, `canPickup`,
// `close`, `pickup`), which count the calls they receive.
#pragma once

#include <optional>
#include <string>

#include "com/orbo/loop.h"
#include "engine/app/Engine.h"
#include "engine/bindings/AudioBinding.h"
#include "engine/display/Group.h"
#include "engine/display/Sprite.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlayField.h"
#include "game/FieldBuilder.h"
#include "game/GameHarness.h"

namespace gametest {

inline engine::ObjectRef obj(const Value& v) { return engine::toObject(v); }
inline std::shared_ptr<engine::Sprite> sprite(const Value& v) {
    return std::dynamic_pointer_cast<engine::Sprite>(engine::toObject(v));
}

struct KnightField : GameHarness {
    static constexpr double kGroundTop = 360;  // on the phone: screenBottom 480, grass 125 high, 5 below the edge
    static constexpr double kFrameMs = 1000.0 / 60;

    explicit KnightField(engine::EngineConfig config = device()) : GameHarness(std::move(config)) {
        prepare();
        engine.physics().start();
        engine.physics().setGravity(0, 50);
        field.emplace(*this, std::initializer_list<std::string>{"ground", "controls"}, true);
        scene = field->collection;
    }

    // Renders a knight as the scene does and returns his handle.
    Value knight(bool crown = false) {
        auto [root, collection] = render(Value(Table::make({{"player", Table::make({{"class", "~vPlayer"}, {"crown", crown}})}})));
        knightRoot = root;
        return collection->get("player");
    }
    // A started knight (as at a round's `init`) whose frame step runs: 100 ms and a frame later.
    Value startedKnight(bool crown = false) {
        Value k = knight(crown);
        orbo::callField(k, "init", {k});
        runFor(120);
        return k;
    }
    std::shared_ptr<engine::Body> body(const Value& v) { return engine.physics().bodyOf(*obj(v)); }
    Value controls() { return scene->get("controls"); }
    Value area(const char* name) { return orbo::getField(orbo::getField(controls(), "collection"), name); }

    // Fingers: queued together, delivered in the next frame.
    void finger(engine::TouchPhase phase, double x, double y, int id) { engine.input().touch(phase, x, y, id); }
    double screen(const char* name) { return fw.global(name).asNumber(); }

    // --- fixtures of the other play objects -------------------------------------------------

    // A counter of the calls an operation received.
    struct Calls {
        int n = 0;
    };
    Value counting(const std::shared_ptr<Calls>& calls) {
        return orbo::op([calls](Args) {
            ++calls->n;
            return Value();
        });
    }

    Value rect(double x, double y, double w, double h, engine::BodyDefinition def) {
        const Value r = orbo::callField(fw.global("display"), "newRect", {x, y, w, h});
        engine.physics().addBody(obj(r), def);
        return r;
    }
    // An ad of the given size; `close` counts its calls and, as a crushed ad does, takes the ad
    // off the field a millisecond later. Dropped ads fall at 500 points per second.
    Value ad(double x, double y, int xSpaces, int ySpaces, bool dropped, const std::shared_ptr<Calls>& closes) {
        engine::BodyDefinition d = field::PlayField::adDefinition(xSpaces, ySpaces);
        if (dropped) d.type = engine::BodyType::Dynamic;
        const Value a = rect(x, y, 32.0 * xSpaces, 32.0 * ySpaces, d);
        orbo::setField(a, "kind", "ad");
        orbo::setField(a, "xSpaces", xSpaces);
        orbo::setField(a, "ySpaces", ySpaces);
        orbo::setField(a, "close", closer(a, closes));
        if (dropped) body(a)->setLinearVelocity(0, 500);
        return a;
    }
    Value pow(double x, double y, bool landed, const std::shared_ptr<Calls>& closes) {
        engine::BodyDefinition d;
        d.fixedRotation = true;
        d.bullet = true;
        d.fixtures = {field::fixture(engine::FixtureDefinition::box(15, 15), 500, 0, 0, field::kAd, 7)};
        const Value p = rect(x, y, 32, 32, d);
        orbo::setField(p, "kind", "pow");
        orbo::setField(p, "xSpaces", 1);
        orbo::setField(p, "ySpaces", 1);
        orbo::setField(p, "hasLanded", landed);
        orbo::setField(p, "close", closer(p, closes));
        return p;
    }
    Value coin(double x, double y, bool canPickup, const std::shared_ptr<Calls>& pickups) {
        const Value c = rect(x, y, 22, 22, field::PlayField::coinDefinition());
        orbo::setField(c, "kind", "coin");
        orbo::setField(c, "value", 1);
        orbo::setField(c, "canPickup", canPickup);
        orbo::setField(c, "pickup", counting(pickups));
        return c;
    }
    Value closer(const Value& target, const std::shared_ptr<Calls>& closes) {
        std::weak_ptr<engine::DisplayObject> weak = obj(target);
        engine::Engine* e = &engine;
        return orbo::op([closes, weak, e](Args) {
            ObjectRef o = weak.lock();
            if (!o || o->get("closed").truthy()) return Value();
            o->set("closed", true);
            ++closes->n;
            e->timers().after(1, [weak](const engine::TimerEvent&) {
                if (auto o = weak.lock()) o->removeSelf();
            });
            return Value();
        });
    }

    // Whether one of the game's sound effects is playing now.
    bool playing(const char* effect) {
        const engine::SoundHandle sound = engine::soundOf(orbo::getField(orbo::getField(fw.global("SFX"), effect), "handle"));
        for (int c = 1; c <= engine::Audio::kChannels; ++c)
            if (engine.audio().isPlaying(c) && engine.audio().soundOn(c) == sound) return true;
        return false;
    }
    size_t gameLoopEntries() {
        const auto* game = orbo::loop(fw).find("game");
        return game ? game->entries.size() : 0;
    }
    int count(const std::string& line) const {
        int n = 0;
        for (const auto& e : events) n += e == line ? 1 : 0;
        return n;
    }

    std::optional<FieldBuilder> field;
    TableRef scene;  // the scene's collection
    ObjectRef knightRoot;
};

}  // namespace gametest
