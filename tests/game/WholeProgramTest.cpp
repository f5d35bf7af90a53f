// The real program, headless with an input script, read back through the save it leaves: the
// ending bought from the title store, suspend and resume, reminders, the first-death bonus.
#include "game/ProgramRun.h"

using gametest::ProgramRun;

namespace {

// Content points of the title screen's controls and the title store's (the store sits at the
// middle of the screen).
constexpr const char* kTitlePlay = "160 144";
constexpr const char* kTitleStore = "160 216";
constexpr const char* kTitleEnding = "160 288";
constexpr const char* kStoreLeftArrow = "52 192";  // from the first item back to the last, the ending
constexpr const char* kStoreBuy = "160 338";

// Opens the title store, pages to the ending, buys it and dismisses the celebration (frame 170);
// the ending then runs until about frame 1800 and hands back to the title.
std::string buyTheEndingFromTheTitleStore() {
    return std::string("at 30 tap ") + kTitleStore + "\n" + "at 80 tap " + kStoreLeftArrow + "\n" + "at 100 tap " +
           kStoreBuy + "\n" + "at 170 tap 160 240\n";
}

// Taps on every control of the title screen while the ending plays.
std::string tapTheTitleDuringTheEnding() {
    std::string s;
    int frame = 450;
    for (int round = 0; round < 3; ++round)
        for (const char* at : {kTitlePlay, kTitleStore, kTitleEnding, "30 432", "290 432", "160 432"}) {
            s += "at " + std::to_string(frame) + " tap " + at + "\n";
            frame += 40;
        }
    return s;
}

}  // namespace

TEST(WholeProgram, TheEndingBoughtFromTheTitleStoreIgnoresTheTitleMenuUntilItHandsBack) {
    const nlohmann::json start = {{"coins", 1000500}};
    ProgramRun during("ending-bought");
    during.startFrom(start);
    ASSERT_EQ(during.run(buyTheEndingFromTheTitleStore() + tapTheTitleDuringTheEnding() + "at 1780 exit\n"), 0)
        << during.output;
    const auto before = during.saved();
    EXPECT_EQ(before["store"]["beat_the_game"], true);
    EXPECT_EQ(before["coins"], 500);  // nothing earned: no round ran under the ending
    EXPECT_EQ(before["deaths"], 0);
    EXPECT_EQ(before["totalCollectedCoins"], 0);

    // The same run carried on: once the ending has handed back, play starts a round as ever and
    // the idle knight is flattened in it.
    ProgramRun after("ending-bought-after");
    after.startFrom(start);
    ASSERT_EQ(after.run(buyTheEndingFromTheTitleStore() + tapTheTitleDuringTheEnding() + "at 1900 tap " + kTitlePlay +
                        "\nat 5500 exit\n"),
              0)
        << after.output;
    EXPECT_EQ(after.saved()["deaths"], 1);
}
