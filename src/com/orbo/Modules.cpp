/*
 * Expands the module list twice, once into a table of names and paths and once into loader
 * registrations, so both stay in step with the header.
 */
#include "com/orbo/Modules.h"

#include <sstream>

#include "com/orbo/ModuleLoader.h"

#ifndef ZARBIX_SOURCE_DIR
#define ZARBIX_SOURCE_DIR "src"
#endif

namespace orbo {

const std::vector<ListedModule>& frameworkModules() {
#define ORBO_LIST_MODULE(name, path) {#name, path},
    static const std::vector<ListedModule> list = {ORBO_FRAMEWORK_MODULES(ORBO_LIST_MODULE)};
#undef ORBO_LIST_MODULE
    return list;
}

void registerFrameworkModules(ModuleLoader& loader) {
// Registration stores the body without running it, along with the source path built from its
// dotted name.
#define ORBO_REGISTER_MODULE(name, path) \
    loader.add(path, modules::name, std::string(ZARBIX_SOURCE_DIR) + "/" + moduleSourceFile(path));
    ORBO_FRAMEWORK_MODULES(ORBO_REGISTER_MODULE)
#undef ORBO_REGISTER_MODULE
}

std::string moduleSourceFile(const std::string& path, const std::string& entryFolder) {
    std::vector<std::string> segments;
    std::istringstream in(path);
    for (std::string s; std::getline(in, s, '.');) segments.push_back(s);
    // A single segment has no folder of its own: "main" with entry folder "app" gives
    // "app/main.cpp".
    if (segments.size() <= 1) return (entryFolder.empty() ? "" : entryFolder + "/") + path + ".cpp";
    std::string file;
    for (const auto& s : segments) file += (file.empty() ? "" : "/") + s;
    // The return above guarantees at least two segments, so the index size() - 2 is valid.
    if (segments[segments.size() - 1] == segments[segments.size() - 2]) file += "/" + segments.back();
    return file + ".cpp";
}

}  // namespace orbo
