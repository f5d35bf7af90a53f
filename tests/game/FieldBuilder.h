// The play field for tests, built from the game's own view modules: the scene "scene" rendered
// through Stage.renderScene from the entries a test names (so "~" classes and their controllers
// resolve in the scene's folder as in the game, and managers loaded before learn the scene's root
// from STAGE `ready`), and, when asked, the round's world bounds (walls, ceiling, ad sensor) as
// the scene renders them at a round's start. No part of the field is written out again here.
#pragma once

#include <initializer_list>
#include <string>

#include "game/GameHarness.h"

namespace gametest {

struct FieldBuilder {
    // The scene's entries by name, with the game's view modules.
    static const char* viewOf(const std::string& entry) {
        static const std::pair<const char*, const char*> views[] = {
            {"background", "~vBackground"}, {"ground", "~vGround"},         {"hud", "~vHud"},
            {"controls", "~vControls"},     {"cloudGuy", "~vCloudGuy"},     {"nav", "~vNav"},
            {"gear", "~vGearButton"},       {"scores", "~vScoresButton"}, {"pause", "~vPause"},
        };
        for (const auto& [name, view] : views)
            if (entry == name) return view;
        ADD_FAILURE() << "no view for the field entry " << entry;
        return "";
    }

    // Renders the scene of those entries (and the world bounds with `bounds`) in the prepared game.
    FieldBuilder(GameHarness& g, std::initializer_list<std::string> entries, bool bounds = false) : g_(g) {
        auto description = Table::make();
        for (const std::string& e : entries) description->set(e, viewOf(e));
        g.fw.loader().add("com.zarbix.scene.scene", [description](orbo::Framework&) { return Value(description); });
        orbo::callField(g.fw.global("Stage"), "renderScene", {"scene"});
        const Value scene = orbo::callField(g.fw.global("Stage"), "getCurrentScene", {});
        collection = orbo::getField(scene, "collection").asTable();
        if (bounds) renderBounds();
    }

    // The world bounds of a round (the view "~vPhysics"), rendered above the scene.
    void renderBounds() {
        const auto [group, rendered] = g_.render(Value(Table::list({"~vPhysics"})));
        boundsGroup = group;
        boundsCollection = orbo::getField(rendered->at(1), "collection").asTable();
    }

    Value entry(const char* name) const { return collection ? collection->get(name) : Value(); }
    Value bound(const char* name) const { return boundsCollection ? boundsCollection->get(name) : Value(); }

    TableRef collection;        // the scene's collection
    ObjectRef boundsGroup;      // the group of the bounds' render
    TableRef boundsCollection;  // ceiling, adSensor, leftWall, rightWall

private:
    GameHarness& g_;
};

}  // namespace gametest
