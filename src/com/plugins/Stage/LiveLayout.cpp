/*
 * Tells whether a scene or a module it watches has changed, by comparing source texts with those
 * kept from the last check. Each check also unloads the watched modules.
 */
#include "com/plugins/Stage/LiveLayout.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "com/orbo/Orbo.h"
#include "com/plugins/Stage/SceneRules.h"

namespace orbo::stage {

void LiveLayout::watch(const std::string& name) {
    if (std::find(watched_.begin(), watched_.end(), name) == watched_.end()) watched_.push_back(name);
}

std::string LiveLayout::resolve(const std::string& name, const std::string& scenePath, const std::string& package) const {
    // Names starting with '/' or '~' skip the loader and are resolved against the scene and
    // package.
    if (!name.empty() && name[0] != '/' && name[0] != '~' && fw_.loader().knows(name)) return name;
    return classPath(name, scenePath, package);
}

std::string LiveLayout::sourceText(const std::string& modulePath) const {
    const std::string& file = fw_.loader().sourceFile(modulePath);
    if (file.empty()) return {};
    // A file that cannot be opened reads as empty text and is compared like any other.
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool LiveLayout::check(const std::string& scenePath, const std::string& package) {
    const std::string source = sourceText(scenePath);
    bool changed = scenePath != lastPath_ || source != lastSource_;
    // The loop runs on after a change is found, so that every watched module is unloaded and its
    // kept text brought up to date.
    for (const auto& name : watched_) {
        const std::string path = resolve(name, scenePath, package);
        std::string text = sourceText(path);
        unrequire(fw_, path);
        auto it = watchedSources_.find(path);
        if (it == watchedSources_.end()) {
            watchedSources_.emplace(path, std::move(text));  // nothing read before to differ from
        } else if (it->second != text) {
            it->second = std::move(text);
            changed = true;
        }
    }
    if (changed) {
        lastPath_ = scenePath;
        lastSource_ = source;
    }
    return changed;
}

}  // namespace orbo::stage
