/*
 * Works out the resource, documents and temporary folders for a desktop run or a test. Explicit
 * overrides come first, then environment variables, then fixed places. forDesktop only computes
 * paths, so create() has to run before anything is written to them, while forTest calls it itself.
 */
#include "engine/app/Directories.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef ENGINE_BUILD_ASSET_DIR
#define ENGINE_BUILD_ASSET_DIR ""
#endif

namespace engine {

namespace fs = std::filesystem;

// A non-empty variable wins outright, without a check that the folder exists.
fs::path defaultResourceDir(const AppNames& names, const fs::path& executable) {
    if (!names.resourcesVariable.empty())
        if (const char* env = std::getenv(names.resourcesVariable.c_str()); env && *env) return fs::path(env);
    if (!executable.empty()) {
        std::error_code ec;
        // Resolving symbolic links first means a program started through a link still looks beside
        // its real file. A path that cannot be resolved skips the search.
        fs::path exe = fs::canonical(executable, ec);
        if (!ec) {
            // The build tree keeps them beside the program, an installed program in
            // PREFIX/share/FOLDER beside PREFIX/bin.
            std::vector<fs::path> dirs{exe.parent_path() / "assets"};
            // For PREFIX/bin/program this goes up two levels, to PREFIX/share/FOLDER.
            if (!names.folder.empty()) dirs.push_back(exe.parent_path().parent_path() / "share" / names.folder);
            for (const fs::path& dir : dirs)
                if (fs::exists(dir / "img", ec)) return dir;
        }
    }
    return fs::path(ENGINE_BUILD_ASSET_DIR);
}

// The XDG base directory rule: $XDG_DATA_HOME when it is an absolute path (a relative one is
// ignored), otherwise $HOME/.local/share. Never a folder relative to the working directory.
static fs::path userDataHome() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && fs::path(x).is_absolute()) return fs::path(x);
    const char* home = std::getenv("HOME");
    if (!home || !fs::path(home).is_absolute())
        throw std::runtime_error("cannot find the folder for the game's data: XDG_DATA_HOME is not an absolute path and "
                                 "HOME is " + std::string(home && *home ? "not an absolute path" : "not set") +
                                 " (set one of them, or use --data-dir)");
    return fs::path(home) / ".local" / "share";
}

// An empty TMPDIR counts as unset.
static fs::path tempRoot() {
    const char* t = std::getenv("TMPDIR");
    return fs::path(t && *t ? t : "/tmp");
}

Directories Directories::forDesktop(const AppNames& names, const fs::path& executable,
                                    const std::string& documentsOverride, const std::string& resourcesOverride) {
    if (names.folder.empty()) throw std::invalid_argument("Directories::forDesktop: the program gave no folder name");
    Directories d;
    d.resources = resourcesOverride.empty() ? defaultResourceDir(names, executable) : fs::path(resourcesOverride);
    if (!documentsOverride.empty()) {
        d.documents = documentsOverride;
    } else {
        // userDataHome can throw, so it is asked only without an override; --data-dir therefore
        // works even when HOME is not set.
        d.documents = userDataHome() / names.folder;
    }
    // The user id keeps users who share one temporary root apart.
    d.temporary = tempRoot() / (names.folder + "-" + std::to_string(::getuid()));
    return d;
}

Directories Directories::forTest() {
    // mkdtemp replaces the six X's in this string, so from then on pattern holds the real folder's
    // path.
    std::string pattern = (tempRoot() / "engine-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder in " + tempRoot().string());
    Directories d;
    d.resources = defaultResourceDir();
    d.documents = fs::path(pattern) / "documents";
    d.temporary = fs::path(pattern) / "tmp";
    d.scratchRoot = pattern;
    d.create();
    return d;
}

const fs::path& Directories::of(BaseDir d) const {
    switch (d) {
        case BaseDir::Resource: return resources;
        case BaseDir::Documents: return documents;
        case BaseDir::Temporary: return temporary;
    }
    return resources;
}

// Folders that already exist are no error, so repeated calls do no harm. The resource folder is
// only read from and is not created here.
void Directories::create() const {
    for (const fs::path* p : {&documents, &temporary}) {
        std::error_code ec;
        fs::create_directories(*p, ec);
        if (ec) throw std::runtime_error("cannot create the folder " + p->string() + ": " + ec.message());
    }
}

}  // namespace engine
