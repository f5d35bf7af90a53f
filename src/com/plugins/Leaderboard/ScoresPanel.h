// The desktop's own leaderboards screen: a panel over the game with the game's leaderboards and the
// player's best values, then the achievements, locked or with the date they were unlocked, in the
// pixel font. A tap anywhere, Escape or the gamepad's east button (the panel is what "back" taps)
// closes it; `onClose` then hears so. Framework thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "com/orbo/Framework.h"
#include "engine/system/ScoreBook.h"

namespace orbo::modules {

// A game name and the identifier the scores are kept under.
struct ScoreEntry {
    std::string name, id;
};

void openScoresPanel(Framework& fw, engine::ScoreBook& book, const std::vector<ScoreEntry>& leaderboards,
                     const std::vector<ScoreEntry>& achievements, std::function<void()> onClose);

}  // namespace orbo::modules
