// AtlasIndex: the name index of one sprite sheet. Every frame is found by its lower-cased base
// name ("bubble3"), and every numbered run of frames ("bubble1", "bubble2", ...) by the run's
// name ("bubble") with its length, so a clip can play the run as a block of frame numbers.
// Frame numbers count from 1 in the order of the sheet data (sorted by name).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orbo {

class AtlasIndex {
public:
    // Throws orbo::Error "Invalid sprite name: NAME" for a name with neither "@" nor a "." among
    // its last four characters.
    explicit AtlasIndex(const std::vector<std::string>& frameNames);

    // The frame number of a base or run name (any case), if the index holds it.
    std::optional<int> find(const std::string& name) const;
    // find(), else the first indexed name (in byte order) that contains the name as plain text.
    std::optional<int> findContaining(const std::string& name) const;
    // The run length of a run name, or 0 when the name is not a run.
    int runLength(const std::string& name) const;
    const std::map<std::string, int>& names() const { return index_; }

    // The base name of a frame file name ("bubble1.png" -> "bubble1", "heart@2x.png" -> "heart").
    static std::string baseName(const std::string& frameName);

private:
    std::map<std::string, int> index_;
    std::map<std::string, int> runs_;
};

std::string lowerCase(std::string s);

}  // namespace orbo
