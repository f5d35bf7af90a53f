// The real program, headless with an input script: the title screen, a tap on play, a round in
// which the idle knight is flattened, and the progress saved when the run ends.
#include <gtest/gtest.h>

#include "engine/display/PixelSupport.h"
#include "game/ProgramRun.h"

TEST(GameProgram, ATapOnPlayStartsARoundAndTheRunSavesWhatHappened) {
    gametest::ProgramRun run("play");
    const auto title = run.file("title.png"), round = run.file("round.png");
    // The play button sits at 30 % of the screen's height, across the middle.
    std::ostringstream script;
    script << "at 30 screenshot " << title.string() << "\n"
           << "at 40 tap 160 144\n"
           << "at 330 screenshot " << round.string() << "\n"
           << "at 3600 exit\n";
    ASSERT_EQ(run.run(script.str()), 0) << run.output;

    auto titleShot = testsupport::readPng(title), roundShot = testsupport::readPng(round);
    ASSERT_TRUE(titleShot && roundShot);
    EXPECT_EQ(titleShot->w, 640);
    EXPECT_EQ(titleShot->h, 960);
    // The play button is gone from the middle of the screen once the round runs.
    EXPECT_FALSE(testsupport::pixel(titleShot.get(), 320, 288).near(testsupport::pixel(roundShot.get(), 320, 288), 10));

    const auto state = run.saved();
    EXPECT_EQ(state["firstLaunch"], false);  // the run's end was a normal exit
    EXPECT_EQ(state["deaths"], 1);           // a knight who never moves is flattened within the minute
}
