/*
 * Loads the deployment settings from JSON and checks them up front. gameSettings returns the copy
 * held by the framework or, on the first call, has read fetch the file and parseGameSettings
 * validate it. The path travels along as where, so a parse error names its source.
 */
#include "com/zarbix/GameSettings.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/system/JsonValue.h"

namespace zarbix {

namespace {

constexpr const char* kFile = "settings.json";

// A missing entry and one of another type give the same error; an empty text passes.
std::string text(const nlohmann::json& j, const char* key, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) throw orbo::Error(where + ": the setting '" + key + "' is missing or not a text");
    return it->get<std::string>();
}

GameSettings read(orbo::Framework& fw) {
    const auto path = fw.engine().dirs().path(kFile);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw orbo::Error("cannot read the game's settings " + path.string());
    const std::string content(std::istreambuf_iterator<char>(in), {});
    return parseGameSettings(content, path.string());
}

}  // namespace

GameSettings parseGameSettings(std::string_view content, const std::string& where) {
    nlohmann::json j;
    try {
        j = engine::parseJson(content);
    } catch (const engine::JsonError& e) {
        throw orbo::Error(where + ": " + e.what());
    }
    if (!j.is_object()) throw orbo::Error(where + ": the settings are not a JSON object");
    GameSettings s;
    s.analyticsKeys = engine::Table::make();
    const auto keys = j.find("analyticsKeys");
    if (keys == j.end() || !keys->is_object()) throw orbo::Error(where + ": the setting 'analyticsKeys' is missing");
    // Each of the four keys is required; further entries in the object are ignored.
    for (const char* entry : {"ipad", "iphone", "android", "mac"}) s.analyticsKeys->set(entry, text(*keys, entry, where));
    s.soundtrackPage = text(j, "soundtrackPage", where);
    s.gameLink = text(j, "gameLink", where);
    s.socialHandle = text(j, "socialHandle", where);
    return s;
}

const GameSettings& gameSettings(orbo::Framework& fw) {
    if (auto* s = fw.find<GameSettings>()) return *s;
    // read finishes before emplace starts, so a failure stores nothing and the next call tries
    // again.
    return fw.emplace<GameSettings>(read(fw));
}

}  // namespace zarbix
