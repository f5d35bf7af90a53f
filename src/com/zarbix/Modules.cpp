/*
 * Expands the ZARBIX_GAME_MODULES list twice, once into a table of names and paths and once into
 * loader registrations, so a module added to the list reaches both.
 */
#include "com/zarbix/Modules.h"

#ifndef ZARBIX_SOURCE_DIR
#define ZARBIX_SOURCE_DIR "src"
#endif

namespace zarbix {

const std::vector<orbo::ListedModule>& gameModules() {
#define ZARBIX_LIST_MODULE(name, path) {#name, path},
    // Built on the first call and shared by later ones.
    static const std::vector<orbo::ListedModule> list = {ZARBIX_GAME_MODULES(ZARBIX_LIST_MODULE)};
#undef ZARBIX_LIST_MODULE
    return list;
}

void registerGameModules(orbo::ModuleLoader& loader) {
#define ZARBIX_REGISTER_MODULE(name, path) \
    loader.add(path, modules::name, std::string(ZARBIX_SOURCE_DIR) + "/" + orbo::moduleSourceFile(path, kGameEntryFolder));
    ZARBIX_GAME_MODULES(ZARBIX_REGISTER_MODULE)
#undef ZARBIX_REGISTER_MODULE
}

}  // namespace zarbix
