// SaveFile: one save file of the data store, written so that a crash at any instant leaves either
// the previous content or the new content, never a mixture: the bytes go to a temporary file in the
// same folder, which is flushed to disk and then renamed over the old file. A file that cannot be
// read or decoded is never overwritten or deleted by the store; it is moved aside under a new name.
// Blocking file I/O on the calling thread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace orbo {

class SaveFile {
public:
    explicit SaveFile(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& path() const { return path_; }

    struct ReadResult {
        enum class Status { Ok, Missing, Unreadable } status = Status::Missing;
        std::string bytes;  // Ok: the whole content
        std::string error;  // Unreadable: why
    };
    ReadResult read() const;

    // Replaces the file's content. On failure (including a failure thrown by `afterChunk`) the old
    // file is untouched, the temporary file is removed, and `error` says why.
    bool write(std::string_view bytes, std::string& error) const;

    // Renames the file to "<name>.corrupt-<UTC time stamp>" (with a counter when that exists).
    // Returns the new path, or an empty path with `error` set.
    std::filesystem::path moveAside(std::string& error) const;

    // Removes temporary files a killed writer of this file left behind.
    void removeStaleTemporaries() const;

    // Called after each chunk written to the temporary file with the bytes written so far; a hook
    // for tests that interrupt a save part-way.
    std::function<void(std::size_t)> afterChunk;

    static constexpr std::size_t kChunkBytes = 64 * 1024;

private:
    std::string temporaryPrefix() const { return path_.filename().string() + ".tmp-"; }

    std::filesystem::path path_;
};

}  // namespace orbo
