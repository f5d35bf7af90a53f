/*
 * Turns the ordered frame names of a sheet into two maps, one from name to frame number and one
 * from run name to run length. The constructor fills both in a single pass, and the lookups then
 * only read them. Keys are stored lower-cased, so each lookup lower-cases its argument too.
 */
#include "com/orbo/AtlasIndex.h"

#include <algorithm>
#include <cctype>

#include "com/orbo/Error.h"

namespace orbo {

std::string lowerCase(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string AtlasIndex::baseName(const std::string& name) {
    if (auto at = name.find('@'); at != std::string::npos) return name.substr(0, at);
    // Only the last four characters are searched, so an earlier dot stays in the name:
    // "hero.v2.png" gives "hero.v2".
    const size_t from = name.size() > 4 ? name.size() - 4 : 0;
    auto dot = name.find('.', from);
    if (dot == std::string::npos) throw Error("Invalid sprite name: " + name);
    return name.substr(0, dot);
}

AtlasIndex::AtlasIndex(const std::vector<std::string>& frameNames) {
    for (size_t i = 0; i < frameNames.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const std::string base = baseName(frameNames[i]);
        // Counts digits anywhere in the name: "level2boss3" has two, but its last two characters
        // are "s3", so it joins no run.
        const size_t digits = static_cast<size_t>(
            std::count_if(base.begin(), base.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }));
        // A run number is the trailing digits, and only when every digit of the name is trailing.
        if (digits >= 1 && std::all_of(base.end() - static_cast<long>(digits), base.end(),
                                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
            const std::string sequence = lowerCase(base.substr(0, base.size() - digits));
            const long run = std::stol(base.substr(base.size() - digits));
            // Number 1 opens the run and fixes its first frame. Other numbers count only once it
            // is open, in whatever order they come: 1, 10, 2 gives length 3.
            if (run == 1) {
                index_[sequence] = number;
                runs_[sequence] = 1;
            } else if (auto it = runs_.find(sequence); it != runs_.end()) {
                ++it->second;
            }
        }
        index_[lowerCase(base)] = number;
    }
}

std::optional<int> AtlasIndex::find(const std::string& name) const {
    auto it = index_.find(lowerCase(name));
    if (it == index_.end()) return std::nullopt;
    return it->second;
}

// An empty name is contained in every key, so without an exact match it gives the first one.
std::optional<int> AtlasIndex::findContaining(const std::string& name) const {
    if (auto exact = find(name)) return exact;
    const std::string wanted = lowerCase(name);
    for (const auto& [key, number] : index_)
        if (key.find(wanted) != std::string::npos) return number;
    return std::nullopt;
}

int AtlasIndex::runLength(const std::string& name) const {
    auto it = runs_.find(lowerCase(name));
    return it == runs_.end() ? 0 : it->second;
}

}  // namespace orbo
