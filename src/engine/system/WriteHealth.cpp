/*
 * Keeps each path's latest failure reason until a success for that path erases it.
 */
#include "engine/system/WriteHealth.h"

namespace engine {

void WriteHealth::failed(const std::filesystem::path& file, const std::string& reason) {
    failing_[file] = reason;
    if (told_) return;
    // Set before the callback, so a failure reported from inside it cannot call it again.
    told_ = true;
    if (onFirstFailure) onFirstFailure("progress cannot be saved: " + reason);
}

void WriteHealth::succeeded(const std::filesystem::path& file) { failing_.erase(file); }

std::string WriteHealth::summary() const {
    std::string out;
    for (const auto& [file, reason] : failing_) {
        // Newlines only separate entries; none ends the text.
        if (!out.empty()) out += "\n";
        out += file.string() + " was not saved: " + reason;
    }
    return out;
}

}  // namespace engine
