/*
 * Turns SDL controller events into queued key events and immediate menu actions. Button events go
 * through button, while the left stick's axes are first reduced to -1, 0 or 1. The d-pad and the
 * stick meet in holdDirection, which keeps at most one of left and right held. All open pads share
 * this one set of states.
 */
#include "engine/input/Gamepads.h"

#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/input/MenuFocus.h"

namespace engine {

namespace {

// The stick counts as pushed past about half way and as released under a quarter, so a stick
// resting near a threshold does not chatter.
constexpr Sint16 kStickPushed = 16000, kStickReleased = 8000;

const char* arrowName(int direction) { return direction < 0 ? "left" : "right"; }

}  // namespace

Gamepads::Gamepads(Input& input, MenuFocus& menus) : input_(input), menus_(menus) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        throw std::runtime_error(std::string("cannot start SDL's game controllers: ") + SDL_GetError());
    // SDL_GameControllerOpen takes a device index, which shifts as pads come and go, so the map is
    // keyed by the lasting instance id.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i))
            if (SDL_GameController* c = SDL_GameControllerOpen(i))
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
}

Gamepads::~Gamepads() {
    for (auto& [id, c] : pads_) SDL_GameControllerClose(c);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::pumpEvents() {
    // SDL_PeepEvents does not gather input itself, hence the pump first. The type range leaves
    // other events in SDL's queue.
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERSENSORUPDATE) > 0) handle(e);
}

// Stores the source's new state in held (dpadX_ or stickX_) first, then works out the key from
// both. With the stick right, pressing d-pad left sends "right" up, then "left" down; letting go
// of the d-pad swaps them back.
void Gamepads::holdDirection(int& held, int direction) {
    held = direction;
    // The d-pad wins over the stick while it is held.
    const int want = dpadX_ != 0 ? dpadX_ : stickX_;
    if (want == runKey_) return;
    if (runKey_ != 0) input_.key(false, arrowName(runKey_));
    runKey_ = want;
    if (runKey_ != 0) input_.key(true, arrowName(runKey_));
}

void Gamepads::button(Uint8 b, bool down) {
    switch (b) {
        // A release clears only its own direction: after left then right are pressed, letting go
        // of left keeps 1.
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: holdDirection(dpadX_, down ? -1 : (dpadX_ == -1 ? 0 : dpadX_)); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: holdDirection(dpadX_, down ? 1 : (dpadX_ == 1 ? 0 : dpadX_)); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: input_.key(down, "up"); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: input_.key(down, "down"); break;
        case SDL_CONTROLLER_BUTTON_A: input_.key(down, "space"); break;  // south
        case SDL_CONTROLLER_BUTTON_B:                                    // east
            if (down && menus_.menuShown()) menus_.act(MenuAction::Back);
            break;
        case SDL_CONTROLLER_BUTTON_START:
            if (down) menus_.act(MenuAction::Pause);
            break;
        default: break;
    }
}

bool Gamepads::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                // The added event carries a device index, the removed event an instance id, so
                // only here must the id be looked up.
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                if (pads_.count(id)) SDL_GameControllerClose(c);  // already open (connected at start)
                else pads_[id] = c;
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                // A pad pulled out while held lets go.
                if (pads_.empty()) {
                    holdDirection(dpadX_, 0);
                    holdDirection(stickX_, 0);
                }
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            button(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                const Sint16 v = e.caxis.value;
                // Starting from the current state gives the band between the thresholds its
                // memory: 17000 sets 1, 12000 keeps it, 7999 clears it.
                int d = stickX_;
                if (v <= -kStickPushed) d = -1;
                else if (v >= kStickPushed) d = 1;
                else if (v > -kStickReleased && v < kStickReleased) d = 0;
                if (d != stickX_) holdDirection(stickX_, d);
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                const Sint16 v = e.caxis.value;
                int d = stickY_;
                if (v <= -kStickPushed) d = -1;
                else if (v >= kStickPushed) d = 1;
                else if (v > -kStickReleased && v < kStickReleased) d = 0;
                // Once a push: the focus moves one step each time the stick goes over.
                if (d != stickY_ && d != 0 && menus_.menuShown()) menus_.act(d < 0 ? MenuAction::Up : MenuAction::Down);
                // Stored even when no menu is shown, so a stick already held over when a menu
                // opens does not move the focus until it is pushed anew.
                stickY_ = d;
            }
            return true;
        default: return false;
    }
}

}  // namespace engine
