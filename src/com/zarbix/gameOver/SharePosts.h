// What every share of the best round needs, on any platform: the picture "highscore.png" in the
// temporary folder (rewritten each time), the post texts (the game's link and handle come from
// the game's settings), the platform's share pop-ups, the analytics events and the reward of 2000
// coins per post sent. Engine thread; the pop-up answers arrive on it too.
#pragma once

#include <functional>
#include <string>

#include "com/orbo/Framework.h"
#include "engine/system/SharePopups.h"

namespace zarbix::gameover {

inline constexpr const char* kSharePicture = "highscore.png";
inline constexpr double kShareReward = 2000;

// Builds the share graphic with "i collected N coins" (N the best round, plain digits), scaled to
// the screen's width, writes it to the temporary folder and takes it off the display again.
void writeSharePicture(orbo::Framework& fw);

// "I did something important in ZARBIX. FREE on IOS & Android. Find out more at " (the link goes
// with the post) and "I did something important in HANDLE! LINK".
std::string facebookMessage();
std::string twitterMessage(orbo::Framework& fw);

// Opens the platform's pop-up of that kind with the message, the game's link (when `withLink`) and
// the picture; `answered` hears whether the post was sent (any other answer counts as cancelled).
// The pop-up belongs to `owner` (the screen that opens it): once that is off the display, the
// pop-up is cancelled.
void openSharePopup(orbo::Framework& fw, engine::ShareKind kind, const std::string& message, bool withLink,
                    const engine::ObjectRef& owner, std::function<void(bool sent)> answered);

// Adds the reward to "coins" and "totalCollectedCoins"; the coin sound follows 100 ms later.
void payShareReward(orbo::Framework& fw);

// Flurry.log(event, {phase = phase[, coins = coins]}).
void logShare(orbo::Framework& fw, const char* event, const char* phase, const engine::Value& coins = {});

}  // namespace zarbix::gameover
