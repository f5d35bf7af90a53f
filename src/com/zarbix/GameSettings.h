// The game's settings: values that belong to the deployment rather than to the code (the analytics
// application keys, the soundtrack's web page, the game's web link and social handle). They are
// read from "settings.json" in the resource folder, which the asset build writes from
// assets/settings.json; a missing file or entry is an error that names it.
#pragma once

#include <string>
#include <string_view>

#include "com/orbo/Framework.h"

namespace zarbix {

struct GameSettings {
    engine::TableRef analyticsKeys;  // "ipad", "iphone", "android", "mac" -> key text
    std::string soundtrackPage;      // opened when the soundtrack credit is touched
    std::string gameLink;            // the link a share carries
    std::string socialHandle;        // the game's handle on the social network
};

// The settings a text holds; `where` names it in errors. Throws orbo::Error naming the entry.
GameSettings parseGameSettings(std::string_view text, const std::string& where);

// Reads the settings once per framework and keeps them with it. Throws orbo::Error naming the
// file or the missing entry.
const GameSettings& gameSettings(orbo::Framework& fw);

}  // namespace zarbix
