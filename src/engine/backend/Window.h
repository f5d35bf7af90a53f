// Window: the desktop window of a windowed run, sized to the device's pixels times the zoom (by
// default the largest zoom that fits the usable display area), resizable, with the frame shown
// centred with bars (Presentation.h); and the translation of its events: the left mouse button
// and touch-screen fingers become touches (the mouse is touch 0, fingers 1, 2, ... while down),
// keys become key events, minimising or losing the focus suspends the app, restoring or regaining
// it resumes it, and closing it exits (after the Exiting event). The window's own keys reach no
// game: F11 and Alt+Enter toggle desktop fullscreen, F10 pixel-perfect scaling, F12 saves a
// screenshot in the pictures folder. In fullscreen the mouse pointer hides after a second without
// movement and shows again when the mouse moves. Another copy of the program started on the same
// documents folder asks this one to come to the front (InstanceLock.h); the window does.
// Owned by the engine; engine thread only.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/app/DeviceProfile.h"
#include "engine/backend/WindowSettings.h"

namespace engine {

class Engine;

struct WindowOptions {
    double zoom = 0;  // window pixels per device pixel; 0: the largest at which the window's frame fits
    std::string title;
    bool fullscreen = false;
    // Where the window was last time; ignored when --zoom asks for a size, and when it lies off
    // every display there is now.
    std::optional<WindowPlace> place;
    std::filesystem::path icon;  // a PNG; empty: none
};

// The longest refresh period (59 Hz) at which presents wait for the display: each of the game's
// 60 frames a second still gets a refresh of its own.
constexpr double kVsyncSlowestRefreshMs = 1000.0 / 59;

// A window's pointer in fullscreen hides after this long without moving.
constexpr std::uint64_t kPointerHideMs = 1000;

class Window {
public:
    // Throws std::runtime_error naming what failed when no window can be opened. `iconError` is
    // set when the icon could not be read (the window opens without it).
    Window(const DeviceProfile& device, const WindowOptions& options, std::string* iconError = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    // Places the window (remembered, or so that its frame fits the screen) and sets its minimum
    // size. Called once its renderer exists: making one may make the system window anew (SDL
    // does for OpenGL), which loses what was set on the first.
    void settle();
    // Handles every pending window event.
    void pumpEvents(Engine& engine);
    bool suspended() const { return suspended_; }
    // Brings the window back in front (restored, raised) and resumes the app, as the player
    // returning through a desktop notification does.
    void bringBack(Engine& engine);
    bool fullscreen() const;
    void setFullscreen(bool on);
    // The size and position of the window when not fullscreen (the last ones it had if it is;
    // none when it has never been shown windowed).
    std::optional<WindowPlace> windowedPlace() const { return windowed_; }
    bool pointerShown() const;
    // The refresh period of the window's display in milliseconds (16.7 at 60 Hz); 0 when unknown.
    double refreshMs() const;
    // Milliseconds since the window opened, without the time the app spent suspended.
    double runningMs() const;

private:
    void touchAt(Engine& engine, int phase, double windowX, double windowY, int id);
    int fingerId(SDL_FingerID f, bool down);
    void suspend(Engine& engine);
    void resume(Engine& engine);
    // The window's own keys; true when the key was one.
    bool windowKey(Engine& engine, const SDL_KeyboardEvent& k);
    void saveScreenshot(Engine& engine);
    void placeFrame(const std::optional<WindowPlace>& remembered, bool fit);
    void noteWindowedPlace();
    void updatePointer(bool moved);
    void raise(Engine& engine);

    SDL_Window* window_ = nullptr;
    int deviceWidth_, deviceHeight_;
    bool suspended_ = false, mouseDown_ = false;
    std::uint64_t openedAt_ = 0, suspendedAt_ = 0, suspendedTotal_ = 0;
    std::uint64_t lastPointerMove_ = 0;
    std::optional<WindowPlace> windowed_;
    std::optional<WindowPlace> remembered_;  // where settle() puts it
    bool fitsScreen_ = false, startsFullscreen_ = false;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine
