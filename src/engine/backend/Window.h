// Window: the desktop window of a windowed run, sized to the device's pixels times the zoom, and
// the translation of its events: the left mouse button and touch-screen fingers become touches
// (the mouse is touch 0, fingers 1, 2, ... while down), keys become key events, minimising
// suspends the app, restoring resumes it and closing it exits (after the Exiting event).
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
    Window(const DeviceProfile& device, double zoom, const std::string& title);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    // Handles every pending window event.
    void pumpEvents(Engine& engine);
    bool suspended() const { return suspended_; }
    // Milliseconds since the window opened, without the time the app spent suspended.
    double runningMs() const;

private:
    void touchAt(Engine& engine, int phase, double windowX, double windowY, int id);
    int fingerId(SDL_FingerID f, bool down);

    SDL_Window* window_ = nullptr;
    int deviceWidth_, deviceHeight_;
    bool suspended_ = false, mouseDown_ = false;
    std::uint64_t openedAt_ = 0, suspendedAt_ = 0, suspendedTotal_ = 0;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine
