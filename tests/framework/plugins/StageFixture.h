// A fresh headless engine and framework with the Stage plugin loaded, for scene tests: view and
// controller modules are registered in the framework's loader under com.zarbix.test... paths,
// and every STAGE event is recorded with the fields the test asks for. The engine extensions are
// loaded first, as the game's start-up does, so elements come from the framework's constructors.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "com/orbo/Access.h"
#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"
#include "com/orbo/Framework.h"
#include "com/orbo/Orbo.h"
#include "com/plugins/Stage/ObjectValues.h"
#include "com/plugins/Stage/SceneBuilder.h"
#include "com/plugins/Stage/Stage.h"
#include "engine/app/Engine.h"
#include "engine/display/Display.h"
#include "engine/input/Input.h"
#include "engine/system/DeviceInfo.h"

namespace stagetest {

using engine::Args;
using engine::ObjectRef;
using engine::Table;
using engine::TableRef;
using engine::Value;

inline engine::EngineConfig deviceConfig(const std::string& profile = "phone") {
    engine::EngineConfig c;
    c.device = *engine::findDeviceProfile(profile);
    return c;
}

struct StageFixture {
    explicit StageFixture(engine::EngineConfig config = deviceConfig(), Value options = portrait())
        : engine(std::move(config)), fw(engine) {
        fw.output = [this](const std::string& s) { printed.push_back(s); };
        fw.start();
        orbo::extend(fw, {});  // as the game starts: every engine extension before the plugins
        fw.setGlobal("PACKAGE", "com.zarbix.");
        api = orbo::plugin(fw, "Stage", options);
        stage = fw.find<orbo::stage::Stage>();
    }

    static Value portrait() { return Value(Table::make({{"defaultOrientation", "portrait"}})); }

    // Registers a module whose value is an operation.
    void addOperation(const std::string& path, std::function<Value(Args)> body) {
        fw.loader().add(path, [body](orbo::Framework&) { return orbo::op(body); });
    }
    // Registers a module yielding a value made afresh every time the module runs.
    void addValue(const std::string& path, std::function<Value()> make) {
        fw.loader().add(path, [make](orbo::Framework&) { return make(); });
    }
    // A view module whose constructor makes a w x h rectangle with the given fields.
    void addRectView(const std::string& path, double w, double h, std::vector<std::pair<std::string, Value>> fields = {}) {
        addOperation(path, [this, w, h, fields](Args) {
            auto r = engine.display().newRect(0, 0, w, h);
            for (const auto& [k, v] : fields) r->set(k, v);
            return Value(ObjectRef(r));
        });
    }

    Value call(const char* name, std::initializer_list<Value> args = {}) {
        return api->get(name).asFunction()->call(args);
    }
    // Stage.render(description) -> {root, collection}
    std::pair<ObjectRef, TableRef> render(const Value& description) {
        Value r = call("render", {description});
        return {r.asTable()->at(1).asObject(), r.asTable()->at(2).asTable()};
    }

    // Records the phase of every STAGE event; `inspect` sees each record during its delivery.
    void recordStageEvents(std::function<void(const TableRef&)> inspect = {}) {
        orbo::dispatcher(fw).subscribe(Value(orbo::events(fw).ns("STAGE")), orbo::handler([this, inspect](const TableRef& r) {
            phases.push_back(r->get("phase").toText());
            if (inspect) inspect(r);
        }));
    }

    bool printedContains(const std::string& s) const {
        for (const auto& p : printed)
            if (p.find(s) != std::string::npos) return true;
        return false;
    }

    // Children of a group as the objects themselves, bottom first.
    static std::vector<ObjectRef> children(const ObjectRef& group) {
        return std::static_pointer_cast<engine::Group>(group)->children();
    }
    static ObjectRef object(const Value& v) { return engine::toObject(v); }

    // One frame with a touch at a content point (began), delivered at the frame's input point.
    void touch(double x, double y, engine::TouchPhase phase = engine::TouchPhase::Began) {
        engine.input().touch(phase, x, y);
        engine.step();
    }

    engine::Engine engine;
    orbo::Framework fw;
    TableRef api;
    orbo::stage::Stage* stage = nullptr;
    std::vector<std::string> printed;
    std::vector<std::string> phases;
};

}  // namespace stagetest
