/*
 * Converts window settings to JSON text and back, and keeps them in a file. Decoding is strict: a
 * wrong type or an out-of-range number throws, and load answers that with the defaults after
 * trying to move the file away. load has to run before save, since it finds out whether the old
 * file must stay untouched.
 */
#include "engine/backend/WindowSettings.h"

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/app/EngineLog.h"
#include "engine/system/AtomicFile.h"
#include "engine/system/Files.h"
#include "engine/system/JsonValue.h"

namespace engine {

using nlohmann::json;

namespace {

// A missing flag counts as false, but a present one of another type, such as 1, throws.
bool flagIn(const json& j, const char* name) {
    if (!j.contains(name)) return false;
    if (!j[name].is_boolean()) throw std::runtime_error(std::string("\"") + name + "\" is not true or false");
    return j[name].get<bool>();
}

int whole(const json& j, const char* name, int min) {
    // The contains test comes first because operator[] on a const json needs an existing key. 3.0
    // is refused, being a floating-point number.
    if (!j.contains(name) || !j[name].is_number_integer())
        throw std::runtime_error(std::string("\"") + name + "\" is missing or not a whole number");
    const auto v = j[name].get<long long>();
    // Half of int's range leaves room to add a position and a size: 1073741823 + 1073741823 =
    // 2147483646 still fits.
    if (v < min || v > std::numeric_limits<int>::max() / 2)
        throw std::runtime_error(std::string("\"") + name + "\" " + std::to_string(v) + " is out of range");
    return static_cast<int>(v);
}

}  // namespace

WindowSettings parseWindowSettings(const std::string& text) {
    const json j = parseJson(text);
    if (!j.is_object()) throw std::runtime_error("not a JSON object");
    WindowSettings s;
    s.fullscreen = flagIn(j, "fullscreen");
    s.pixelPerfect = flagIn(j, "pixelPerfect");
    if (j.contains("window")) {
        const json& w = j["window"];
        if (!w.is_object()) throw std::runtime_error("\"window\" is not an object");
        constexpr int kFar = std::numeric_limits<int>::min() / 2;
        s.place = WindowPlace{whole(w, "x", kFar), whole(w, "y", kFar), whole(w, "width", 1), whole(w, "height", 1)};
    }
    return s;
}

std::string encodeWindowSettings(const WindowSettings& s) {
    json j = {{"fullscreen", s.fullscreen}, {"pixelPerfect", s.pixelPerfect}};
    // Without a place the key is left out, which parseWindowSettings reads back as no place.
    if (s.place) j["window"] = {{"x", s.place->x}, {"y", s.place->y}, {"width", s.place->w}, {"height", s.place->h}};
    return j.dump(1) + "\n";
}

WindowSettings WindowSettingsFile::load() {
    const auto path = files_.path(kFile, BaseDir::Documents);
    std::string why;
    try {
        const auto text = files_.readIfExists(kFile, BaseDir::Documents);
        // A missing file returns here, so only a failed read or parse gets as far as setting the
        // file aside.
        return text ? parseWindowSettings(*text) : WindowSettings{};
    } catch (const std::exception& e) {  // unreadable, not JSON, too deep, wrong fields
        why = e.what();
    }
    kept_ = !setAsideUnreadable(path, "window settings", why, "the default window settings",
                                [this](const std::string& m) { log_.info(m); });
    return {};
}

void WindowSettingsFile::save(const WindowSettings& s) {
    if (kept_) return;
    try {
        files_.write(kFile, BaseDir::Documents, encodeWindowSettings(s));
    } catch (const std::runtime_error& e) {
        log_.info(std::string("window settings: ") + e.what());
    }
}

}  // namespace engine
