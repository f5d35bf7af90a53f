// The real program: two rounds played, then the title's scores button opens the desktop's scores
// panel over the title (screenshot), Escape closes it; the values shown are those kept in
// scores.json, which match the save.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/display/PixelSupport.h"
#include "game/ProgramRun.h"

using gametest::ProgramRun;

TEST(ScoresProgram, TheScoresPanelShowsTheRoundsPlayedAndEscapeClosesIt) {
    ProgramRun p("scores");
    const auto panel = p.file("panel.png"), closed = p.file("closed.png");
    // Play, the idle knight is flattened; retry, flattened again; main menu; the scores button.
    const std::string script = "at 40 tap 160 144\nat 570 tap 160 288\nat 830 tap 40 77\nat 900 tap 285 432\n"
                               "at 920 screenshot " + panel.string() + "\n"
                               "at 930 key down escape\nat 931 key up escape\n"
                               "at 950 screenshot " + closed.string() + "\nat 951 exit\n";
    ASSERT_EQ(p.run(script), 0) << p.output;

    std::ifstream in(p.docs() / "scores.json");
    ASSERT_TRUE(in);
    const auto scores = nlohmann::json::parse(in)["leaderboards"];
    const auto save = p.saved();
    // The phone simulates an iPhone: the scores are kept under Game Center's identifiers.
    EXPECT_EQ(scores["com.zarbix.leaderboard.deaths"], 2);
    EXPECT_EQ(scores["com.zarbix.leaderboard.deaths"], save["deaths"]);
    EXPECT_EQ(scores["com.zarbix.leaderboard.coins"], save["totalCollectedCoins"]);
    EXPECT_EQ(scores["com.zarbix.leaderboard.bestround"], save["bestRound"]);

    auto shot = testsupport::readPng(panel), after = testsupport::readPng(closed);
    ASSERT_TRUE(shot && after);
    // The panel's yellow headings on the dark panel; once closed, the title's sky is back.
    auto yellowIn = [&](int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < shot->w; ++x) {
                const auto c = testsupport::pixel(shot.get(), x, y);
                n += c.r > 150 && c.g > 140 && c.b < 90;
            }
        return n;
    };
    EXPECT_GT(yellowIn(90, 126), 500);    // "scores"
    EXPECT_GT(yellowIn(166, 206), 800);   // "leaderboards"
    EXPECT_LT(yellowIn(220, 340), 20);    // the rows are white and grey
    const auto corner = testsupport::pixel(shot.get(), 600, 20);
    EXPECT_LT(corner.r + corner.g + corner.b, 90);
    const auto sky = testsupport::pixel(after.get(), 600, 20);
    EXPECT_GT(sky.b, 150);
    // The value rows: the first three (the boards) are white, the locked achievements grey.
    auto whiteIn = [&](int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < shot->w; ++x) n += testsupport::pixel(shot.get(), x, y).near({255, 255, 255, 255}, 20);
        return n;
    };
    EXPECT_GT(whiteIn(225, 335), 1000);
    EXPECT_LT(whiteIn(425, 610), 20);
}
