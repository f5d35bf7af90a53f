/*
 * Checks how the platform, model and environment a device reports are turned into a platform
 * record. Detection is tried through a device profile and through three plain strings, then the
 * record is read as a table, and last as the module that builds it from the engine's own device.
 * An empty model in the record means no known family, and the table form shows it as false.
 */
#include <gtest/gtest.h>

#include "com/orbo/Framework.h"
#include "com/orbo/platform.h"
#include "engine/app/DeviceProfile.h"
#include "engine/app/Engine.h"

using namespace orbo;

namespace {

// Returns a copy, so callers may change it. An unknown name records a failure and yields a default
// profile, which lets the test go on without following a null pointer.
engine::DeviceProfile profile(const char* name) {
    const engine::DeviceProfile* p = engine::findDeviceProfile(name);
    EXPECT_NE(p, nullptr) << name;
    return p ? *p : engine::DeviceProfile{};
}

// Works on its own copy; the profile found by name keeps its environment.
engine::DeviceProfile onDevice(engine::DeviceProfile p) {
    p.environment = "device";
    return p;
}

}  // namespace

TEST(Platform, DetectsNameFlagsAndModelForEveryProfile) {
    struct Case {
        engine::DeviceProfile device;
        const char* name;
        bool simulator;
        const char* model;  // "" for false
    };
    // Rows without onDevice rely on the profile's own environment being the simulator. The same
    // ipod profile therefore appears twice with different families.
    const Case cases[] = {
        {profile("phone"), "ios", true, "iphone"},
        {profile("tablet"), "ios", true, "ipad"},
        // In the simulator every other model counts as a generic Android device ...
        {profile("ipod"), "ios", true, "android"},
        // ... while an iOS device that is neither iPhone nor iPad has no family.
        {onDevice(profile("ipod")), "ios", false, ""},
        {profile("android"), "android", true, "android"},
        {onDevice(profile("android-large")), "android", false, "android"},
        {profile("kindle"), "android", true, "amazon"},
        {onDevice(profile("nook")), "android", false, "nook"},
        {profile("mac"), "mac", true, "android"},
        {onDevice(profile("win")), "win", false, ""},
    };
    for (const auto& c : cases) {
        const Platform p = Platform::detect(c.device);
        SCOPED_TRACE(c.device.name + " in " + c.device.environment);
        EXPECT_EQ(p.name, c.name);
        EXPECT_EQ(p.simulator, c.simulator);
        EXPECT_EQ(p.model, c.model);
        // The flags are compared with the name, so at most one is true, and none is for a name
        // such as "unknown".
        EXPECT_EQ(p.android, p.name == "android");
        EXPECT_EQ(p.ios, p.name == "ios");
        EXPECT_EQ(p.win, p.name == "win");
        EXPECT_EQ(p.mac, p.name == "mac");
    }
}

TEST(Platform, MatchesNamesWithoutRegardToCaseAndModelsByRule) {
    struct Case {
        const char* os;
        const char* model;
        const char* env;
        const char* name;
        const char* family;
    };
    // Name and family are decided separately: "iPhone OS" gives ios and "IPAD" gives ipad. The two
    // Linux rows differ only in the environment, which alone supplies the family "android" in the
    // simulator.
    const Case cases[] = {
        {"ANDROID", "KFTT Kindle Fire HD", "device", "android", "amazon"},
        {"iPhone OS", "IPAD", "device", "ios", "ipad"},
        // Only the exact names iPhone and iPad count; a model that merely contains them does not.
        {"iPhone OS", "iPhone Simulator", "device", "ios", ""},
        {"Android", "BN NookHD+", "device", "android", "nook"},
        {"Android", "kindle nook", "device", "android", "amazon"},  // kindle is tested first
        {"Linux", "Desktop", "device", "unknown", ""},
        {"Linux", "Desktop", "simulator", "unknown", "android"},
        {"MAC OS X", "iMac", "device", "mac", ""},
        {"Windows", "PC", "device", "unknown", ""},  // only "win" itself names Windows
    };
    for (const auto& c : cases) {
        const Platform p = Platform::detect(c.os, c.model, c.env);
        // Set before the checks so that a failure names its row.
        SCOPED_TRACE(std::string(c.os) + " / " + c.model + " / " + c.env);
        EXPECT_EQ(p.name, c.name);
        EXPECT_EQ(p.model, c.family);
        EXPECT_EQ(p.simulator, std::string(c.env) == "simulator");
    }
}

TEST(Platform, RecordTableReadsAsItsName) {
    const auto t = Platform::detect(onDevice(profile("ipod"))).toTable();
    EXPECT_EQ(t->get("name"), Value("ios"));
    EXPECT_EQ(t->get("ios"), Value(true));
    EXPECT_EQ(t->get("android"), Value(false));
    EXPECT_EQ(t->get("simulator"), Value(false));
    // The record's empty model becomes false here, so a script can test it as a condition.
    EXPECT_EQ(t->get("model"), Value(false));
    EXPECT_EQ(Value(t).toText(), "ios");
    EXPECT_EQ(Platform::detect(profile("kindle")).toTable()->get("model"), Value("amazon"));
}

TEST(Platform, ModuleBuildsTheRecordOnceFromTheEngineDevice) {
    engine::EngineConfig config;
    config.device = profile("nook");
    // The device has to be in the configuration before the engine is built. The framework is
    // declared after the engine it uses and is therefore destroyed first.
    engine::Engine e(config);
    Framework fw(e);
    const Value record = fw.require("com.orbo.platform");
    EXPECT_EQ(record.toText(), "android");
    EXPECT_EQ(record[Value("model")], Value("nook"));
    // Comparing addresses shows that both calls return the same record and not two equal ones.
    EXPECT_EQ(&platform(fw), &platform(fw));
    EXPECT_EQ(platform(fw).model, "nook");
    // The require above and the platform() calls share one load of the module.
    EXPECT_EQ(fw.loader().loadCount("com.orbo.platform"), 1);
}
