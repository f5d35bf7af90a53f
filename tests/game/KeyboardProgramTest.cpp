// The real program played with keys only: Enter on the title starts a round, the idle knight is
// flattened, and Escape on the game-over screen goes back to the title.
#include <gtest/gtest.h>

#include "engine/display/PixelSupport.h"
#include "game/ProgramRun.h"

TEST(KeyboardProgram, EnterPlaysARoundAndEscapeOnGameOverReturnsToTheTitle) {
    gametest::ProgramRun run("keys");
    const auto title = run.file("title.png"), round = run.file("round.png"), back = run.file("back.png");
    std::ostringstream script;
    script << "at 30 screenshot " << title.string() << "\n"
           << "at 40 key down return\nat 41 key up return\n"
           << "at 330 screenshot " << round.string() << "\n"
           << "at 4000 key down escape\nat 4001 key up escape\n"
           << "at 4200 screenshot " << back.string() << "\n"
           << "at 4201 exit\n";
    ASSERT_EQ(run.run(script.str()), 0) << run.output;

    auto titleShot = testsupport::readPng(title), roundShot = testsupport::readPng(round), backShot = testsupport::readPng(back);
    ASSERT_TRUE(titleShot && roundShot && backShot);
    // The play button (at 30 % of the height, across the middle) is gone in the round and back
    // on the title; there it shows the keyboard's focus, darker than before any key.
    const auto before = testsupport::pixel(titleShot.get(), 320, 288), during = testsupport::pixel(roundShot.get(), 320, 288),
               after = testsupport::pixel(backShot.get(), 320, 288);
    EXPECT_FALSE(before.near(during, 10));
    EXPECT_FALSE(after.near(during, 10));
    EXPECT_LT(after.g, before.g);
    EXPECT_NEAR(after.g * 2, before.g, 8);

    EXPECT_EQ(run.saved()["deaths"], 1);
}
