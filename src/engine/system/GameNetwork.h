// GameNetwork: the platform's game network (providers "gamecenter" and "google"): initialisation,
// the connection query, the login request, high-score submission, achievement unlock and the
// leaderboards screen. Owned by the Engine. The desktop provider appends every request to the
// NetworkLog and contacts nothing; once initialised it keeps the player's best values and unlocked
// achievements in the ScoreBook (provider "desktop" is the desktop's own network, always there); its answers come from DesktopNetworkAnswers (settable for tests)
// and reach the listeners during the next frame (update), on the game thread, once each.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/AchievementBanners.h"
#include "engine/system/NetworkLog.h"
#include "engine/system/ScoreBook.h"
#include "engine/value/Table.h"

namespace engine {

struct NetworkAnswer {
    std::string request;   // "init", "isConnected", "login", "setHighScore", "unlockAchievement",
                           // "showLeaderboards"
    std::string provider;  // "gamecenter", "google", "desktop", or empty before initialisation
    bool isError = false;
    std::string errorMessage;
    Value data;            // init: true; isConnected: the connection; showLeaderboards: nil (the screen closed)

    // The record: name "gameNetwork", type (the request), provider, isError, errorMessage, data.
    TableRef toTable() const;
};

// What the desktop provider answers.
struct DesktopNetworkAnswers {
    bool initialised = true;  // whether initialisation succeeds (and so everything after it)
    bool connected = true;    // what the connection query reports; a successful login sets it
};

class GameNetwork {
public:
    using Listener = std::function<void(const NetworkAnswer&)>;

    GameNetwork(NetworkLog& log, ScoreBook& scores) : log_(log), scores_(scores) {}

    // The completion banners of the desktop network: an achievement unlocked for the first time,
    // with the banner switched on, shows its title there.
    AchievementBanners& banners() { return banners_; }
    // The titles the network shows for achievement identifiers (as registered with a real
    // network); an identifier without one shows as itself.
    void setAchievementTitle(const std::string& identifier, const std::string& title) { titles_[identifier] = title; }

    void setAnswers(const DesktopNetworkAnswers& a) { answers_ = a; }
    const DesktopNetworkAnswers& answers() const { return answers_; }
    bool initialised() const { return initialised_; }
    const std::string& provider() const { return provider_; }
    ScoreBook& scores() { return scores_; }

    // Each logs its request and queues the answer for the listener (which may be empty).
    // init throws std::invalid_argument for a provider other than "gamecenter", "google" or "desktop"; the
    // others for an empty identifier, a value that is not finite, or a percent outside 0 to 100.
    // Requests before a successful initialisation are logged and answered with an error.
    void init(std::string_view provider, Listener listener);
    void queryConnected(Listener listener);
    void login(bool userInitiated, Listener listener);
    void submitHighScore(const std::string& leaderboard, double value, Listener listener);
    void unlockAchievement(const std::string& achievement, double percentComplete, bool showsCompletionBanner,
                           Listener listener);
    // Opens the leaderboards screen; on the desktop it closes at once, and `onClose` hears so.
    void showLeaderboards(Listener onClose);

    // Per frame: delivers the answers queued before this frame.
    void update();

private:
    void request(nlohmann::json fields, Listener listener, NetworkAnswer answer);
    NetworkAnswer answerFor(const char* request) const;

    NetworkLog& log_;
    ScoreBook& scores_;
    DesktopNetworkAnswers answers_;
    std::string provider_;
    bool initialised_ = false;
    std::vector<std::pair<Listener, NetworkAnswer>> queued_;
    AchievementBanners banners_;
    std::map<std::string, std::string> titles_;
};

}  // namespace engine
