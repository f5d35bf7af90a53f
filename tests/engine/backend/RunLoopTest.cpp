/*
 * Runs whole engines, headless or in a window, and checks what comes out: frame counts, logged
 * events and saved pictures. In the window test, listeners append to one log, SDL events are
 * pushed, and only then does run() deliver them, so the log's order shows how input was
 * translated. Listeners must be added before that run, and the log is emptied between its two
 * halves. Pictures are taken after frames have run and are read back as PNG files from the
 * engine's temporary folder.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../display/PixelSupport.h"
#include "support/SdlEvents.h"
#include "engine/app/Engine.h"
#include "engine/support/DemoScene.h"
#include "engine/display/Display.h"
#include "engine/input/Input.h"

using namespace engine;

TEST(RunLoop, HeadlessRunsStopAtTheFrameLimitOrAnExitRequest) {
    Engine e;
    e.run(5);
    EXPECT_EQ(e.frameCount(), 5u);
    // The count carries on from the first run, so run() without a limit plays frames 6 to 9 and
    // ends with the frame that asked for the exit.
    e.frames().add([&](const FrameEvent& f) {
        if (f.frame == 9) e.requestExit();
    });
    e.run();
    EXPECT_EQ(e.frameCount(), 9u);
    // Game time moves by a fixed step per frame, whatever the real time spent, so it can be
    // compared exactly.
    EXPECT_DOUBLE_EQ(e.clock().nowMs(), 9 * Clock::kFrameMs);
}

namespace {

// SDL_Event is a union, so the position must go into the member that matches the type. A motion's
// button state stays 0; a drag is recognised from the button press pushed before it.
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event ev{};
    ev.type = type;
    if (type == SDL_MOUSEMOTION) {
        ev.motion.x = x;
        ev.motion.y = y;
    } else {
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.x = x;
        ev.button.y = y;
    }
    return ev;
}

}  // namespace

// The window here is SDL's dummy video driver: a real window object without a screen.
TEST(RunLoop, TheWindowTurnsMouseKeysAndWindowEventsIntoEngineEvents) {
    EngineConfig c;
    c.headless = false;
    c.zoom = 0.5;  // a 320 x 480 window for the 640 x 960 device
    Engine e(c);
    // Placed by its centre, it covers 10 to 310 across and 40 to 440 down, so the press at 80,120
    // lands on it.
    auto pad = e.display().newRect(160, 240, 300, 400);
    std::vector<std::string> log;
    pad->addTouchListener([&](const TouchEvent& ev) {
        log.push_back(std::string(touchPhaseName(ev.phase)) + " " + std::to_string(int(ev.x)) + "," +
                      std::to_string(int(ev.y)));
        return true;
    });
    e.input().addKeyListener([&](const KeyEvent& k) {
        log.push_back(std::string("key ") + k.phase() + " " + k.keyName + " " + std::to_string(k.nativeKeyCode));
        return true;
    });
    e.app().add([&](const AppEvent& a) { log.push_back(appEventName(a.type)); });

    testsupport::pushSdlEvent(mouse(SDL_MOUSEBUTTONDOWN, 80, 120));  // window pixels x 2 = device pixels; / 2 = content units
    testsupport::pushSdlEvent(mouse(SDL_MOUSEMOTION, 90, 130));
    testsupport::pushSdlEvent(mouse(SDL_MOUSEBUTTONUP, 90, 130));
    testsupport::pushSdlEvent(mouse(SDL_MOUSEMOTION, 10, 10));  // no button down: not a touch
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_LEFT;
    testsupport::pushSdlEvent(key);
    // The key symbol is still set from the press, so the release names the same key.
    key.type = SDL_KEYUP;
    testsupport::pushSdlEvent(key);
    e.run(2);
    EXPECT_EQ(log, (std::vector<std::string>{"began 80,120", "moved 90,130", "ended 90,130", "key down left 123",
                                              "key up left 123"}));

    log.clear();
    SDL_Event win{};
    win.type = SDL_WINDOWEVENT;
    win.window.event = SDL_WINDOWEVENT_MINIMIZED;
    testsupport::pushSdlEvent(win);
    win.window.event = SDL_WINDOWEVENT_RESTORED;
    testsupport::pushSdlEvent(win);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    testsupport::pushSdlEvent(quit);
    e.run(100);
    EXPECT_EQ(log, (std::vector<std::string>{"applicationSuspend", "applicationResume", "applicationExit"}));
    EXPECT_TRUE(e.exitRequested());
    // The quit event ended the run, not the limit of 100.
    EXPECT_LT(e.frameCount(), 100u);

    // The frame is drawn at the device's size whatever the window's.
    const auto file = e.dirs().temporary / "window.png";
    ASSERT_TRUE(e.display().screenshot(file)) << e.display().lastError();
    auto png = testsupport::readPng(file);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->w, 640);
    EXPECT_EQ(png->h, 960);
    EXPECT_TRUE(testsupport::pixel(png.get(), 320, 480).near({255, 255, 255, 255}));
    // Device pixel 10,10 is content point 5,5, outside the pad's left edge at 10 and top edge at
    // 40.
    EXPECT_TRUE(testsupport::pixel(png.get(), 10, 10).near({0, 0, 0, 255}));
}

TEST(DemoScene, RunsHeadlessAndShowsItsSkyGroundAndWalker) {
    Engine e;
    buildDemoScene(e);
    e.runFrames(2);
    const auto first = e.dirs().temporary / "demo-1.png";
    ASSERT_TRUE(e.display().screenshot(first));
    e.runFrames(60);
    const auto later = e.dirs().temporary / "demo-2.png";
    ASSERT_TRUE(e.display().screenshot(later));
    auto a = testsupport::readPng(first), b = testsupport::readPng(later);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(testsupport::pixel(a.get(), 320, 20).near({120, 189, 245, 255}, 3)) << testsupport::pixel(a.get(), 320, 20);
    EXPECT_TRUE(testsupport::pixel(a.get(), 320, 940).near({89, 179, 77, 255}, 3)) << testsupport::pixel(a.get(), 320, 940);
    // Something moved along the ground between the two shots.
    int changed = 0;
    // Every second pixel of the band is compared: 65 rows of 320, 20800 samples, of which just
    // under 1% must differ.
    for (int y = 700; y < 830; y += 2)
        for (int x = 0; x < 640; x += 2) changed += !testsupport::pixel(a.get(), x, y).near(testsupport::pixel(b.get(), x, y));
    EXPECT_GT(changed, 200);
}
