// The real program, headless with an input script: the title screen, a tap on play, a round in
// which the idle knight is flattened, and the progress saved when the run ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "engine/display/PixelSupport.h"

namespace fs = std::filesystem;

TEST(GameProgram, ATapOnPlayStartsARoundAndTheRunSavesWhatHappened) {
    const fs::path dir = fs::temp_directory_path() / ("zarbix-play-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path title = dir / "title.png", round = dir / "round.png", script = dir / "play.txt";
    // The play button sits at 30 % of the screen's height, across the middle.
    std::ofstream(script) << "at 30 screenshot " << title.string() << "\n"
                          << "at 40 tap 160 144\n"
                          << "at 330 screenshot " << round.string() << "\n"
                          << "at 3600 exit\n";
    const std::string cmd = "'" + std::string(ZARBIX_BINARY) + "' --headless --seed 7 --data-dir '" + (dir / "docs").string() +
                            "' --script '" + script.string() + "' >'" + (dir / "out.txt").string() + "' 2>&1";
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    ASSERT_EQ(WEXITSTATUS(raw), 0) << std::ifstream(dir / "out.txt").rdbuf();

    auto titleShot = testsupport::readPng(title), roundShot = testsupport::readPng(round);
    ASSERT_TRUE(titleShot && roundShot);
    EXPECT_EQ(titleShot->w, 640);
    EXPECT_EQ(titleShot->h, 960);
    // The play button is gone from the middle of the screen once the round runs.
    EXPECT_FALSE(testsupport::pixel(titleShot.get(), 320, 288).near(testsupport::pixel(roundShot.get(), 320, 288), 10));

    std::ifstream saved(dir / "docs" / "orbo_persistent");
    ASSERT_TRUE(saved);
    const auto state = nlohmann::json::parse(saved);
    EXPECT_EQ(state["firstLaunch"], false);  // the run's end was a normal exit
    EXPECT_EQ(state["deaths"], 1);           // a knight who never moves is flattened within the minute
    fs::remove_all(dir);
}
