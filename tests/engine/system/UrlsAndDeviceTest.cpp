/*
 * Checks two small engine services: opening addresses and describing the device. A headless engine
 * records and logs an accepted address instead of launching anything, while a malformed one
 * throws. The device answers are derived from the profile in the engine's configuration, so a test
 * picks the profile before it builds the engine.
 */
#include <gtest/gtest.h>

#include "SystemTestFolders.h"
#include "engine/system/DeviceInfo.h"
#include "engine/system/Urls.h"

using namespace engine;
using namespace engine::test;

TEST(Urls, HeadlessOpeningIsOnlyLogged) {
    Engine e(configAt(systemTestFolders(), 1'700'000'000));
    EXPECT_TRUE(e.urls().open("https://example.org/soundtrack"));
    EXPECT_TRUE(e.urls().open("mailto:someone@example.org"));
    EXPECT_EQ(e.urls().opened(), (std::vector<std::string>{"https://example.org/soundtrack", "mailto:someone@example.org"}));
    ASSERT_FALSE(e.log().lines().empty());
    EXPECT_NE(e.log().lines().back().find("mailto:someone@example.org"), std::string::npos);

    // In order: empty, no scheme, an empty scheme, a scheme starting with a digit, a blank, a line
    // break, and nothing after the colon.
    for (const char* bad : {"", "example.org", "://x", "1http://x", "https://a b", "https://x\n", "https:"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(e.urls().open(bad), std::invalid_argument);
    }
    // The refused addresses left no trace in the list; the two from above are still its whole
    // content.
    EXPECT_EQ(e.urls().opened().size(), 2u);
}

TEST(DeviceInfo, ComesFromTheDeviceProfile) {
    struct Case {
        const char* profile;
        const char* platform;
        const char* model;
    } cases[] = {
        {"phone", "iPhone OS", "iPhone"},
        {"tablet", "iPhone OS", "iPad"},
        {"android", "Android", "Nexus One"},
        {"kindle", "Android", "Kindle Fire"},
        {"mac", "Mac OS X", "Mac"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        EngineConfig cfg;
        cfg.device = *findDeviceProfile(c.profile);
        Engine e(cfg);
        EXPECT_EQ(e.deviceInfo().environment(), "simulator");
        EXPECT_EQ(e.deviceInfo().info("platformName").asString(), c.platform);
        EXPECT_EQ(e.deviceInfo().info("model").asString(), c.model);
        EXPECT_EQ(e.deviceInfo().info("orientation").asString(), "portrait");
    }
    DeviceProfile wide = defaultDeviceProfile();
    // Orientation follows from the pixel size: swapping the sides makes the profile wider than
    // high, which reads as landscape.
    std::swap(wide.pixelWidth, wide.pixelHeight);
    EXPECT_EQ(DeviceInfo(wide).orientation(), "landscapeRight");
    try {
        DeviceInfo(wide).info("batteryLevel");
        // Reached only if the unknown key did not throw.
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& ex) {
        EXPECT_NE(std::string(ex.what()).find("\"batteryLevel\""), std::string::npos);
    }
}
