/*
 * Replaces files by way of a temporary beside the target, and deals with leftovers and unreadable
 * files. writeFileChecked chooses the way: a regular or absent target goes through
 * removeStaleTemporaries and writeFileAtomically, a folder is refused, and anything else is
 * written in place. The writer and the clean-up share kTemporaryMark, so the one finds what the
 * other left.
 */
#include "engine/system/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace engine {

namespace fs = std::filesystem;

// Takes the error number as an argument because clean-up calls made before the throw can change
// errno.
static std::runtime_error failure(const std::string& what, const fs::path& p, int err) {
    return std::runtime_error("cannot " + what + " " + p.string() + ": " + std::strerror(err));
}

static const char* const kTemporaryMark = ".tmp-";

void writeFileAtomically(const fs::path& file, std::string_view data,
                         const std::function<void(std::size_t)>& afterChunk) {
    // A fresh name made with O_EXCL: whoever else can write to the folder cannot have put a file
    // or a link there for the write to follow.
    std::string pattern = file.string() + kTemporaryMark + "XXXXXX";
    // The temporary sits in the target's folder because rename cannot cross file systems. mkostemp
    // writes the name it chose back into pattern.
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) throw failure("write", fs::path(pattern), errno);
    const fs::path temp(pattern);
    // mkostemp makes it readable by its owner only; a replaced file keeps the usual rights.
    ::fchmod(fd, 0644);
    size_t done = 0;
    size_t chunkEnd = 0;
    while (done < data.size()) {
        // write may take fewer bytes than asked, so the chunk's end moves only once the chunk is
        // full. For 100000 bytes the ends are 65536 and 100000, and afterChunk hears those two
        // counts. Empty data skips the loop and the hook, and still gives an empty file.
        if (done == chunkEnd) chunkEnd = std::min(data.size(), done + kAtomicChunkBytes);
        ssize_t n = ::write(fd, data.data() + done, chunkEnd - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            throw failure("write", temp, err);
        }
        done += static_cast<size_t>(n);
        if (done == chunkEnd && afterChunk) {
            try {
                afterChunk(done);
            } catch (const std::exception& e) {
                ::close(fd);
                ::unlink(temp.c_str());
                throw std::runtime_error("cannot write " + temp.string() + ": " + e.what());
            }
        }
    }
    // The data must be on the disk before the rename, or a crash could leave the new name on
    // incomplete content. close is checked too, since some file systems report a failed write only
    // there.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        throw failure("flush", temp, err);
    }
    // Takes the place of the old file in one step, so a reader opening the path finds either the
    // old content or the new.
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        throw failure("replace", file, err);
    }
    // The rename itself reaches the disk with the folder's entry.
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    // The new file is already in place here, so a folder that cannot be opened is not reported as
    // a failure.
    if (int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

void writeFileChecked(const fs::path& file, std::string_view data) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status) || fs::is_regular_file(status)) {
        removeStaleTemporaries(file);  // what an earlier run killed mid-write left beside it
        writeFileAtomically(file, data);
        return;
    }
    if (fs::is_directory(status)) throw std::runtime_error("cannot write " + file.string() + ": it is a folder");
    // Renaming over a device or pipe would put a regular file in its place, so it is opened and
    // written directly. Without O_CREAT the open never makes a new file.
    int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) throw failure("write", file, errno);
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno and could repeat forever, so it counts as an I/O
        // error.
        if (n <= 0) {
            int err = n < 0 ? errno : EIO;
            ::close(fd);
            throw failure("write", file, err);
        }
        done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) throw failure("write", file, errno);
}

void removeStaleTemporaries(const fs::path& file) {
    const std::string prefix = file.filename().string() + kTemporaryMark;
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code ec;
    // The error_code forms keep this from throwing: a folder that cannot be read just ends the
    // loop, and a file that cannot be removed is passed over.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // For "a.png" the prefix is "a.png.tmp-": "a.png.tmp-Xy12Zw" is removed, while "a.png"
        // itself does not match.
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

fs::path moveFileAside(const fs::path& file) {
    for (int n = 1;; ++n) {
        fs::path aside = file;
        aside += ".unreadable-" + std::to_string(n);
        std::error_code ec;
        // rename would silently replace an earlier file set aside, so taken numbers are skipped:
        // with 1 and 2 present, the file becomes number 3.
        if (fs::exists(aside, ec)) continue;
        fs::rename(file, aside, ec);
        if (ec) throw std::runtime_error("cannot move " + file.string() + " aside: " + ec.message());
        return aside;
    }
}

}  // namespace engine

namespace engine {

bool setAsideUnreadable(const fs::path& file, const std::string& owner, const std::string& why,
                        const std::string& fallback, const std::function<void(const std::string&)>& log) {
    try {
        const auto aside = moveFileAside(file);
        log(owner + ": " + file.string() + " cannot be read (" + why + "); moved it to " + aside.string() +
            " and started with " + fallback);
        return true;
    } catch (const std::runtime_error& e) {
        // The exception's text already reads "cannot move FILE aside: REASON", so it carries on
        // the sentence.
        log(owner + ": " + file.string() + " cannot be read (" + why + ") and " + e.what() + "; started with " +
            fallback + ", which are not kept, and left the file as it is");
        return false;
    }
}

}  // namespace engine
