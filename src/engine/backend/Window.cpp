#include "engine/backend/Window.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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
#include "engine/system/InstanceLock.h"

namespace engine {

namespace {

// Drivers that open no window anyone sees (evdev reads input devices only).
bool invisibleDriver(const std::string& name) { return name == "offscreen" || name == "dummy" || name == "evdev"; }

std::string envOr(const char* name, const char* otherwise) {
    const char* v = std::getenv(name);
    return v && *v ? "'" + std::string(v) + "'" : otherwise;
}

// Starts SDL's video on a driver that shows a window. SDL alone falls back to its offscreen driver
// when no display can be opened, which would run the game invisibly; that driver (or the dummy
// one) is used only when SDL_VIDEODRIVER names it, as tests do.
void startVideo() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw std::runtime_error(std::string("cannot open a window with SDL_VIDEODRIVER '") + asked + "': " +
                                     SDL_GetError() + "; run with --headless to play without one");
        return;
    }
    std::string tried;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string driver = SDL_GetVideoDriver(i);
        if (invisibleDriver(driver)) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return;
        tried += (tried.empty() ? "" : "; ") + driver + " (" + SDL_GetError() + ")";
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    throw std::runtime_error("cannot open a window: no display could be opened (DISPLAY " +
                             envOr("DISPLAY", "is not set") + ", WAYLAND_DISPLAY " +
                             envOr("WAYLAND_DISPLAY", "is not set") + "; tried " +
                             (tried.empty() ? std::string("no video driver") : tried) +
                             "); run with --headless to play without a window");
}

// True when enough of the window lies on one of the displays there are now to take hold of it.
bool onSomeDisplay(const WindowPlace& p) {
    constexpr int kGrip = 48;
    const SDL_Rect win{p.x, p.y, p.w, p.h};
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
        SDL_Rect bounds, both;
        if (SDL_GetDisplayBounds(d, &bounds) != 0) continue;
        if (SDL_IntersectRect(&win, &bounds, &both) && both.w >= std::min(kGrip, p.w) && both.h >= std::min(kGrip, p.h))
            return true;
    }
    return false;
}

}  // namespace

Window::Window(const DeviceProfile& device, const WindowOptions& options, std::string* iconError)
    : deviceWidth_(device.pixelWidth), deviceHeight_(device.pixelHeight) {
    double zoom = options.zoom;
    if (zoom < 0) throw std::invalid_argument("window zoom must be above 0, not " + std::to_string(zoom));
    startVideo();
    const bool remembered = zoom == 0 && options.place && onSomeDisplay(*options.place);
    if (zoom == 0) {
        // Until the window manager says how tall its frame is, a title bar's height is left for it.
        constexpr int kTitleBar = 32;
        SDL_Rect usable{0, 0, deviceWidth_, deviceHeight_ + kTitleBar};
        SDL_GetDisplayUsableBounds(0, &usable);
        zoom = fittingZoom(usable.w, usable.h, deviceWidth_, deviceHeight_, kTitleBar);
    }
    int w = std::max(1, static_cast<int>(std::floor(deviceWidth_ * zoom)));
    int h = std::max(1, static_cast<int>(std::floor(deviceHeight_ * zoom)));
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (remembered) {
        x = options.place->x, y = options.place->y;
        w = std::max(options.place->w, deviceWidth_ / 4), h = std::max(options.place->h, deviceHeight_ / 4);
    }
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), x, y, w, h, flags);
    if (!window_) {
        std::string err = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open a window of " + std::to_string(w) + " x " + std::to_string(h) + ": " + err);
    }
    if (!options.icon.empty()) {
        if (SDL_Surface* icon = IMG_Load(options.icon.c_str())) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        } else if (iconError) {
            *iconError = "cannot read the window's icon " + options.icon.string() + ": " + IMG_GetError();
        }
    }
    if (remembered) windowed_ = options.place;
    remembered_ = remembered ? options.place : std::nullopt;
    fitsScreen_ = options.zoom == 0;
    startsFullscreen_ = options.fullscreen;
    openedAt_ = SDL_GetTicks64();
    lastPointerMove_ = openedAt_;
}

