// Files: reading and writing in the three folders of the app (resources, documents, temporary).
// Owned by the Engine; it only reads the Directories it is given, which outlive it.
// Names are relative to the chosen folder, with "/" between parts. Names often come from data (a
// save, a model file, a script), so a name is resolved lexically and one that would leave its folder
// ("../x", "a/../../x", an absolute path) is rejected with std::invalid_argument naming it; "a/../b"
// is simply "b". Failures to read or write throw std::runtime_error with the system's reason.
// The resources are read-only: writing or removing there is refused.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Directories.h"
#include "engine/system/WriteHealth.h"

namespace engine {

const char* baseDirName(BaseDir d);  // "resources", "documents", "temporary"

class Files {
public:
    explicit Files(const Directories& dirs) : dirs_(dirs) {}

    const std::filesystem::path& folder(BaseDir d) const { return dirs_.of(d); }

    // The full path of `name` inside the folder `base`; throws std::invalid_argument when the name is
    // empty or would leave the folder.
    std::filesystem::path path(std::string_view name, BaseDir base = BaseDir::Resource) const;

    bool exists(std::string_view name, BaseDir base = BaseDir::Resource) const;

    // Files read through here are regular files of at most this size: a pipe, a device or a link to
    // one in a file's place, or a larger file, is an error naming the file (never a wait or an
    // exhausted memory).
    static constexpr unsigned long long kMaxReadBytes = 16ull << 20;

    // The whole file; throws std::runtime_error "cannot open <path>: <reason>" when it cannot be read.
    std::string read(std::string_view name, BaseDir base = BaseDir::Resource) const;
    // The whole file, or nothing when it does not exist (other failures still throw).
    std::optional<std::string> readIfExists(std::string_view name, BaseDir base = BaseDir::Resource) const;

    // Replaces the file atomically (temporary file, flush, rename), creating missing sub-folders.
    // The outcome is noted in writes() (a failure still throws).
    void write(std::string_view name, BaseDir base, std::string_view data) const;
    // Returns false when there was nothing to remove.
    bool remove(std::string_view name, BaseDir base) const;

    // How the latest writes of the kept files went: write() notes each outcome, and writers that
    // write files of their own (the save) note theirs here too.
    WriteHealth& writes() const { return writes_; }

    // Every regular file below `folderName` ("" for the whole folder), as names relative to the base
    // folder with "/" separators, sorted. A missing folder lists nothing.
    std::vector<std::string> list(std::string_view folderName = {}, BaseDir base = BaseDir::Resource) const;
    std::vector<std::string> listResources(std::string_view folderName = {}) const {
        return list(folderName, BaseDir::Resource);
    }

private:
    void requireWritable(BaseDir base, std::string_view name) const;
    const Directories& dirs_;
    mutable WriteHealth writes_;
};

}  // namespace engine
