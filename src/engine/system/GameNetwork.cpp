/*
 * Simulates a game network by logging requests and queueing answers. The request methods check
 * their arguments, build an answer with answerFor(), adjust it, and pass it to request(), which
 * logs the call and queues the answer with its listener. Nothing is delivered until update() runs,
 * so a listener is never called from inside the request that named it. init() sets the provider
 * and state the other requests depend on.
 */
#include "engine/system/GameNetwork.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

// The "provider" and "errorMessage" keys are left out when there is no provider or no error, so
// readers of the record must allow for their absence.
TableRef NetworkAnswer::toTable() const {
    TableRef t = Table::make({{"name", "gameNetwork"}, {"type", request}, {"isError", isError}, {"data", data}});
    if (!provider.empty()) t->set("provider", provider);
    if (isError) t->set("errorMessage", errorMessage);
    return t;
}

static void requireId(const std::string& id, const char* what) {
    if (id.empty()) throw std::invalid_argument(std::string("game network: the ") + what + " identifier is empty");
}

// Before a successful init the answer is already an error here, so callers only fill in data or
// replace the message.
NetworkAnswer GameNetwork::answerFor(const char* request) const {
    NetworkAnswer a;
    a.request = request;
    a.provider = provider_;
    if (!initialised_) {
        a.isError = true;
        a.errorMessage = "the game network is not initialised";
    }
    return a;
}

void GameNetwork::request(json fields, Listener listener, NetworkAnswer answer) {
    json line = {{"service", "gameNetwork"}, {"request", answer.request}};
    line["provider"] = provider_.empty() ? json(nullptr) : json(provider_);
    // Requests without fields pass {}, which is a JSON null and not an object, so nothing is
    // merged.
    if (fields.is_object()) line.update(fields);
    log_.append(std::move(line));
    queued_.emplace_back(std::move(listener), std::move(answer));
}

void GameNetwork::init(std::string_view provider, Listener listener) {
    if (provider != "gamecenter" && provider != "google" && provider != "desktop")
        throw std::invalid_argument("game network: unknown provider \"" + std::string(provider) +
                                    "\" (known: \"gamecenter\", \"google\", \"desktop\")");
    provider_ = provider;
    // Must come before answerFor(), which reads it. A repeated init that is set to fail also ends
    // an earlier successful one, though the new provider name is kept.
    initialised_ = answers_.initialised;
    NetworkAnswer a = answerFor("init");
    a.data = initialised_;
    if (!initialised_) a.errorMessage = "the desktop provider was set to fail initialisation";
    request({}, std::move(listener), std::move(a));
}

void GameNetwork::queryConnected(Listener listener) {
    NetworkAnswer a = answerFor("isConnected");
    a.data = initialised_ && answers_.connected;
    request({}, std::move(listener), std::move(a));
}

void GameNetwork::login(bool userInitiated, Listener listener) {
    NetworkAnswer a = answerFor("login");
    // Changes the configured answer itself, so a later queryConnected() reports true even if it
    // was set to false before the login.
    if (initialised_) answers_.connected = true;
    a.data = initialised_;
    request({{"userInitiated", userInitiated}}, std::move(listener), std::move(a));
}

void GameNetwork::submitHighScore(const std::string& leaderboard, double value, Listener listener) {
    requireId(leaderboard, "leaderboard");
    // Checked before anything is recorded: a rejected score is neither logged, kept nor answered.
    if (!std::isfinite(value))
        throw std::invalid_argument("game network: the score for \"" + leaderboard + "\" is not a finite number");
    NetworkAnswer a = answerFor("setHighScore");
    if (initialised_) {
        scores_.record(leaderboard, value);
        a.data = Table::make({{"category", leaderboard}, {"value", value}});
    }
    request({{"leaderboard", leaderboard}, {"value", value}}, std::move(listener), std::move(a));
}

void GameNetwork::unlockAchievement(const std::string& achievement, double percentComplete, bool showsCompletionBanner,
                                    Listener listener) {
    requireId(achievement, "achievement");
    // Written as a negated range so that NaN, for which both comparisons are false, is rejected
    // too.
    if (!(percentComplete >= 0 && percentComplete <= 100))
        throw std::invalid_argument("game network: the percent for \"" + achievement + "\" is " +
                                    std::to_string(percentComplete) + ", not between 0 and 100");
    NetworkAnswer a = answerFor("unlockAchievement");
    if (initialised_) {
        // The order of the conditions matters: unlock() runs before the banner flag is tested, so
        // an achievement is recorded with banners off. At 40 percent, unlock() is not called, yet
        // the request is still logged and answered.
        if (percentComplete >= 100 && scores_.unlock(achievement) && showsCompletionBanner) {
            auto title = titles_.find(achievement);
            banners_.show(title == titles_.end() ? achievement : title->second);
        }
        a.data = Table::make({{"identifier", achievement}, {"percentComplete", percentComplete}});
    }
    request({{"achievement", achievement},
             {"percentComplete", percentComplete},
             {"showsCompletionBanner", showsCompletionBanner}},
            std::move(listener), std::move(a));
}

void GameNetwork::showLeaderboards(Listener onClose) {
    request({}, std::move(onClose), answerFor("showLeaderboards"));
}

void GameNetwork::update() {
    if (queued_.empty()) return;
    // A listener may make new requests; those are answered in the next frame.
    auto due = std::move(queued_);
    // The queue is emptied before any listener runs, so a request made inside one is added to
    // queued_ and does not disturb the loop over due.
    queued_.clear();
    for (auto& [listener, answer] : due)
        if (listener) listener(answer);
}

}  // namespace engine
