// LiveLayout: the change check of Stage's live-layout mode (the global LAYOUT true), in which the
// current scene is rendered again whenever the source of its scene module, or of a watched
// module, changes. A module's source text is the source file recorded for it when it was
// registered with the module loader (empty when it has none or the file cannot be read).
// Watched modules are the class names renders built and the paths given to `monitor`, kept as
// written and resolved like class names when checked. Engine thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace orbo {
class Framework;
}

namespace orbo::stage {

class LiveLayout {
public:
    explicit LiveLayout(Framework& fw) : fw_(fw) {}

    // Adds a class name (as written) to the watched modules; a name already watched is kept once.
    void watch(const std::string& name);
    const std::vector<std::string>& watched() const { return watched_; }

    // Reads the source of the scene module at `scenePath` and of every watched module, forgets
    // every watched module (so the next render runs it afresh) and reports a change when the
    // path differs from the last checked one, its source differs, or a watched source differs
    // from the one read before. The path and its source are remembered on a change.
    bool check(const std::string& scenePath, const std::string& package);

    // The module path of a watched name: a path the loader knows is used as it is, anything else
    // resolves as a class name relative to the scene.
    std::string resolve(const std::string& name, const std::string& scenePath, const std::string& package) const;
    std::string sourceText(const std::string& modulePath) const;

private:
    Framework& fw_;
    std::string lastPath_;
    std::string lastSource_;
    std::vector<std::string> watched_;
    std::map<std::string, std::string> watchedSources_;  // by module path
};

}  // namespace orbo::stage
