// WindowSettings: what the desktop window keeps between runs (fullscreen, pixel-perfect scaling,
// and the size and position of the window when it is not fullscreen), in "window.json" in the
// documents folder. Written atomically like the save; a file that cannot be read is set aside like
// the save's and the window starts from the defaults. Sizes and positions in window points.
#pragma once

#include <optional>
#include <string>

namespace engine {

class Files;
class EngineLog;

struct WindowPlace {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const WindowPlace&) const = default;
};

struct WindowSettings {
    bool fullscreen = false;
    bool pixelPerfect = false;
    std::optional<WindowPlace> place;  // the windowed size and position; none: fit the screen
    bool operator==(const WindowSettings&) const = default;
};

// Decodes the file's text; throws std::runtime_error naming what is wrong.
WindowSettings parseWindowSettings(const std::string& text);
std::string encodeWindowSettings(const WindowSettings& s);

// The file in the documents folder of `files`.
class WindowSettingsFile {
public:
    static constexpr const char* kFile = "window.json";
    WindowSettingsFile(const Files& files, EngineLog& log) : files_(files), log_(log) {}

    // The kept settings; the defaults when there are none or they cannot be read (set aside).
    WindowSettings load();
    // Replaces the file; a failure is logged (the window's state is not worth stopping a run).
    void save(const WindowSettings& s);

private:
    const Files& files_;
    EngineLog& log_;
    bool kept_ = false;  // an unreadable file that could not be moved aside: never written over
};

}  // namespace engine
