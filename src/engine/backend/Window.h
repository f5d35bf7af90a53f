// Window: the desktop window of a windowed run, sized to the device's pixels times the zoom (by
// default the largest zoom that fits the usable display area), resizable, with the frame shown
// centred with bars (Presentation.h); and the translation of its events: the left mouse button
// and touch-screen fingers become touches (the mouse is touch 0, fingers 1, 2, ... while down),
// keys become key events, minimising or losing the focus suspends the app, restoring or regaining
// it resumes it, and closing it exits (after the Exiting event). The window's own keys reach no
// game: F11 and Alt+Enter toggle desktop fullscreen, F10 pixel-perfect scaling, F12 saves a
// screenshot in the pictures folder.
// Owned by the engine; engine thread only.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>

#include "engine/app/DeviceProfile.h"

namespace engine {

class Engine;

class Window {
public:
    // zoom 0: the largest that fits the usable display area.
    Window(const DeviceProfile& device, double zoom, const std::string& title, bool fullscreen = false);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    // Handles every pending window event.
    void pumpEvents(Engine& engine);
    bool suspended() const { return suspended_; }
    // Brings the window back in front (restored, raised) and resumes the app, as the player
    // returning through a desktop notification does.
    void bringBack(Engine& engine);
    bool fullscreen() const;
    void setFullscreen(bool on);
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

    SDL_Window* window_ = nullptr;
    int deviceWidth_, deviceHeight_;
    bool suspended_ = false, mouseDown_ = false;
    std::uint64_t openedAt_ = 0, suspendedAt_ = 0, suspendedTotal_ = 0;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine
