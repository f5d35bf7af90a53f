/*
 * Resolves a dotted path to a value: the cache answers first, then the registered bodies, then the
 * rules, whose find is registered for later calls. A module body may call back into `require` for
 * its dependencies, and `loading_` tracks the bodies still running.
 */
#include "com/orbo/ModuleLoader.h"

#include <algorithm>

#include "com/orbo/Error.h"
#include "com/orbo/Framework.h"

namespace orbo {

void ModuleLoader::add(const std::string& path, Body body, std::string sourceFile) {
    modules_[path] = Entry{std::move(body), std::move(sourceFile), 0};
}

const std::string& ModuleLoader::sourceFile(const std::string& path) const {
    static const std::string none;
    auto it = modules_.find(path);
    return it == modules_.end() ? none : it->second.sourceFile;
}

engine::Value ModuleLoader::require(const std::string& path) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    auto it = modules_.find(path);
    if (it == modules_.end()) {
        for (const auto& rule : rules_)
            if (Body body = rule(path)) {
                it = modules_.emplace(path, Entry{std::move(body), {}, 0}).first;
                break;
            }
        if (it == modules_.end()) throw Error("module '" + path + "' not found");
    }
    // A path still on the stack means its body, directly or through other modules, requires
    // itself.
    if (std::find(loading_.begin(), loading_.end(), path) != loading_.end())
        throw Error("loop or previous error loading module '" + path + "'");
    loading_.push_back(path);
    engine::Value v;
    try {
        // Counted before the call, so a run that throws counts too.
        ++it->second.runs;
        Body body = it->second.body;  // the body may register modules
        v = body(fw_);
    } catch (...) {
        // Without this pop, a later retry would be reported as a loop.
        loading_.pop_back();
        throw;
    }
    loading_.pop_back();
    if (v.isNil()) v = true;
    cache_[path] = v;
    return v;
}

int ModuleLoader::loadCount(const std::string& path) const {
    auto it = modules_.find(path);
    return it == modules_.end() ? 0 : it->second.runs;
}

}  // namespace orbo
