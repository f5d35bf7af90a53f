// A play field for the ads, the cloud creature and the pow blocks: the game prepared headless,
// physics running with the game's gravity, and the field built from the game's views (the ads
// learn the scene's root from its `ready`): the grass with its ground body, the cloud creature
// and the round's world bounds with the ad sensor along the screen's top edge. Tests that need
// the knight render the real one (`knight`) or add a stand-in body named "player" in his
// category (`dummy`).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "com/orbo/TransitionExtension.h"
#include "com/zarbix/controller/AdField.h"
#include "com/zarbix/controller/CollisionCategories.h"
#include "engine/app/Engine.h"
#include "engine/display/Group.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/FieldBuilder.h"
#include "game/GameHarness.h"

namespace gametest {

struct AdsField : GameHarness {

    explicit AdsField(engine::EngineConfig config = device()) : GameHarness(std::move(config)) {
        prepare();
        engine.physics().start();
        engine.physics().setGravity(0, 50);
        manager();  // loaded before the scene, as the game's scene module loads it
        field.emplace(*this, std::initializer_list<std::string>{"ground", "cloudGuy"}, true);
        collection = field->collection;
    }

    Value metric(const char* name) { return fw.global(name); }
    double cx() { return metric("centerX").asNumber(); }
    double groundTop() { return metric("screenBottom").asNumber() - 120; }

    Value cloud() { return collection->get("cloudGuy"); }
    engine::ObjectRef cloudObject() { return engine::toObject(cloud()); }
    engine::ObjectRef cloudPart(const char* name) { return engine::toObject(cloudObject()->get(name)); }
    Value manager() { return fw.require("com.zarbix.controller.AdManager"); }
    Value adModule() { return fw.require("com.zarbix.controller.Ad"); }
    Value powModule() { return fw.require("com.zarbix.controller.PowBlock"); }
    std::vector<engine::ObjectRef>& live() { return zarbix::adField(fw).live; }
    engine::ObjectRef root() { return engine::toObject(collection->get("stage")); }
    std::shared_ptr<engine::Body> body(const engine::ObjectRef& o) { return engine.physics().bodyOf(*o); }

    // The kind row of that ad variant from the manager's table.
    Value kind(const std::string& variant) {
        const TableRef kinds = orbo::getField(manager(), "kinds").asTable();
        for (const Value& k : kinds->items())
            if (k.asTable()->get("adVariant") == std::string_view(variant)) return k;
        ADD_FAILURE() << "no ad kind " << variant;
        return {};
    }
    // An ad of that variant, made by Ad.new and put at (x, y); with `live` it joins the manager's
    // list as createAd would.
    engine::ObjectRef ad(const std::string& variant, double x, double y, bool live = true) {
        const Value a = orbo::callField(adModule(), "new", {kind(variant)});
        engine::ObjectRef o = engine::toObject(a);
        o->setPosition(x, y);
        if (live) this->live().push_back(o);
        return o;
    }
    void call(const engine::ObjectRef& o, const char* op) { orbo::callField(Value(o), op, {Value(o)}); }
    void call(const Value& v, const char* op) { orbo::callField(v, op, {v}); }

    // The game's knight, rendered as the scene renders him and started as at a round's `init`.
    Value knight() {
        auto [group, collection] = render(Value(Table::make({{"player", Value(Table::make({{"class", "~vPlayer"}, {"crown", false}}))}})));
        const Value k = collection->get("player");
        orbo::callField(k, "init", {k});
        return k;
    }

    // A stand-in for the knight: a dynamic 22 x 35 body named "player" in the knight's category.
    engine::ObjectRef dummy(double x, double y, double gravityScale = 1, double density = 0.012) {
        const Value display(fw.engineNamespace("display"));
        const Value rect = orbo::callField(display, "newRect", {x, y, 22, 35});
        engine::ObjectRef o = engine::toObject(rect);
        o->set("name", "player");
        engine::BodyDefinition def;
        def.fixedRotation = true;
        def.gravityScale = gravityScale;
        engine::FixtureDefinition f = engine::FixtureDefinition::box(11, 17.5);
        f.filter.categoryBits = zarbix::collision::kKnight;
        f.filter.maskBits = 30;
        f.density = density;
        def.fixtures.push_back(f);
        engine.physics().addBody(o, def);
        return o;
    }

    // The knight jumps into the cloud creature and is taken off the field `frames` frames later.
    void touchCloud(int frames = 2) {
        const engine::ObjectRef k = dummy(cloudObject()->x(), cloudObject()->y(), 0);
        step(frames);
        orbo::removeOnComplete(fw, Value(k));
    }

    // Runs frames until the condition holds (at most `ms` of game time); whether it came true.
    template <class F>
    bool runUntil(F&& done, double ms) {
        const double end = engine.clock().nowMs() + ms;
        while (!done()) {
            if (engine.clock().nowMs() >= end) return false;
            engine.step();
        }
        return true;
    }

    size_t count(const std::string& line) const {
        size_t n = 0;
        for (const auto& e : events) n += e == line ? 1 : 0;
        return n;
    }

    std::optional<FieldBuilder> field;
    TableRef collection;  // the scene's collection
};

}  // namespace gametest
