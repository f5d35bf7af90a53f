#include "engine/app/Directories.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

// Whether `folder` can hold this user's temporary files: a real folder (not a link to one) that
// this user owns and nobody else may enter. Creates it, readable by its owner only, when missing.
static bool isPrivateFolder(const fs::path& folder) {
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) {
        if (errno != ENOENT) return false;
        std::error_code ec;
        fs::create_directories(folder.parent_path(), ec);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (::lstat(folder.c_str(), &st) != 0) return false;
    }
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

void Directories::create() {
    std::error_code ec;
    fs::create_directories(documents, ec);
    if (ec) throw std::runtime_error("cannot create the folder " + documents.string() + ": " + ec.message());
    if (isPrivateFolder(temporary)) return;
    // Someone else made the folder of that name (or opened it to others): the files written there
    // could be read or replaced by them, so this run takes a fresh folder of its own, removed at
    // its end.
    std::string pattern = temporary.string() + "-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder beside " + temporary.string() + ": " +
                                 std::strerror(errno));
    temporary = pattern;
    if (scratchRoot.empty()) scratchRoot = temporary;
}

}  // namespace engine
