// Crash-safe file replacement and the handling of files that cannot be decoded. A write goes to a
// temporary file in the same folder, is flushed to the disk and then renamed over the old file, so
// a crash at any instant leaves either the old or the new content, never a mix. A file that cannot
// be decoded is never overwritten or deleted: it is moved aside under a new name.
// Plain functions; they throw std::runtime_error naming the file and the system's reason.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Replaces (or creates) `file` with `data` atomically. `afterChunk`, when given, is called after
// each chunk of kAtomicChunkBytes reaches the temporary file, with the bytes written so far: a hook
// for tests that interrupt a write part-way. A failure it throws abandons the write as a failing
// disk would (the temporary file is removed, the old file stays).
constexpr std::size_t kAtomicChunkBytes = 64 * 1024;
void writeFileAtomically(const std::filesystem::path& file, std::string_view data,
                         const std::function<void(std::size_t)>& afterChunk = {});

// Writes a file the player named (a screenshot, a capture): a regular file or a new one is
// replaced atomically as above (first removing the temporaries killed writes of it left); anything else there (a device, a pipe) is written in place. Every
// step is checked to the end, and a failure throws naming the file.
void writeFileChecked(const std::filesystem::path& file, std::string_view data);

// Removes the temporary files that writers of `file` killed mid-write left in its folder.
void removeStaleTemporaries(const std::filesystem::path& file);

// Renames `file` to "<name>.unreadable-<n>" (the first n not yet taken) in the same folder and
// returns the new path.
std::filesystem::path moveFileAside(const std::filesystem::path& file);

// What a service of the app does with one of its files that cannot be read or decoded (`why`):
// moves it aside and tells `log` ("OWNER: FILE cannot be read (WHY); moved it to ... and started
// with FALLBACK"). When even the move fails the file is left as it is, `log` is told, and the
// result is false: the caller must then never write over it.
bool setAsideUnreadable(const std::filesystem::path& file, const std::string& owner, const std::string& why,
                        const std::string& fallback, const std::function<void(const std::string&)>& log);

}  // namespace engine
