// The program driving the demo scene headless: scripted taps, touches and keys reach the display's
// listeners at their frames, and screenshots show the frames they name.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "PixelSupport.h"
#include "engine/app/EngineScriptHooks.h"
#include "engine/app/Program.h"
#include "engine/support/DemoScene.h"
#include "engine/display/Display.h"
#include "engine/input/Input.h"
#include "support/TestFolders.h"

using namespace engine;
namespace fs = std::filesystem;

// Runs the whole program twice from a script file and checks what comes out: the events heard by
// listeners, the PNG files and the exit status. The first run records each touch and key with the
// engine's frame count, so a step delivered a frame early or late changes the compared text. The
// second run reuses the same parts with a screenshot into a folder the test never creates, and has
// to fail.
TEST(ScriptedDemo, InputAndScreenshotsArriveAtTheirFrames) {
    const Directories dirs = testsupport::testFolders();
    const fs::path script = dirs.temporary / "demo.txt";
    const fs::path early = dirs.temporary / "frame3.png", last = dirs.temporary / "last.png";
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before runProgram reads it.
    std::ofstream(script) << "at 2 tap 20 30\n"
                             "at 3 screenshot " << early.string() << "\n"
                             "at 4 touch began 100 100 2\nat 5 touch moved 110 120 2\nat 6 touch cancelled 110 120 2\n"
                             "at 7 key down left\nat 8 key up space\n";
    std::vector<std::string> seen;
    ProgramParts parts;
    parts.hooks = engineScriptHooks;
    parts.buildScene = [&](Engine& e) {
        buildDemoScene(e);
        e.display().stage()->addTouchListener([&](const TouchEvent& t) {  // before the demo's own
            seen.push_back(std::to_string(e.frameCount()) + " " + touchPhaseName(t.phase) + " " +
                           std::to_string(int(t.x)) + "," + std::to_string(int(t.y)) + " #" + std::to_string(t.id));
            // False passes the touch on to the demo's own listener, which has to move the marker
            // for the pixel check below.
            return false;
        });
        e.input().addKeyListener([&](const KeyEvent& k) {
            seen.push_back(std::to_string(e.frameCount()) + " key " + k.phase() + " " + k.keyName + " " +
                           std::to_string(k.nativeKeyCode));
            return true;
        });
    };
    std::ostringstream out, err;
    const int status = runProgram({"--headless", "--frames", "12", "--data-dir", dirs.documents.string(), "--script",
                                   script.string(), "--screenshot", last.string()},
                                  "demo", parts, out, err);
    ASSERT_EQ(status, kExitOk) << err.str();
    // One tap line gives two events, began at frame 2 and ended at frame 3, under id 0; the touch
    // lines keep their own id 2.
    EXPECT_EQ(seen, (std::vector<std::string>{"2 began 20,30 #0", "3 ended 20,30 #0", "4 began 100,100 #2",
                                               "5 moved 110,120 #2", "6 cancelled 110,120 #2", "7 key down left 123",
                                               "8 key up space 49"}));
    for (const fs::path& f : {early, last}) {
        auto png = testsupport::readPng(f);
        ASSERT_TRUE(png) << f;
        EXPECT_EQ(png->w, 640);
        EXPECT_EQ(png->h, 960);
    }
    // The demo moved its marker to the tap before frame 3 was drawn.
    auto shot = testsupport::readPng(early);
    // The picture has two pixels to a point, so the tap at 20,30 is looked up at pixel 40,60.
    EXPECT_TRUE(testsupport::pixel(shot.get(), 40, 60).near({255, 255, 255, 255}, 30)) << testsupport::pixel(shot.get(), 40, 60);

    std::ofstream(script) << "at 2 screenshot " << (dirs.temporary / "missing" / "x.png").string() << "\n";
    // A fresh stream, so that text from the first run cannot satisfy the search for the path.
    std::ostringstream err2;
    EXPECT_NE(runProgram({"--headless", "--frames", "5", "--data-dir", dirs.documents.string(), "--script",
                          script.string()},
                         "demo", parts, out, err2),
              kExitOk);
    EXPECT_NE(err2.str().find("missing"), std::string::npos) << err2.str();
}
