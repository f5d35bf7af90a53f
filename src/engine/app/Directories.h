// Directories: where the app finds its resources and keeps its documents and temporary files.
// Resources: ZARBIX_ASSETS, else the asset folder next to the binary, else ../share/zarbix of an
// installed binary, else the build tree's. Documents: --data-dir, else
// $XDG_DATA_HOME/zarbix, else ~/.local/share/zarbix. Temporary: a folder of our own in $TMPDIR.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

enum class BaseDir { Resource, Documents, Temporary };

struct Directories {
    std::filesystem::path resources;
    std::filesystem::path documents;
    std::filesystem::path temporary;
    // The temporary folder forTest made to hold the others (empty otherwise).
    std::filesystem::path scratchRoot;

    // The defaults of a desktop run; documentsOverride and resourcesOverride win when non-empty.
    // Documents go to $XDG_DATA_HOME/zarbix (only an absolute XDG_DATA_HOME counts), else to
    // $HOME/.local/share/zarbix; with neither usable it throws std::runtime_error naming both.
    static Directories forDesktop(const std::filesystem::path& executable, const std::string& documentsOverride = {},
                                  const std::string& resourcesOverride = {});
    // A fresh set of folders below a new temporary folder, for tests; resources as for the desktop.
    static Directories forTest();

    const std::filesystem::path& of(BaseDir d) const;
    std::filesystem::path path(const std::string& file, BaseDir d = BaseDir::Resource) const { return of(d) / file; }
    // Creates the documents and temporary folders when missing; throws naming the folder when it cannot.
    void create() const;
};

// The game's resources, found from ZARBIX_ASSETS, the executable (beside it, or an installed
// program's share/zarbix) or the build tree.
std::filesystem::path defaultResourceDir(const std::filesystem::path& executable = {});

}  // namespace engine
