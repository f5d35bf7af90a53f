// The desktop window's own behaviour on SDL's dummy video driver: a resized window keeps the
// picture's aspect with bars and maps the mouse through them; losing the focus suspends and
// regaining it resumes; the window's keys (F10, F11, F12, Alt+Enter) never reach the game.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/SdlEvents.h"
#include "engine/app/Engine.h"
#include "engine/backend/Window.h"
#include "engine/display/Display.h"
#include "engine/display/PixelSupport.h"
#include "engine/display/Renderer.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

void pushWindow(Uint8 event) {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = event;
    testsupport::pushSdlEvent(ev);
}

void pushKey(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event ev{};
        ev.type = type;
        ev.key.keysym.sym = sym;
        ev.key.keysym.mod = mod;
        testsupport::pushSdlEvent(ev);
    }
}

struct WindowRun {
    Engine engine;
    std::vector<std::string> log;
    static EngineConfig config() {
        EngineConfig c;
        c.headless = false;
        c.zoom = 0.5;  // 320 x 480 for the 640 x 960 phone
        c.title = "demo";  // screenshots are named after the program
        return c;
    }
    WindowRun() : engine(config()) {
        engine.app().add([this](const AppEvent& a) { log.push_back(appEventName(a.type)); });
        engine.input().addKeyListener([this](const KeyEvent& k) {
            log.push_back(std::string("key ") + k.phase() + " " + k.keyName);
            return true;
        });
    }
};

}  // namespace

TEST(WindowDesktop, LosingTheFocusSuspendsAndRegainingItResumes) {
    WindowRun w;
    // All handled before the next frame (a suspended window runs none).
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);  // once is enough
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Minimised and back: the same, and the focus coming back too resumes only once.
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindow(SDL_WINDOWEVENT_RESTORED);
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    w.engine.run(w.engine.frameCount() + 1);
    EXPECT_EQ(w.log, (std::vector<std::string>{"applicationSuspend", "applicationResume", "applicationSuspend",
                                                "applicationResume"}));
}

TEST(WindowDesktop, TheWindowsOwnKeysSwitchItsModesAndReachNoGame) {
    const auto pictures = std::filesystem::temp_directory_path() / ("pictures-" + std::to_string(::getpid()));
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfig = oldConfig ? oldConfig : "";
    std::filesystem::create_directories(pictures / "cfg");
    { std::ofstream(pictures / "cfg" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"" << (pictures / "shots").string() << "\"\n"; }
    setenv("XDG_CONFIG_HOME", (pictures / "cfg").c_str(), 1);

    WindowRun w;
    w.engine.display().newRect(160, 240, 100, 100)->setFillColor({1, 0, 0, 1});  // something to see in the picture
    w.engine.run(w.engine.frameCount() + 1);  // drawn once before F12 asks for the last frame
    Renderer& r = w.engine.display().renderer();
    EXPECT_FALSE(r.pixelPerfect());
    pushKey(SDLK_F10);
    pushKey(SDLK_F12);
    pushKey(SDLK_F12);  // within the same second: a picture of its own, not the first one overwritten
    pushKey(SDLK_a);
    w.engine.run(w.engine.frameCount() + 2);
    EXPECT_TRUE(r.pixelPerfect());
    EXPECT_EQ(w.log, (std::vector<std::string>{"key down a", "key up a"}));
    std::vector<std::filesystem::path> shots;
    for (const auto& f : std::filesystem::directory_iterator(pictures / "shots")) shots.push_back(f.path());
    std::sort(shots.begin(), shots.end());
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_TRUE(shots[0].filename().string().starts_with("demo-"));
    EXPECT_TRUE(shots[1].filename().string().starts_with("demo-"));
    // The frame at the device's resolution: the red square in the middle, the black around it.
    const auto png = testsupport::readPng(shots[0]);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->w, 640);
    EXPECT_EQ(png->h, 960);
    EXPECT_TRUE(testsupport::pixel(png.get(), 320, 480).near({255, 0, 0, 255})) << testsupport::pixel(png.get(), 320, 480);
    EXPECT_TRUE(testsupport::pixel(png.get(), 320 - 110, 480).near({0, 0, 0, 255})) << testsupport::pixel(png.get(), 210, 480);
    EXPECT_TRUE(testsupport::pixel(png.get(), 320 + 90, 480 + 90).near({255, 0, 0, 255}));
    for (const auto& shot : shots) {
        bool said = false;
        for (const auto& line : w.engine.log().lines()) said = said || line == "screenshot saved to " + shot.string();
        EXPECT_TRUE(said) << shot;
    }

    if (oldConfig) setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(pictures);
}

TEST(WindowDesktop, AResizedWindowMapsTheMouseThroughTheBars) {
    WindowRun w;
    std::vector<std::string> touches;
    auto pad = w.engine.display().newRect(160, 240, 320, 480);
    pad->addTouchListener([&](const TouchEvent& ev) {
        touches.push_back(std::to_string(int(ev.x)) + "," + std::to_string(int(ev.y)));
        return true;
    });
    // Twice as wide as the picture: bars of 160 window pixels left and right of a 320 x 480 picture.
    SDL_SetWindowSize(w.engine.window()->sdl(), 640, 480);
    w.engine.run(w.engine.frameCount() + 1);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 160 + 80;
    down.button.y = 120;
    testsupport::pushSdlEvent(down);
    w.engine.run(w.engine.frameCount() + 2);
    EXPECT_EQ(touches, (std::vector<std::string>{"80,120"}));
}

TEST(WindowDesktop, InFullscreenAStillPointerHidesAndMovingShowsIt) {
    WindowRun w;
    w.engine.window()->setFullscreen(true);
    w.engine.run(w.engine.frameCount() + 1);
    EXPECT_TRUE(w.engine.window()->pointerShown());
    SDL_Delay(static_cast<Uint32>(kPointerHideMs + 100));
    w.engine.run(w.engine.frameCount() + 1);
    EXPECT_FALSE(w.engine.window()->pointerShown());
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 10;
    testsupport::pushSdlEvent(move);
    w.engine.run(w.engine.frameCount() + 1);
    EXPECT_TRUE(w.engine.window()->pointerShown());
    // Left still again it hides again, and leaving fullscreen shows it at once.
    SDL_Delay(static_cast<Uint32>(kPointerHideMs + 100));
    w.engine.run(w.engine.frameCount() + 1);
    EXPECT_FALSE(w.engine.window()->pointerShown());
    w.engine.window()->setFullscreen(false);
    EXPECT_TRUE(w.engine.window()->pointerShown());
}
