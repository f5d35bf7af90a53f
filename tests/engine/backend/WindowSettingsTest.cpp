// What the window keeps between runs: the file's decoding (and its refusals), the set-aside rule
// for a file that cannot be read, and a windowed program run that starts as the last one ended.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/EngineLog.h"
#include "engine/app/Program.h"
#include "engine/backend/Window.h"
#include "engine/backend/WindowSettings.h"
#include "engine/display/Display.h"
#include "engine/display/Renderer.h"
#include "engine/system/Files.h"
#include "support/TestFolders.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(WindowSettings, DecodesWhatItWritesAndRefusesMalformedFiles) {
    const WindowSettings full{true, true, WindowPlace{-40, 25, 480, 720}};
    EXPECT_EQ(parseWindowSettings(encodeWindowSettings(full)), full);
    EXPECT_EQ(parseWindowSettings(encodeWindowSettings(WindowSettings{})), WindowSettings{});
    EXPECT_EQ(parseWindowSettings("{}"), WindowSettings{});

    const struct {
        const char* text;
        const char* reason;
    } bad[] = {
        {"[1]", "not a JSON object"},
        {"{\"fullscreen\": 1}", "\"fullscreen\" is not true or false"},
        {"{\"window\": {\"x\": 1, \"y\": 2, \"width\": 0, \"height\": 5}}", "\"width\" 0 is out of range"},
        {"{\"window\": {\"x\": 1, \"y\": 2, \"width\": 3}}", "\"height\" is missing or not a whole number"},
        {"{\"window\": {\"x\": 1.5, \"y\": 2, \"width\": 3, \"height\": 3}}", "\"x\" is missing or not a whole number"},
        {"{\"window\": {\"x\": 1, \"y\": 2, \"width\": 99999999999, \"height\": 3}}", "\"width\" 99999999999 is out of range"},
        {"{\"window\": 3}", "\"window\" is not an object"},
    };
    for (const auto& c : bad) {
        try {
            parseWindowSettings(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.reason) << c.text;
        }
    }
}

TEST(WindowSettings, AnUnreadableFileIsSetAsideAndTheDefaultsUsed) {
    Directories dirs = testsupport::testFolders();
    dirs.create();
    const Files files(dirs);
    const fs::path file = dirs.documents / WindowSettingsFile::kFile;
    std::ofstream(file) << "{\"fullscreen\": tru";
    EngineLog log;
    log.setSink([](const std::string&) {});
    WindowSettingsFile settings(files, log);
    EXPECT_EQ(settings.load(), WindowSettings{});
    EXPECT_FALSE(fs::exists(file));
    std::ifstream aside(dirs.documents / "window.json.unreadable-1");
    std::stringstream kept;
    kept << aside.rdbuf();
    EXPECT_EQ(kept.str(), "{\"fullscreen\": tru");
    ASSERT_FALSE(log.lines().empty());
    EXPECT_TRUE(log.lines().back().starts_with("window settings: " + file.string() + " cannot be read ("))
        << log.lines().back();

    // Saved afterwards, it reads back.
    settings.save({false, true, WindowPlace{10, 20, 320, 480}});
    EXPECT_EQ(WindowSettingsFile(files, log).load(), (WindowSettings{false, true, WindowPlace{10, 20, 320, 480}}));
}

// On SDL's dummy video driver: a window run keeps its modes and place in the documents folder, the
// next run starts with them, and a place off every display is not used.
TEST(WindowSettings, AWindowRunStartsAsTheLastOneEnded) {
    testsupport::TempFolder tmp("winsettings");
    const std::string docs = (tmp.path / "docs").string();
    struct Seen {
        bool fullscreen = false, pixelPerfect = false;
        std::optional<WindowPlace> place;
    } seen;
    ProgramParts parts;
    parts.runWindow = [&seen](Engine& e, const std::function<FrameStatus()>& frame) {
        while (frame() != FrameStatus::Over) {}
        seen = {e.window()->fullscreen(), e.display().renderer().pixelPerfect(), e.window()->windowedPlace()};
    };
    std::ostringstream out, err;
    ASSERT_EQ(runProgram({"--fullscreen", "--pixel-perfect", "--frames", "2", "--data-dir", docs}, "demo", parts, out, err),
              kExitOk)
        << err.str();
    EXPECT_TRUE(seen.fullscreen);
    const WindowSettings first = parseWindowSettings([&] {
        std::ifstream in(tmp.path / "docs" / WindowSettingsFile::kFile);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }());
    EXPECT_TRUE(first.fullscreen);
    EXPECT_TRUE(first.pixelPerfect);

    seen = {};
    ASSERT_EQ(runProgram({"--frames", "2", "--data-dir", docs}, "demo", parts, out, err), kExitOk) << err.str();
    EXPECT_TRUE(seen.fullscreen);
    EXPECT_TRUE(seen.pixelPerfect);

    // A window last seen on a display that is gone opens where a new one would.
    std::ofstream(tmp.path / "docs" / WindowSettingsFile::kFile)
        << encodeWindowSettings({false, false, WindowPlace{50000, 50000, 300, 450}});
    ASSERT_EQ(runProgram({"--frames", "2", "--data-dir", docs}, "demo", parts, out, err), kExitOk) << err.str();
    EXPECT_FALSE(seen.fullscreen);
    ASSERT_TRUE(seen.place);
    EXPECT_LT(seen.place->x, 50000);
    EXPECT_LT(seen.place->y, 50000);
    // A place on the display is taken as it was.
    std::ofstream(tmp.path / "docs" / WindowSettingsFile::kFile)
        << encodeWindowSettings({false, false, WindowPlace{30, 40, 300, 450}});
    ASSERT_EQ(runProgram({"--frames", "2", "--data-dir", docs}, "demo", parts, out, err), kExitOk) << err.str();
    EXPECT_EQ(seen.place, (WindowPlace{30, 40, 300, 450}));
}
