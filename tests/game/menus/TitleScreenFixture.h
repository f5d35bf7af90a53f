// A title screen for tests of the scene's menus and overlays: the game prepared headless on the
// real framework and assets, and the scene "scene" rendered from a description that holds only
// the entries a test names (nav, gear, scores, pause), so the menus are driven without the rest
// of the play scene. Touches go through the engine's input; events are recorded by namespace.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "com/orbo/Access.h"
#include "engine/audio/Audio.h"
#include "engine/display/Group.h"
#include "game/GameHarness.h"

namespace gametest {

inline const std::filesystem::path kScreenshots =
    std::filesystem::path(ZARBIX_TEST_ASSET_DIR).parent_path() / "screenshots";

struct TitleScreen : GameHarness {
    explicit TitleScreen(std::vector<std::string> entries = {"nav", "pause"}, engine::EngineConfig config = device())
        : GameHarness(std::move(config)) {
        prepare();
        fw.loader().add("com.zarbix.scene.scene", [entries](orbo::Framework&) {
            static const std::pair<const char*, const char*> classes[] = {
                {"nav", "~vNav"}, {"gear", "~vGearButton"}, {"scores", "~vScoresButton"}, {"pause", "~vPause"}};
            auto d = Table::make();
            for (const auto& [key, cls] : classes)
                for (const auto& e : entries)
                    if (e == key) d->set(key, cls);
            return Value(d);
        });
        orbo::dispatcher(fw).subscribe(Value(orbo::events(fw).ns("STAGE")), orbo::handler([this](const TableRef& r) {
            if (r->get("phase") == "ready") collection = r->get("collection").asTable();
        }));
        orbo::callField(fw.global("Stage"), "renderScene", {"scene"});
    }

    Value entry(const char* name) const { return collection ? collection->get(name) : Value(); }
    ObjectRef object(const char* name) const { return engine::toObject(entry(name)); }
    // A named child of a group.
    static ObjectRef child(const ObjectRef& group, const std::string& name) {
        auto g = std::dynamic_pointer_cast<engine::Group>(group);
        if (!g) return nullptr;
        for (const auto& c : g->children())
            if (c->get("name") == Value(name)) return c;
        return nullptr;
    }
    static engine::Point centre(const ObjectRef& o) {
        const engine::Bounds b = o->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    void tapOn(const ObjectRef& o, int id = 0) {
        const engine::Point p = centre(o);
        tap(p.x, p.y, id);
    }
    // How many channels are playing the file (a path ending, such as "sfx/select.wav") right now.
    int playing(const std::string& file) {
        engine::Audio& audio = engine.audio();
        int n = 0;
        for (int c = 1; c <= engine::Audio::kChannels; ++c) {
            auto s = audio.soundOn(c);
            n += audio.isPlaying(c) && s && s->path().ends_with(file);
        }
        return n;
    }
    // The objects on the stage (the top of the display list) after the scene's own root.
    size_t stageChildren() { return engine.display().stage()->children().size(); }

    TableRef collection;
};

}  // namespace gametest
