/*
 * Reads, replaces and sets aside one file through POSIX calls, reporting their failures as text. A
 * write fills a uniquely named temporary, flushes it, closes it and renames it over the target,
 * then syncs the folder. The temporary's prefix comes from the target's name, which lets a later
 * cleanup recognise leftovers. Error texts are built from errno, so they are composed before a
 * closing or unlinking call can change it.
 */
#include "com/orbo/SaveFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace orbo {

namespace fs = std::filesystem;

namespace {

std::string systemError(const std::string& what, const fs::path& p) {
    return what + " " + p.string() + ": " + std::strerror(errno);
}

// One write call may take only part of the data, so pointer and size move on by what was accepted;
// an interrupted call is repeated unchanged.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a failure here leaves a complete file either way.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

}  // namespace

SaveFile::ReadResult SaveFile::read() const {
    ReadResult r;
    int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A file that does not exist is no error: the result keeps its initial Missing status.
        if (errno == ENOENT) return r;
        r.status = ReadResult::Status::Unreadable;
        r.error = systemError("cannot open", path_);
        return r;
    }
    char buf[16 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.status = ReadResult::Status::Unreadable;
            r.error = systemError("cannot read", path_);
            r.bytes.clear();
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        r.bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    r.status = ReadResult::Status::Ok;
    return r;
}

bool SaveFile::write(std::string_view bytes, std::string& error) const {
    static std::atomic<unsigned> counter{0};
    const fs::path folder = path_.parent_path();
    // Process id and counter keep names apart between processes and between writes in one process;
    // O_EXCL then refuses a name that already exists.
    const fs::path temp =
        folder / (temporaryPrefix() + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = systemError("cannot create", temp);
        return false;
    }
    auto abandon = [&](std::string why) {
        ::close(fd);
        ::unlink(temp.c_str());
        error = std::move(why);
        return false;
    };
    try {
        std::size_t done = 0;
        while (done < bytes.size()) {
            // 150000 bytes go out as 65536, 65536 and 18928, and afterChunk hears 65536, 131072
            // and 150000.
            const std::size_t n = std::min(kChunkBytes, bytes.size() - done);
            if (!writeAll(fd, bytes.data() + done, n)) return abandon(systemError("cannot write", temp));
            done += n;
            if (afterChunk) afterChunk(done);
        }
    } catch (const std::exception& e) {
        return abandon(std::string("writing ") + temp.string() + " failed: " + e.what());
    }
    // Flushing must come before the rename, or a power loss could leave the new name on data that
    // never reached the disk.
    if (::fsync(fd) != 0) return abandon(systemError("cannot flush", temp));
    // abandon is not used from here on, because it would close the descriptor a second time.
    if (::close(fd) != 0) {
        error = systemError("cannot close", temp);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path_.c_str()) != 0) {
        error = systemError("cannot rename " + temp.string() + " to", path_);
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

fs::path SaveFile::moveAside(std::string& error) const {
    const std::string base = path_.filename().string() + ".corrupt-" + utcStamp();
    fs::path target = path_.parent_path() / base;
    std::error_code ec;
    // rename would replace an existing target, so names are tried as base, base-2, base-3 until
    // one is free; symlink_status counts a dangling link as taken.
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = path_.parent_path() / (base + "-" + std::to_string(n));
    if (::rename(path_.c_str(), target.c_str()) != 0) {
        error = systemError("cannot move aside", path_);
        return {};
    }
    syncFolder(path_.parent_path());
    return target;
}

// The prefix carries no process id, so a write of the same file still under way would lose its
// temporary; call this when none is running.
void SaveFile::removeStaleTemporaries() const {
    std::error_code ec;
    const std::string prefix = temporaryPrefix();
    fs::directory_iterator it(path_.parent_path(), ec);
    if (ec) return;
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) fs::remove(entry.path(), ec);
    }
}

}  // namespace orbo
