/*
 * Checks how 320 x 480 content is scaled and centred on device screens of other shapes, and which
 * image suffix goes with them.
 */
#include <gtest/gtest.h>

#include "engine/app/ContentArea.h"

using namespace engine;

TEST(ContentArea, LetterboxesTheContentOntoEachProfile) {
    struct Case {
        const char* device;
        double scale, originX, originY;
        const char* suffix;
    };
    // A negative origin is the spare room beside the content: the tablet shows 360 units across,
    // so 20 lie on either side.
    const Case cases[] = {
        {"phone", 0.5, 0, 0, "@2x"},
        {"tablet", 0.46875, -20, 0, "@2x"},
        {"android", 480.0 / 320 == 1.5 ? 1 / 1.5 : 0, 0, -(800 / 1.5 - 480) / 2, "@1_5x"},
        {"android-large", 1 / 3.0, 0, -(1600 / 3.0 - 480) / 2, "@2x"},
    };
    for (const auto& c : cases) {
        ContentArea a(*findDeviceProfile(c.device));
        EXPECT_NEAR(a.scaleX, c.scale, 1e-9) << c.device;
        EXPECT_NEAR(a.screenOriginX, c.originX, 1e-9) << c.device;
        EXPECT_NEAR(a.screenOriginY, c.originY, 1e-9) << c.device;
        EXPECT_EQ(a.imageSuffix(), c.suffix) << c.device;
        EXPECT_DOUBLE_EQ(a.contentCenterX, 160);
    }
}
