/*
 * Keeps best scores and unlock dates in two maps that mirror one JSON file. The queries and
 * changes call load first, which does its work once; a change that alters a map then rewrites the
 * whole file through save. Reading is all or nothing: one bad entry rejects the file, empties both
 * maps and has the file moved aside. If even the move fails, kept_ turns save off for the rest of
 * the object's life.
 */
#include "engine/system/ScoreBook.h"

#include <cmath>
#include <ctime>
#include <regex>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/system/AtomicFile.h"
#include "engine/system/JsonValue.h"

namespace engine {

using nlohmann::json;

namespace {

// Drops the fraction of a second and formats in UTC, so the result does not depend on the local
// time zone: 86400.5 gives "1970-01-02".
std::string utcDate(double epochSeconds) {
    const std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

}  // namespace

void ScoreBook::load() {
    if (loaded_) return;
    // Set before reading, so a failed load is not repeated and cannot clear scores recorded
    // afterwards.
    loaded_ = true;
    const auto path = files_.path(kFile, BaseDir::Documents);
    std::string why;
    try {
        const auto text = files_.readIfExists(kFile, BaseDir::Documents);
        if (!text) return;
        const json j = parseJson(*text);
        // Both parts must be present, even when empty; save writes them that way.
        for (const char* part : {"leaderboards", "achievements"})
            if (!j.is_object() || !j.contains(part) || !j[part].is_object())
                throw std::runtime_error(std::string("\"") + part + "\" is missing or not an object");
        for (const auto& [name, value] : j.at("leaderboards").items()) {
            // The type is tested first because get<double> throws on a value such as a string.
            if (!value.is_number() || !std::isfinite(value.get<double>()))
                throw std::runtime_error("the best value of \"" + name + "\" is not a finite number");
            best_[name] = value.get<double>();
        }
        static const std::regex date(R"(\d{4}-\d{2}-\d{2})");
        for (const auto& [name, value] : j.at("achievements").items()) {
            // The pattern has to match the whole string, so "2024-5-1" or a date followed by a
            // time is rejected.
            if (!value.is_string() || !std::regex_match(value.get<std::string>(), date))
                throw std::runtime_error("the unlock date of \"" + name + "\" is not a date");
            unlocked_[name] = value.get<std::string>();
        }
        // A good file ends here; everything after the catch blocks deals with an unreadable one.
        return;
    } catch (const json::exception& e) {
        // The JSON library's exceptions do not derive from std::runtime_error, hence the two
        // handlers.
        why = e.what();
    } catch (const std::runtime_error& e) {
        why = e.what();
    }
    // Entries read before the bad one are already in the maps; clearing them keeps the book from
    // being half filled.
    best_.clear();
    unlocked_.clear();
    try {
        const auto aside = moveFileAside(path);
        log_.info("scores: " + path.string() + " cannot be read (" + why + "); moved it to " + aside.string() +
                  " and started with no scores");
        if (notices_)
            notices_->post("Your scores could not be read; they were kept as " + aside.filename().string() +
                           " and the scores start afresh");
    } catch (const std::runtime_error& e) {
        // The unreadable file is still in its place, so saving now would overwrite it. Scores are
        // still tracked in memory.
        kept_ = true;
        log_.info("scores: " + path.string() + " cannot be read (" + why + ") and " + e.what() +
                  "; started with no scores, which are not kept, and left the file as it is");
        if (notices_) notices_->post("Your scores could not be read and were left as they are; new scores are not kept for now");
    }
}

void ScoreBook::save() {
    if (kept_) return;
    // Starts with two empty objects, so a book with scores but no achievements still passes the
    // checks in load.
    json j = {{"leaderboards", json::object()}, {"achievements", json::object()}};
    for (const auto& [name, value] : best_) j["leaderboards"][name] = value;
    for (const auto& [name, date] : unlocked_) j["achievements"][name] = date;
    try {
        files_.write(kFile, BaseDir::Documents, j.dump(2) + "\n");
    } catch (const std::runtime_error& e) {
        // The scores stay known for this run; the next change tries again.
        log_.info(std::string("scores: ") + e.what());
    }
}

bool ScoreBook::record(const std::string& leaderboard, double value) {
    load();
    auto it = best_.find(leaderboard);
    // Higher is better and a tie does not count: with a best of 500, another 500 returns false and
    // 501 is stored.
    if (it != best_.end() && it->second >= value) return false;
    best_[leaderboard] = value;
    save();
    return true;
}

bool ScoreBook::unlock(const std::string& achievement) {
    load();
    // An earlier unlock keeps its first date, and the file is not rewritten.
    if (unlocked_.count(achievement)) return false;
    unlocked_[achievement] = utcDate(now_());
    save();
    return true;
}

std::optional<double> ScoreBook::best(const std::string& leaderboard) {
    load();
    auto it = best_.find(leaderboard);
    if (it == best_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> ScoreBook::unlockedOn(const std::string& achievement) {
    load();
    auto it = unlocked_.find(achievement);
    if (it == unlocked_.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine
