// Gamepads: game controllers through SDL's game controller interface. Every pad connected is
// opened (at start and when plugged in later, so a pad connected during a round takes over at
// once) and its input becomes what the keyboard gives: the d-pad and the left stick are the arrow
// keys (run left and right, and in menus move the focus; the stick moves it up and down too), the south button is Space (jump, and in
// menus press), the east button goes back in menus and Start pauses and resumes (MenuFocus).
// The owner hands SDL's events to `handle` (the window does, before each frame). Engine thread.
#pragma once

#include <SDL.h>

#include <map>
#include <string>

namespace engine {

class Input;
class MenuFocus;

class Gamepads {
public:
    // Starts SDL's game controller subsystem and opens the pads already connected. Throws
    // std::runtime_error when the subsystem cannot start.
    Gamepads(Input& input, MenuFocus& menus);
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Handles a controller event (others are ignored); true when it was one.
    bool handle(const SDL_Event& e);
    // Handles every pending SDL event that is a controller's (for runs without a window).
    void pumpEvents();
    int connected() const { return static_cast<int>(pads_.size()); }

private:
    // The arrow a source (d-pad, stick) holds: -1 left, 1 right, 0 none; and the key it gives.
    void holdDirection(int& held, int direction);
    void button(Uint8 b, bool down);

    Input& input_;
    MenuFocus& menus_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    int dpadX_ = 0, stickX_ = 0;
    int stickY_ = 0;  // -1 pushed up, 1 down: moves the menus' focus (never the knight: up is a jump)
    int runKey_ = 0;  // the arrow key held down on the game's behalf: -1 left, 1 right
};

}  // namespace engine