void Window::settle() {
    if (!startsFullscreen_) placeFrame(remembered_, fitsScreen_);
    SDL_SetWindowMinimumSize(window_, std::max(1, deviceWidth_ / 4), std::max(1, deviceHeight_ / 4));
    noteWindowedPlace();
}

// SDL centres the window's drawable area; the window manager then adds its frame around it, which
// pushes the bottom off a screen the drawable just fits. Once the frame's size is known the window
// is placed (and, when it fits the screen by default, sized) so that the frame fits too; a
// remembered window goes back where its drawable area was.
void Window::placeFrame(const std::optional<WindowPlace>& remembered, bool fit) {
    int top = 0, left = 0, bottom = 0, right = 0;
    // The window manager tells the frame's size after it has framed the window; without one
    // (or on a driver that cannot say) the window has no frame.
    constexpr std::uint64_t kFrameWaitMs = 300;
    const std::uint64_t asked = SDL_GetTicks64();
    while (true) {
        if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return;
        if (top + left + bottom + right > 0 || SDL_GetTicks64() - asked >= kFrameWaitMs) break;
        SDL_PumpEvents();
        SDL_Delay(10);
    }
    SDL_Rect usable;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (fit && !remembered) {
        const double zoom = std::min(static_cast<double>(usable.w - left - right) / deviceWidth_,
                                     static_cast<double>(usable.h - top - bottom) / deviceHeight_);
        if (zoom > 0) {
            w = std::max(deviceWidth_ / 4, static_cast<int>(std::floor(deviceWidth_ * zoom)));
            h = std::max(deviceHeight_ / 4, static_cast<int>(std::floor(deviceHeight_ * zoom)));
            SDL_SetWindowSize(window_, w, h);
        }
    }
    const int x = remembered ? remembered->x : usable.x + left + std::max(0, (usable.w - left - right - w) / 2);
    const int y = remembered ? remembered->y : usable.y + top + std::max(0, (usable.h - top - bottom - h) / 2);
    SDL_SetWindowPosition(window_, x, y);  // of the drawable area: SDL allows for the frame
    // The window manager acts on the move while SDL reads its answers.
    for (int i = 0; i < 5; ++i) {
        SDL_PumpEvents();
        SDL_Delay(10);
    }
}

void Window::noteWindowedPlace() {
    if (fullscreen() || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))) return;
    WindowPlace p;
    SDL_GetWindowPosition(window_, &p.x, &p.y);
    SDL_GetWindowSize(window_, &p.w, &p.h);
    windowed_ = p;
}

double Window::refreshMs() const {
    SDL_DisplayMode mode{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 0;
    return 1000.0 / mode.refresh_rate;
}

bool Window::pointerShown() const { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

// In fullscreen nothing else covers the game, so a pointer left still is only in the way.
void Window::updatePointer(bool moved) {
    const std::uint64_t now = SDL_GetTicks64();
    if (moved) lastPointerMove_ = now;
    const bool hide = fullscreen() && now - lastPointerMove_ >= kPointerHideMs;
    if (hide == pointerShown()) SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
}

void Window::raise(Engine& engine) {
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
    engine.log().info("another copy of the game was started on this documents folder; showing this one");
}

bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

// Desktop fullscreen: the window covers the screen at the desktop's own mode, nothing changes mode.
void Window::setFullscreen(bool on) {
    if (on) noteWindowedPlace();
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    updatePointer(false);
}

Window::~Window() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // With nothing of SDL left in use, let it release what its start-up took (its desktop-bus
    // connection among others) rather than keep it to the end of the process.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// A suspension still going on is counted up to now, so the result stands still until resume.
// Opened at 1000, with 500 already spent away and suspended since 4500, it gives 5000 - 1000 -
// 1000 = 3000 at time 5000.
double Window::runningMs() const {
    const std::uint64_t now = SDL_GetTicks64();
    const std::uint64_t away = suspendedTotal_ + (suspended_ ? now - suspendedAt_ : 0);
    return static_cast<double>(now - openedAt_ - away);
}

// Gives a new finger the lowest number not in use: with 1 and 2 down, lifting 1 makes the next
// finger 1 again. A finger that was never seen going down gets -1, and the caller drops its event.
int Window::fingerId(SDL_FingerID f, bool down) {
    if (auto it = fingers_.find(f); it != fingers_.end()) return it->second;
    if (!down) return -1;
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& kv) { return kv.second == id; })) ++id;
    fingers_[f] = id;
    return id;
}

