// Directories: where the app finds its resources and keeps its documents and temporary files,
// under the names the program gives (AppNames). Resources: the program's resource variable, else
// the asset folder next to the binary, else ../share/FOLDER of an installed binary, else the build
// tree's. Documents: --data-dir, else $XDG_DATA_HOME/FOLDER, else ~/.local/share/FOLDER.
// Temporary: FOLDER-UID in $TMPDIR when it is this user's private folder, else a fresh one.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

enum class BaseDir { Resource, Documents, Temporary };

// The names a program keeps its files under; the program passes its own (its players' saves live
// there, so they stay the same across versions).
struct AppNames {
    std::string folder;             // the documents folder's name, share/FOLDER, the FOLDER-UID temporary folder
    std::string resourcesVariable;  // an environment variable that may name the resource folder; empty: none
};

struct Directories {
    std::filesystem::path resources;
    std::filesystem::path documents;
    std::filesystem::path temporary;
    // The temporary folder forTest made to hold the others (empty otherwise).
    std::filesystem::path scratchRoot;

    // The defaults of a desktop run; documentsOverride and resourcesOverride win when non-empty.
    // Documents go to $XDG_DATA_HOME/FOLDER (only an absolute XDG_DATA_HOME counts), else to
    // $HOME/.local/share/FOLDER; with neither usable it throws std::runtime_error naming both.
    // An empty names.folder throws std::invalid_argument.
    static Directories forDesktop(const AppNames& names, const std::filesystem::path& executable,
                                  const std::string& documentsOverride = {}, const std::string& resourcesOverride = {});
    // A fresh set of folders below a new temporary folder, for tests; resources as for the desktop.
    static Directories forTest();

    const std::filesystem::path& of(BaseDir d) const;
    std::filesystem::path path(const std::string& file, BaseDir d = BaseDir::Resource) const { return of(d) / file; }
    // Creates the documents and temporary folders when missing; throws naming the folder when it
    // cannot. The temporary folder is made readable by its owner only, and used only when it is
    // this user's own private folder (not a link, nobody else let in): otherwise `temporary` becomes
    // a fresh private folder beside it, which is also named as the scratchRoot when that was empty
    // so the engine removes it at its end.
    void create();
};

// The program's resources, found from its resource variable, the executable (beside it, or an
// installed program's share/FOLDER) or the build tree. Without names, only the build tree's.
std::filesystem::path defaultResourceDir(const AppNames& names = {}, const std::filesystem::path& executable = {});

}  // namespace engine
