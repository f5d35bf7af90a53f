// A fresh headless engine and framework with the game's modules registered, for tests of the
// game's own modules. `prepare` runs the start-up's preparation (framework, extensions, plugins,
// persisted defaults, constants, the font) and declares the game's events, without rendering the
// scene, so a test can render just the views and controllers it is about through `Stage`.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "com/orbo/Access.h"
#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"
#include "com/orbo/Framework.h"
#include "com/orbo/data.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/StartUp.h"
#include "engine/app/Engine.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/display/Display.h"
#include "engine/input/Input.h"
#include "engine/system/DeviceInfo.h"

namespace gametest {

using engine::Args;
using engine::ObjectRef;
using engine::Table;
using engine::TableRef;
using engine::Value;

// The engine configuration of a device profile by name ("phone", "tablet", "android", ...).
inline engine::EngineConfig device(const std::string& profile = "phone") {
    engine::EngineConfig c;
    c.device = *engine::findDeviceProfile(profile);
    return c;
}

struct GameHarness {
    explicit GameHarness(engine::EngineConfig config = device()) : engine(std::move(config)), fw(engine) {
        fw.output = [this](const std::string& s) { printed.push_back(s); };
        zarbix::registerGameModules(fw.loader());
    }

    // The start-up's preparation and the game's events; the saved state is loaded too unless
    // `load` is false (the data store then holds the defaults until `data().load()`).
    void prepare(bool load = true) {
        zarbix::startup::prepare(fw);
        zarbix::startup::declareGameEvents(fw);
        if (load) data().load();
    }

    orbo::DataStore& data() { return orbo::data(fw); }
    Value stored(const char* key) { return data().get(Value(key)); }

    // Stage.render(description) -> {root group, collection}.
    std::pair<ObjectRef, TableRef> render(const Value& description) {
        const Value r = orbo::callField(fw.global("Stage"), "render", {description});
        return {r.asTable()->at(1).asObject(), r.asTable()->at(2).asTable()};
    }

    // Sends an event of a declared namespace with the given fields.
    void send(const char* ns, const char* phase, std::initializer_list<std::pair<const char*, Value>> fields = {}) {
        TableRef record = orbo::events(fw).record(ns, phase);
        for (const auto& [k, v] : fields) record->set(k, v);
        orbo::dispatcher(fw).send(record);
    }
    // Records the phase of every event of a namespace (with the fields asked for, "phase:field=value").
    void record(const char* ns, std::vector<std::string> fields = {}) {
        orbo::dispatcher(fw).subscribe(Value(orbo::events(fw).ns(ns)), orbo::handler([this, fields](const TableRef& r) {
            std::string line = r->get("phase").toText();
            for (const auto& f : fields) line += " " + f + "=" + r->get(f).toText();
            events.push_back(line);
        }));
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.step();
    }
    // Runs the frames of `ms` milliseconds; while the app is suspended its clock stands still, so
    // the frames are counted instead.
    void runFor(double ms) {
        if (engine.suspended()) {
            step(static_cast<int>(std::ceil(ms / engine::Clock::kFrameMs)));
            return;
        }
        const double end = engine.clock().nowMs() + ms;
        while (engine.clock().nowMs() + 1e-9 < end) engine.step();
    }
    void touch(engine::TouchPhase phase, double x, double y, int id = 0) {
        engine.input().touch(phase, x, y, id);
        engine.step();
    }
    void tap(double x, double y, int id = 0) {
        touch(engine::TouchPhase::Began, x, y, id);
        touch(engine::TouchPhase::Ended, x, y, id);
    }

    // Saves the last frame as build/screenshots/NAME.png (for looking at); true when written.
    bool screenshot(const std::string& name) { return engine.display().screenshot(screenshotPath(name)); }
    // Where screenshot(name) writes (the folder is made when missing).
    static std::filesystem::path screenshotPath(const std::string& name) {
        const auto dir = std::filesystem::path(ZARBIX_TEST_ASSET_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(dir);
        return dir / (name + ".png");
    }

    bool printedContains(const std::string& s) const {
        for (const auto& p : printed)
            if (p.find(s) != std::string::npos) return true;
        return false;
    }

    engine::Engine engine;
    orbo::Framework fw;
    std::vector<std::string> printed;
    std::vector<std::string> events;
};

}  // namespace gametest
