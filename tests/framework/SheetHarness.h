// A started framework on one of the simulated devices, with the sheets the asset build wrote (or
// a resources folder of the test's own), for the atlas and font tests.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "Harness.h"
#include "com/orbo/Atlas.h"
#include "engine/app/DeviceProfile.h"
#include "engine/app/Engine.h"
#include "support/TestFolders.h"

namespace test {

inline engine::EngineConfig deviceNamed(const std::string& device, const std::filesystem::path& resources = {}) {
    engine::EngineConfig c;
    c.device = *engine::findDeviceProfile(device);
    if (!resources.empty()) {
        c.dirs = testsupport::testFolders();
        c.dirs.resources = resources;
    }
    return c;
}

struct SheetHarness : Harness {
    explicit SheetHarness(const std::string& device = "phone", const std::filesystem::path& resources = {})
        : Harness(deviceNamed(device, resources)) {
        orbo = fw.start();  // with the screen metrics of the device
    }

    // atlas(args...) as game code calls it.
    Value atlas(std::initializer_list<Value> args) { return fw.global("atlas").asFunction()->call(args); }
    std::shared_ptr<orbo::AtlasHandle> handle(const Value& h) { return orbo::atlasHandle(h); }
    // handle:op(args...)
    Value method(const Value& object, const char* name, std::initializer_list<Value> args = {}) {
        std::vector<Value> all{object};
        all.insert(all.end(), args.begin(), args.end());
        Value f = object.isObject() ? object.asObject()->get(name) : object[Value(name)];
        if (!f.isFunction()) throw std::runtime_error(std::string("no method ") + name);
        return (*f.asFunction())(all);
    }
    double adjustedScale() { return orbo->get("adjustedScale").asNumber(); }

    TableRef orbo;
};

}  // namespace test
