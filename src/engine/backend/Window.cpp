#include "engine/backend/Window.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/backend/PicturesFolder.h"
#include "engine/system/BrowserHandOver.h"
#include "engine/backend/Presentation.h"
#include "engine/display/Display.h"
#include "engine/display/Renderer.h"
#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"

namespace engine {

Window::Window(const DeviceProfile& device, double zoom, const std::string& title, bool fullscreen)
    : deviceWidth_(device.pixelWidth), deviceHeight_(device.pixelHeight) {
    if (zoom < 0) throw std::invalid_argument("window zoom must be above 0, not " + std::to_string(zoom));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    if (zoom == 0) {
        // A title bar's height is left for the window manager's decoration.
        constexpr int kTitleBar = 32;
        SDL_Rect usable{0, 0, deviceWidth_, deviceHeight_ + kTitleBar};
        SDL_GetDisplayUsableBounds(0, &usable);
        zoom = fittingZoom(usable.w, usable.h, deviceWidth_, deviceHeight_, kTitleBar);
    }
    const int w = std::max(1, static_cast<int>(std::floor(deviceWidth_ * zoom)));
    const int h = std::max(1, static_cast<int>(std::floor(deviceHeight_ * zoom)));
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        std::string err = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open a window of " + std::to_string(w) + " x " + std::to_string(h) + ": " + err);
    }
    SDL_SetWindowMinimumSize(window_, std::max(1, deviceWidth_ / 4), std::max(1, deviceHeight_ / 4));
    openedAt_ = SDL_GetTicks64();
}

bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

// Desktop fullscreen: the window covers the screen at the desktop's own mode, nothing changes mode.
void Window::setFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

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
    int w = 1, h = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &ow, &oh);
    // Window points to drawable pixels (they differ on high-density screens), then into the frame.
    const double px = windowX * ow / std::max(1, w), py = windowY * oh / std::max(1, h);
    const PresentRect r = presentationRect(ow, oh, deviceWidth_, deviceHeight_, engine.display().renderer().pixelPerfect());
    if (r.w <= 0 || r.h <= 0) return;
    const Point c = engine.display().pixelToContent((px - r.x) * deviceWidth_ / r.w, (py - r.y) * deviceHeight_ / r.h);
    engine.input().touch(static_cast<TouchPhase>(phase), c.x, c.y, id);
}

void Window::suspend(Engine& engine) {
    if (suspended_) return;
    suspended_ = true;
    suspendedAt_ = SDL_GetTicks64();
    engine.app().raise(AppEventType::Suspended);
}

void Window::resume(Engine& engine) {
    if (!suspended_) return;
    suspended_ = false;
    suspendedTotal_ += SDL_GetTicks64() - suspendedAt_;
    engine.app().raise(AppEventType::Resumed);
}

void Window::bringBack(Engine& engine) {
    SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
    resume(engine);
}

bool Window::windowKey(Engine& engine, const SDL_KeyboardEvent& k) {
    const SDL_Keycode sym = k.keysym.sym;
    const bool altEnter = (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT);
    if (sym != SDLK_F11 && sym != SDLK_F10 && sym != SDLK_F12 && !altEnter) return false;
    if (k.type != SDL_KEYDOWN) return true;
    if (sym == SDLK_F11 || altEnter) setFullscreen(!fullscreen());
    else if (sym == SDLK_F10) engine.display().renderer().setPixelPerfect(!engine.display().renderer().pixelPerfect());
    else saveScreenshot(engine);
    return true;
}

void Window::saveScreenshot(Engine& engine) {
    // A page has no pictures folder: the screenshot becomes a download of the same name.
    if (inBrowserPage()) {
        const std::string name = screenshotFileName(engine.title(), std::time(nullptr));
        const std::filesystem::path file = std::filesystem::temp_directory_path() / name;
        if (engine.display().screenshot(file) && offerDownload(file, name, "image/png"))
            engine.log().info("screenshot offered as the download " + name);
        else
            engine.log().info("cannot offer a screenshot: " + engine.display().lastError());
        std::error_code ec;
        std::filesystem::remove(file, ec);
        return;
    }
    const std::filesystem::path folder = picturesFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / screenshotFileName(engine.title(), std::time(nullptr));
    if (!ec && engine.display().screenshot(file))
        engine.log().info("screenshot saved to " + file.string());
    else
        engine.log().info("cannot save a screenshot in " + folder.string() + ": " +
                          (ec ? ec.message() : engine.display().lastError()));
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
                // Leaving the window is leaving the app on a phone: minimised or in the background,
                // the game is suspended, and back in front it resumes (and shows its pause).
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    suspend(engine);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED ||
                         e.window.event == SDL_WINDOWEVENT_SHOWN)
                    resume(engine);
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
                if (windowKey(engine, e.key)) break;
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
