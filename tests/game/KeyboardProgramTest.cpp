// The real program played with keys only: Enter on the title starts a round, the idle knight is
// flattened, and Escape on the game-over screen goes back to the title.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "engine/display/PixelSupport.h"

namespace fs = std::filesystem;

TEST(KeyboardProgram, EnterPlaysARoundAndEscapeOnGameOverReturnsToTheTitle) {
    const fs::path dir = fs::temp_directory_path() / ("zarbix-keys-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path title = dir / "title.png", round = dir / "round.png", back = dir / "back.png", script = dir / "keys.txt";
    std::ofstream(script) << "at 30 screenshot " << title.string() << "\n"
                          << "at 40 key down return\nat 41 key up return\n"
                          << "at 330 screenshot " << round.string() << "\n"
                          << "at 4000 key down escape\nat 4001 key up escape\n"
                          << "at 4200 screenshot " << back.string() << "\n"
                          << "at 4201 exit\n";
    const std::string cmd = "'" + std::string(ZARBIX_BINARY) + "' --headless --seed 7 --data-dir '" + (dir / "docs").string() +
                            "' --script '" + script.string() + "' >'" + (dir / "out.txt").string() + "' 2>&1";
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    ASSERT_EQ(WEXITSTATUS(raw), 0) << std::ifstream(dir / "out.txt").rdbuf();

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

    std::ifstream saved(dir / "docs" / "orbo_persistent");
    ASSERT_TRUE(saved);
    EXPECT_EQ(nlohmann::json::parse(saved)["deaths"], 1);
    fs::remove_all(dir);
}
