// Small helpers for tests of the game's screens: touching an object where it is on screen,
// reading its text, counting ad-hoc events, reading what the game network was asked, and
// recording the analytics events the game logs.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/system/SystemServices.h"
#include "game/GameHarness.h"

namespace gametest {

inline engine::Bounds boundsOf(const Value& object) {
    const ObjectRef o = engine::toObject(object);
    EXPECT_TRUE(o) << "not a display object: " << object.toText();
    return o ? o->contentBounds() : engine::Bounds{};
}

// A tap (began then ended) at the centre of the object's bounds on screen.
inline void tapOn(GameHarness& g, const Value& object, int id = 0) {
    const engine::Bounds b = boundsOf(object);
    g.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2, id);
}

inline std::string textOf(const Value& object) { return orbo::getField(object, "text").toText(); }
inline bool visible(const Value& object) { return orbo::getField(object, "isVisible").truthy(); }
inline bool live(const Value& object) {
    const ObjectRef o = engine::toObject(object);
    return o && o->isLive();
}

// Counts every ad-hoc record sent under that name.
struct AdHocCounter {
    int count = 0;
    AdHocCounter(GameHarness& g, const char* name) {
        orbo::dispatcher(g.fw).subscribe(Value(name), orbo::handler([this](const TableRef&) { ++count; }));
    }
};

// Every request the game network and analytics were asked, in order (the desktop providers log
// them to network.log in the documents folder).
inline std::vector<nlohmann::json> networkRequests(GameHarness& g) {
    std::vector<nlohmann::json> out;
    std::ifstream in(g.engine.system().networkLog.path());
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

// How many requests of that kind carry the identifier among their fields.
inline int requestsFor(GameHarness& g, const std::string& request, const std::string& id) {
    int n = 0;
    for (const auto& r : networkRequests(g))
        if (r.value("request", "") == request && r.dump().find(id) != std::string::npos) ++n;
    return n;
}

// Records every Flurry.log call as "event phase[ coins=N]" (the analytics service itself stays off
// in the simulator, so the game's calls are observed at the plugin's operation).
struct FlurryRecorder {
    std::vector<std::string> lines;
    explicit FlurryRecorder(GameHarness& g) {
        const TableRef flurry = g.fw.global("Flurry").asTable();
        flurry->set("log", orbo::op([this](Args a) {
                        const Value params = engine::arg(a, 1);
                        std::string line = engine::arg(a, 0).toText() + " " + orbo::getField(params, "phase").toText();
                        if (const Value c = orbo::getField(params, "coins"); !c.isNil()) line += " coins=" + c.toText();
                        lines.push_back(line);
                        return Value();
                    }));
    }
};

}  // namespace gametest
