#include "engine/backend/Window.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/input/Gamepads.h"
#include "engine/input/KeyNames.h"

namespace engine {

Window::Window(const DeviceProfile& device, double zoom, const std::string& title)
    : deviceWidth_(device.pixelWidth), deviceHeight_(device.pixelHeight) {
    if (!(zoom > 0)) throw std::invalid_argument("window zoom must be above 0, not " + std::to_string(zoom));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    const int w = std::max(1, static_cast<int>(std::lround(deviceWidth_ * zoom)));
    const int h = std::max(1, static_cast<int>(std::lround(deviceHeight_ * zoom)));
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
    if (!window_) {
        std::string err = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open a window of " + std::to_string(w) + " x " + std::to_string(h) + ": " + err);
    }
    openedAt_ = SDL_GetTicks64();
}

Window::~Window() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // With nothing of SDL left in use, let it release what its start-up took (its desktop-bus
    // connection among others) rather than keep it to the end of the process.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

double Window::runningMs() const {
    const std::uint64_t now = SDL_GetTicks64();
    const std::uint64_t away = suspendedTotal_ + (suspended_ ? now - suspendedAt_ : 0);
    return static_cast<double>(now - openedAt_ - away);
}

int Window::fingerId(SDL_FingerID f, bool down) {
    if (auto it = fingers_.find(f); it != fingers_.end()) return it->second;
    if (!down) return -1;
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& kv) { return kv.second == id; })) ++id;
    fingers_[f] = id;
    return id;
}

void Window::touchAt(Engine& engine, int phase, double windowX, double windowY, int id) {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    const Point c = engine.display().pixelToContent(windowX * deviceWidth_ / w, windowY * deviceHeight_ / h);
    engine.input().touch(static_cast<TouchPhase>(phase), c.x, c.y, id);
}

void Window::pumpEvents(Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine.app().raise(AppEventType::Exiting);
                engine.requestExit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !suspended_) {
                    suspended_ = true;
                    suspendedAt_ = SDL_GetTicks64();
                    engine.app().raise(AppEventType::Suspended);
                } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                           suspended_) {
                    suspended_ = false;
                    suspendedTotal_ += SDL_GetTicks64() - suspendedAt_;
                    engine.app().raise(AppEventType::Resumed);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    mouseDown_ = true;
                    touchAt(engine, int(TouchPhase::Began), e.button.x, e.button.y, 0);
                }
                break;
            case SDL_MOUSEMOTION:
                if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID)
                    touchAt(engine, int(TouchPhase::Moved), e.motion.x, e.motion.y, 0);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && mouseDown_ && e.button.which != SDL_TOUCH_MOUSEID) {
                    mouseDown_ = false;
                    touchAt(engine, int(TouchPhase::Ended), e.button.x, e.button.y, 0);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const int id = fingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;
                int w = 1, h = 1;
                SDL_GetWindowSize(window_, &w, &h);
                const TouchPhase p = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
                touchAt(engine, int(p), e.tfinger.x * w, e.tfinger.y * h, id);
                if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                const KeyName k = keyFromSdl(e.key.keysym.sym);
                engine.input().key(e.type == SDL_KEYDOWN, k.name, k.nativeCode);
                break;
            }
            default:
                if (Gamepads* pads = engine.gamepads()) pads->handle(e);
                break;
        }
    }
}

}  // namespace engine
