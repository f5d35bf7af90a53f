// The module lists: every listed module's body is named after its dotted path and defined in the
// file the path names, the loader knows it under that path, and every source file that defines a
// module body is listed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "com/orbo/Framework.h"
#include "com/orbo/ModuleLoader.h"
#include "com/orbo/Modules.h"
#include "com/zarbix/Modules.h"
#include "engine/app/Engine.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = fs::path(ZARBIX_SOURCE_DIR) / "src";

std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The body's name a path calls for: the path after "com." with dots as underscores, each
// segment's leading underscore dropped; a top-level name stays as it is.
std::string nameFor(const std::string& path) {
    if (path.find('.') == std::string::npos) return path;
    std::string name;
    std::istringstream in(path.substr(path.find('.') + 1));
    for (std::string s; std::getline(in, s, '.');) name += (name.empty() ? "" : "_") + s.substr(s.starts_with('_') ? 1 : 0);
    return name;
}

struct Listed {
    std::string name, path, file;  // file relative to src/
};

std::vector<Listed> everyListedModule() {
    std::vector<Listed> out;
    for (const auto& m : orbo::frameworkModules()) out.push_back({m.name, m.path, orbo::moduleSourceFile(m.path)});
    for (const auto& m : zarbix::gameModules())
        out.push_back({m.name, m.path, orbo::moduleSourceFile(m.path, zarbix::kGameEntryFolder)});
    return out;
}

// The module bodies a source file defines: functions of a `modules` namespace that take the
// framework (defined inside `namespace modules {` blocks or qualified as modules::name).
std::set<std::string> bodiesDefinedIn(const std::string& text) {
    std::set<std::string> names;
    static const std::regex qualified(R"(\bValue modules::(\w+)\((?:orbo::)?Framework&(?: \w+)?\) \{)");
    static const std::regex plain(R"((?:^|\n)(?:engine::)?Value (\w+)\((?:orbo::)?Framework&(?: \w+)?\) \{)");
    for (std::sregex_iterator i(text.begin(), text.end(), qualified), end; i != end; ++i) names.insert((*i)[1]);
    for (const char* block : {"modules", "orbo::modules"}) {
        const std::string open = std::string("namespace ") + block + " {", close = std::string("}  // namespace ") + block;
        const size_t from = text.find(open), to = text.find(close, from == std::string::npos ? 0 : from);
        if (from == std::string::npos || to == std::string::npos) continue;
        const std::string inside = text.substr(from, to - from);
        for (std::sregex_iterator i(inside.begin(), inside.end(), plain), end; i != end; ++i) names.insert((*i)[1]);
    }
    return names;
}

}  // namespace

TEST(ModuleList, EveryListedModuleIsNamedAfterItsPathAndDefinedInItsFile) {
    engine::Engine engine;
    orbo::Framework fw(engine);
    zarbix::registerGameModules(fw.loader());
    std::set<std::string> paths, names;
    for (const Listed& m : everyListedModule()) {
        EXPECT_TRUE(paths.insert(m.path).second) << m.path << " is listed twice";
        EXPECT_TRUE(names.insert(m.name).second) << m.name << " is listed twice";
        EXPECT_EQ(m.name, nameFor(m.path)) << m.path;
        const fs::path file = kSource / m.file;
        ASSERT_TRUE(fs::exists(file)) << m.path << ": no file " << m.file;
        EXPECT_TRUE(bodiesDefinedIn(read(file)).count(m.name)) << m.file << " does not define the body " << m.name;
        EXPECT_TRUE(fw.loader().knows(m.path)) << m.path;
        EXPECT_EQ(fs::path(fw.loader().sourceFile(m.path)), kSource / m.file) << m.path;
    }
    EXPECT_TRUE(paths.count("main"));
    EXPECT_TRUE(paths.count("com.zarbix.ending.vPrincess"));
}

TEST(ModuleList, EverySourceFileThatDefinesAModuleIsListed) {
    std::map<std::string, std::string> listedByFile;  // file -> body name
    for (const Listed& m : everyListedModule()) listedByFile[m.file] = m.name;
    size_t moduleFiles = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "com")) {
        if (entry.path().extension() != ".cpp") continue;
        const std::set<std::string> bodies = bodiesDefinedIn(read(entry.path()));
        if (bodies.empty()) continue;
        ++moduleFiles;
        const std::string file = fs::relative(entry.path(), kSource).generic_string();
        const auto listed = listedByFile.find(file);
        ASSERT_NE(listed, listedByFile.end()) << file << " defines a module body but is not listed";
        EXPECT_EQ(bodies, std::set<std::string>{listed->second}) << file;
    }
    EXPECT_EQ(moduleFiles, listedByFile.size());

    // The file rule: segments as folders; a module named like its folder lives inside it.
    EXPECT_EQ(orbo::moduleSourceFile("com.orbo._C"), "com/orbo/_C.cpp");
    EXPECT_EQ(orbo::moduleSourceFile("com.zarbix.scene.scene"), "com/zarbix/scene/scene/scene.cpp");
    EXPECT_EQ(orbo::moduleSourceFile("main", "com/zarbix"), "com/zarbix/main.cpp");
}
