// The real program, headless with an input script, read back through the save it leaves: the
// ending bought from the title store, suspend and resume, reminders, the first-death bonus.
#include "engine/display/PixelSupport.h"
#include "game/ProgramRun.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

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

namespace {

std::string bytesOf(const std::filesystem::path& file) {
    std::stringstream s;
    s << std::ifstream(file, std::ios::binary).rdbuf();
    return s.str();
}

}  // namespace

// With seed 7 the idle knight is flattened about frame 365 of a round started at frame 40; the
// first death pays its bonus half a second later.
TEST(WholeProgram, WhileSuspendedTheFieldStandsStill) {
    ProgramRun run("suspend");
    const auto before = run.file("before.png"), away = run.file("away.png");
    ASSERT_EQ(run.run(std::string("at 40 tap ") + kTitlePlay + "\n" +
                      "at 300 screenshot " + before.string() + "\n" +
                      "at 301 suspend\n"
                      "at 340 screenshot " + away.string() + "\n"
                      "at 600 resume\n"
                      "at 1200 exit\n"),
              0)
        << run.output;
    // Nothing moved while the app was away: the field looks exactly as it did.
    const std::string shot = bytesOf(before);
    ASSERT_FALSE(shot.empty());
    EXPECT_TRUE(bytesOf(away) == shot) << "the frame drawn while suspended differs from the last one before";
    // And that frame is the round: the sky at the right edge, the grass across the phone's width.
    const auto png = testsupport::readPng(before);
    ASSERT_TRUE(png);
    EXPECT_TRUE(testsupport::pixel(png.get(), 637, 480).near({153, 231, 232, 255}, 3)) << testsupport::pixel(png.get(), 637, 480);
    int grass = 0;
    for (int x = 0; x < png->w; ++x) {
        const auto c = testsupport::pixel(png.get(), x, 960 - 2 * 112);
        grass += c.g > c.r + 40 && c.g > c.b + 40;
    }
    EXPECT_GT(grass, png->w * 6 / 10);
}

TEST(WholeProgram, TheFirstDeathBonusDueDuringASuspendIsPaidAfterTheResume) {
    ProgramRun run("first-death");
    ASSERT_EQ(run.run(std::string("at 40 tap ") + kTitlePlay + "\nat 375 suspend\nat 600 resume\nat 700 exit\n"), 0)
        << run.output;
    const auto saved = run.saved();
    ASSERT_EQ(saved["deaths"], 1) << "the knight was not flattened between frames 40 and 375";
    EXPECT_EQ(saved["coins"], 250);
    EXPECT_EQ(saved["totalCollectedCoins"], 250);
}

TEST(WholeProgram, AReminderScheduledOnSuspendAndOpenedWhileAwayPaysAfterTheResume) {
    ProgramRun run("reminder");
    ASSERT_EQ(run.run("at 30 suspend\nat 60 notify\nat 90 resume\nat 150 exit\n"), 0) << run.output;
    const auto saved = run.saved();
    EXPECT_EQ(saved["coins"], 250);
    EXPECT_EQ(saved["totalCollectedCoins"], 250);
    EXPECT_EQ(saved["nagIndex"], 2);  // the next departure uses the next text
    // The reminder the suspend scheduled was the one opened; the exit scheduled no other, as
    // the opened one's moment has not passed.
    EXPECT_TRUE(run.reminders()["pending"].empty()) << run.reminders().dump();
}

TEST(WholeProgram, OnlyALaunchThroughAReminderPaysAndUnopenedRemindersAreDropped) {
    struct Case {
        const char* name;
        const char* args;
        bool remindersDue;
        int coins;
        const char* said;
    };
    for (const Case& c : {Case{"plain launch", "", true, 0, "was not opened; dropped"},
                          Case{"through a reminder", "--from-reminder", true, 250, "was not opened; dropped"},
                          Case{"through a reminder, none due", "--from-reminder", false, 0, "none is due"}}) {
        SCOPED_TRACE(c.name);
        ProgramRun run("from-reminder");
        run.startFrom({{"nagIndex", 3}});
        if (c.remindersDue) {
            // Two reminders that fell due long ago, while the game was closed.
            const nlohmann::json due = {
                {"nextId", 3},
                {"pending",
                 {{{"id", 1}, {"fireAt", 1000}, {"alert", "Hey, don't forget the princess!"}, {"sound", "sfx/coin.wav"}},
                  {{"id", 2}, {"fireAt", 2000}, {"alert", "Help me! Help me! - Princess"}, {"sound", "sfx/coin.wav"}}}}};
            std::ofstream(run.docs() / "notifications.json") << due.dump();
        }
        ASSERT_EQ(run.run("at 60 exit\n", c.args), 0) << run.output;
        EXPECT_EQ(run.saved()["coins"], c.coins);
        EXPECT_EQ(run.saved()["nagIndex"], 3);  // a launch from a reminder keeps the stored text
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
        // Neither comes back: the exit scheduled the only reminder left, a new one.
        const auto left = run.reminders()["pending"];
        ASSERT_EQ(left.size(), 1u) << left.dump();
        EXPECT_GT(left[0]["id"].get<int>(), c.remindersDue ? 2 : 0);
    }
}
