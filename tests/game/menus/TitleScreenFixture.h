// A title screen for tests of the scene's menus and overlays: the game prepared headless on the
// real framework and assets, and the field built from only the game's views a test names (nav,
// gear, scores, pause), so the menus are driven without the rest of the play scene. Touches go through the engine's input; events are recorded by namespace.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "com/orbo/Access.h"
#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/display/Display.h"
#include "engine/display/Group.h"
#include "engine/display/PixelSupport.h"
#include "game/FieldBuilder.h"
#include "game/GameHarness.h"

namespace gametest {

inline const std::filesystem::path kScreenshots =
    std::filesystem::path(ZARBIX_TEST_ASSET_DIR).parent_path() / "screenshots";

struct TitleScreen : GameHarness {
    explicit TitleScreen(std::initializer_list<std::string> entries = {"nav", "pause"}, engine::EngineConfig config = device())
        : GameHarness(std::move(config)) {
        prepare();
        FieldBuilder field(*this, entries);
        collection = field.collection;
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
    // Draws a frame over a sky-blue background and keeps it as build/screenshots/NAME.png.
    testsupport::SurfacePtr shoot(const std::string& name) {
        engine.display().setBackground({0.47, 0.74, 0.96, 1});
        step();
        EXPECT_TRUE(screenshot(name)) << engine.display().lastError();
        return testsupport::readPng(kScreenshots / (name + ".png"));
    }
    // How many pixels of the picture inside the object's bounds (less `inset` pixels at each edge)
    // satisfy `wanted`, and how many were looked at.
    template <class Wanted>
    std::pair<int, int> pixelsIn(const SDL_Surface* shot, const ObjectRef& o, Wanted wanted, int inset = 0) {
        const auto box = engine.display().contentToPixels().map(o->contentBounds());
        int n = 0, seen = 0;
        for (int y = static_cast<int>(box.yMin) + inset; y < static_cast<int>(box.yMax) - inset; ++y)
            for (int x = static_cast<int>(box.xMin) + inset; x < static_cast<int>(box.xMax) - inset; ++x, ++seen)
                n += wanted(testsupport::pixel(shot, x, y)) ? 1 : 0;
        return {n, seen};
    }

    // The objects on the stage (the top of the display list) after the scene's own root.
    size_t stageChildren() { return engine.display().stage()->children().size(); }

    TableRef collection;
};

}  // namespace gametest
