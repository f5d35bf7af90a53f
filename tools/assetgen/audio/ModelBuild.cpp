// The leaderboard model (model/leaderboards.json): the game's leaderboard and achievement names
// mapped to each game network's identifiers. The identifiers are settings kept in
// assets/model/leaderboards.json; the build checks that both networks map every name the game
// reports, each to its own identifier, and writes the file in a fixed form.
#include <cstdio>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "Build.h"
#include "JsonFile.h"

namespace assetgen {

namespace {

const char* const kNetworks[] = {"gamecenter", "google"};
const char* const kLeaderboards[] = {"Coins", "BestRound", "Deaths"};
const char* const kAchievements[] = {"Bragging Rights", "You Figured It Out", "Sugar High", "Ransom The Princess",
                                     "Living Large"};

template <std::size_t N>
bool checkSection(const nlohmann::json& section, const char* member, const char* const (&names)[N],
                  const std::string& where) {
    auto it = section.find(member);
    if (it == section.end() || !it->is_object()) {
        std::fprintf(stderr, "assetgen: %s: no \"%s\" object\n", where.c_str(), member);
        return false;
    }
    bool ok = true;
    std::set<std::string> ids;
    for (const char* name : names) {
        auto id = it->find(name);
        if (id == it->end() || !id->is_string() || id->get<std::string>().empty()) {
            std::fprintf(stderr, "assetgen: %s: \"%s\" has no identifier for \"%s\"\n", where.c_str(), member, name);
            ok = false;
        } else if (!ids.insert(id->get<std::string>()).second) {
            std::fprintf(stderr, "assetgen: %s: identifier \"%s\" is used twice\n", where.c_str(), id->get<std::string>().c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace

bool buildModel(const std::filesystem::path& src, const std::filesystem::path& out) {
    const auto source = src / "model" / "leaderboards.json";
    const std::optional<nlohmann::json> read = readJsonSource(source);
    if (!read) return false;
    const nlohmann::json& model = *read;
    bool ok = model.is_object();
    for (const char* network : kNetworks) {
        const std::string where = source.string() + " (" + network + ")";
        auto section = ok ? model.find(network) : model.end();
        if (!ok || section == model.end() || !section->is_object()) {
            std::fprintf(stderr, "assetgen: %s: no section\n", where.c_str());
            ok = false;
            continue;
        }
        ok = checkSection(*section, "leaderboards", kLeaderboards, where) && ok;
        ok = checkSection(*section, "achievements", kAchievements, where) && ok;
    }
    if (!ok) return false;
    return writeJson(out / "model" / "leaderboards.json", model);
}

}  // namespace assetgen
