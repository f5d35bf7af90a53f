// The kit's reach to the game's shared state (the sprite atlas, the pixel font, the Stage plugin)
// names what is missing when start-up has not made it, rather than handing out an empty value.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameHarness.h"
#include "com/zarbix/kit/Kit.h"

namespace {

using gametest::GameHarness;
using namespace zarbix;

TEST(KitSharedState, BeforeStartUpEachHelperNamesWhatIsMissingAndAfterItReachesIt) {
    const struct {
        const char* named;
        std::function<void(orbo::Framework&)> reach;
    } cases[] = {
        {"SPRITES", [](orbo::Framework& fw) { kit::sprites(fw); }},
        {"pixel", [](orbo::Framework& fw) { kit::pixelFont(fw); }},
        {"Stage", [](orbo::Framework& fw) { kit::stage(fw); }},
    };
    GameHarness bare;
    GameHarness started;
    started.prepare();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        try {
            c.reach(bare.fw);
            ADD_FAILURE() << "no error before start-up";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
        EXPECT_NO_THROW(c.reach(started.fw));
    }
    EXPECT_TRUE(kit::sprites(started.fw).still("pow"));
}

}  // namespace