// Takes window points, not pixels. In an 800 x 600 window with a 1600 x 1200 drawable, a 320 x 480
// frame is shown at 800 x 1200 from x = 400, so a click at (400, 300) is pixel (800, 600) and
// device pixel (160, 240). Points on the bars are not clipped and land outside the frame.
void Window::touchAt(Engine& engine, int phase, double windowX, double windowY, int id) {
    int w = 1, h = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &ow, &oh);
    // Window points to drawable pixels (they differ on high-density screens), then into the frame.
    const double px = windowX * ow / std::max(1, w), py = windowY * oh / std::max(1, h);
    const PresentRect r = presentationRect(ow, oh, deviceWidth_, deviceHeight_, engine.display().renderer().pixelPerfect());
    // An empty rectangle, as when the output has no size, would make the divisions below divide by
    // zero.
    if (r.w <= 0 || r.h <= 0) return;
    const Point c = engine.display().pixelToContent((px - r.x) * deviceWidth_ / r.w, (py - r.y) * deviceHeight_ / r.h);
    engine.input().touch(static_cast<TouchPhase>(phase), c.x, c.y, id);
}

void Window::suspend(Engine& engine) {
    // Minimising can bring both a focus-lost and a minimised event; the flag lets one Suspended
    // through for each time away, and resume mirrors it.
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
    // The release is swallowed along with the press, or the game would see a key go up that never
    // went down.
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
    const std::filesystem::path file = freshScreenshotPath(folder, engine.title(), std::time(nullptr));
    if (!ec && engine.display().screenshot(file))
        engine.log().info("screenshot saved to " + file.string());
    else
        engine.log().info("cannot save a screenshot in " + folder.string() + ": " +
                          (ec ? ec.message() : engine.display().lastError()));
}

void Window::pumpEvents(Engine& engine) {
    if (takeRaiseRequest()) raise(engine);
    bool moved = false;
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
                if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    noteWindowedPlace();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    mouseDown_ = true;
                    touchAt(engine, int(TouchPhase::Began), e.button.x, e.button.y, 0);
                }
                break;
            case SDL_MOUSEMOTION:
                moved = true;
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
                const KeyName k = keyFromSdl(e.key.keysym.sym);
                // Shift+Tab is the menus' way back.
                const bool backTab = e.key.keysym.sym == SDLK_TAB && (e.key.keysym.mod & KMOD_SHIFT);
                const std::string name = backTab ? "shift+" + k.name : k.name;
                if (e.key.repeat) {
                    // The desktop's own repeat of a held key (at its repeat rate): the menus move on with it.
                    if (e.type == SDL_KEYDOWN) engine.input().keyRepeat(name);
                    break;
                }
                if (windowKey(engine, e.key)) break;
                engine.input().key(e.type == SDL_KEYDOWN, name, k.nativeCode);
                break;
            }
            default:
                if (Gamepads* pads = engine.gamepads()) pads->handle(e);
                break;
        }
    }
    updatePointer(moved);
}

}  // namespace engine
