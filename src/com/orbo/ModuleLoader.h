// ModuleLoader: modules registered under their dotted path (com.orbo.data, com.plugins.Stage.plugin)
// and loaded with cache semantics: a path's body runs once, and again only after `forget`.
// A module yields a Value (a table of operations, a constructor or plain data). Each module may
// record the source file it was built from (for live-layout change checks). The loader also keeps
// the table of native-library handles, which stays empty unless a module comes from a shared library.
// Rules serve paths nobody registered: data modules backed by asset files (the sheet data
// "img.spritesGlobal@2x") are found this way, the first time they are required.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/value/Table.h"

namespace orbo {

class Framework;

class ModuleLoader {
public:
    using Body = std::function<engine::Value(Framework&)>;

    explicit ModuleLoader(Framework& fw) : fw_(fw) {}

    // Registers a module body under a path; a later registration replaces an earlier one.
    void add(const std::string& path, Body body, std::string sourceFile = {});
    bool knows(const std::string& path) const { return modules_.count(path) != 0; }

    // A rule for unregistered paths: yields the body of the module at that path, or an empty
    // Body when the path is not one of its own. Rules are asked in the order added; the first
    // body found is registered under the path and loads like any other module.
    using Rule = std::function<Body(const std::string& path)>;
    void addRule(Rule rule) { rules_.push_back(std::move(rule)); }
    const std::string& sourceFile(const std::string& path) const;

    // Returns the cached value, or runs the body and caches its value (true when it yields nil,
    // so a module without a value still loads once). Throws orbo::Error naming an unknown path;
    // a body that throws leaves nothing cached.
    engine::Value require(const std::string& path);
    bool isLoaded(const std::string& path) const { return cache_.count(path) != 0; }
    void forget(const std::string& path) { cache_.erase(path); }
    void clearCache() { cache_.clear(); }
    int loadCount(const std::string& path) const;  // how many times the body ran

    // Keys of loaded native libraries (path of the library file and entry name).
    std::vector<std::string>& nativeHandles() { return nativeHandles_; }

private:
    struct Entry {
        Body body;
        std::string sourceFile;
        int runs = 0;
    };
    Framework& fw_;
    std::map<std::string, Entry> modules_;
    std::vector<Rule> rules_;
    std::map<std::string, engine::Value> cache_;
    std::vector<std::string> loading_;
    std::vector<std::string> nativeHandles_;
};

}  // namespace orbo
