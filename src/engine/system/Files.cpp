/*
 * Resolves names inside one of three base folders and reads, writes, removes and lists files
 * there. Names go through path(), which keeps the naming rules in one place; list() bypasses it
 * only for an empty name, meaning the whole folder. Changes must first pass requireWritable().
 * write() also notes its outcome in the WriteHealth, which is mutable so that const methods can
 * update it.
 */
#include "engine/system/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/system/AtomicFile.h"

namespace engine {

namespace fs = std::filesystem;

const char* baseDirName(BaseDir d) {
    switch (d) {
        case BaseDir::Resource: return "resources";
        case BaseDir::Documents: return "documents";
        case BaseDir::Temporary: return "temporary";
    }
    return "";
}

fs::path Files::path(std::string_view name, BaseDir base) const {
    auto bad = [&](const char* why) {
        return std::invalid_argument("file name \"" + std::string(name) + "\" " + why + " (" + baseDirName(base) +
                                     " folder)");
    };
    if (name.empty()) throw bad("is empty");
    // The system calls take a C string, which ends at the first NUL, so the file opened would
    // differ from the name checked here.
    if (name.find('\0') != std::string_view::npos) throw bad("holds a NUL character");
    fs::path rel(name);
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) throw bad("is absolute");
    // Normalising folds inner ".." parts, so the checks below need only look at the start: "a/.."
    // becomes ".", and "a/../../x" becomes "../x", whose first part is "..".
    fs::path norm = rel.lexically_normal();
    if (norm.empty() || norm == ".") throw bad("names the folder itself");
    if (*norm.begin() == "..") throw bad("leaves the folder");
    return dirs_.of(base) / norm;
}

bool Files::exists(std::string_view name, BaseDir base) const {
    std::error_code ec;
    // The error code keeps file system failures from throwing, and they count as "not there". A
    // folder gives false too, while a bad name still throws from path().
    return fs::is_regular_file(path(name, base), ec);
}

std::optional<std::string> Files::readIfExists(std::string_view name, BaseDir base) const {
    fs::path p = path(name, base);
    // Non-blocking, so a pipe or a device put in a file's place cannot stall the start; only
    // regular files are read, and only up to the cap, so an endless one cannot exhaust memory.
    int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Only a missing file gives an empty result. Other reasons, such as denied permission,
        // throw, so a caller cannot mistake an unreadable file for an absent one.
        if (errno == ENOENT) return std::nullopt;
        throw std::runtime_error("cannot open " + p.string() + ": " + std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw std::runtime_error("cannot read " + p.string() + ": " +
                                 (S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file"));
    }
    // A file of exactly 16 MiB passes. The size is only a first check, as the file may still grow,
    // so the loop tests the bytes really read as well.
    if (static_cast<unsigned long long>(st.st_size) > kMaxReadBytes) {
        ::close(fd);
        throw std::runtime_error("cannot read " + p.string() + ": it is larger than " +
                                 std::to_string(kMaxReadBytes >> 20) + " MiB");
    }
    std::string data;
    data.reserve(static_cast<size_t>(st.st_size));
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first because close may change errno before the message is built.
            int err = errno;
            ::close(fd);
            throw std::runtime_error("cannot read " + p.string() + ": " + std::strerror(err));
        }
        if (n == 0) break;
        data.append(buf, static_cast<size_t>(n));
        if (data.size() > kMaxReadBytes) {  // grew while being read
            ::close(fd);
            throw std::runtime_error("cannot read " + p.string() + ": it is larger than " +
                                     std::to_string(kMaxReadBytes >> 20) + " MiB");
        }
    }
    ::close(fd);
    return data;
}

std::string Files::read(std::string_view name, BaseDir base) const {
    auto data = readIfExists(name, base);
    // readIfExists returns nothing only for ENOENT, so that reason is named directly instead of
    // relying on errno, which later calls may have changed.
    if (!data) throw std::runtime_error("cannot open " + path(name, base).string() + ": " + std::strerror(ENOENT));
    return std::move(*data);
}

void Files::requireWritable(BaseDir base, std::string_view name) const {
    if (base == BaseDir::Resource)
        throw std::invalid_argument("cannot change \"" + std::string(name) + "\": the resources folder is read-only");
}

void Files::write(std::string_view name, BaseDir base, std::string_view data) const {
    // This check and path() stay outside the try block, so a refused folder or a bad name reaches
    // the caller without being noted as a failed write.
    requireWritable(base, name);
    fs::path p = path(name, base);
    try {
        std::error_code ec;
        fs::create_directories(p.parent_path(), ec);
        if (ec) throw std::runtime_error("cannot create the folder " + p.parent_path().string() + ": " + ec.message());
        writeFileAtomically(p, data);
    } catch (const std::runtime_error& e) {
        writes_.failed(p, e.what());
        throw;
    }
    writes_.succeeded(p);
}

bool Files::remove(std::string_view name, BaseDir base) const {
    requireWritable(base, name);
    fs::path p = path(name, base);
    std::error_code ec;
    // False with no error means nothing was there. An empty folder is removed like a file; one
    // with contents sets the error code.
    bool removed = fs::remove(p, ec);
    if (ec) throw std::runtime_error("cannot remove " + p.string() + ": " + ec.message());
    return removed;
}

std::vector<std::string> Files::list(std::string_view folderName, BaseDir base) const {
    const fs::path& root = dirs_.of(base);
    fs::path start = folderName.empty() ? root : path(folderName, base);
    std::vector<std::string> names;
    std::error_code ec;
    if (!fs::is_directory(start, ec)) return names;
    // An error ends the walk and is thrown after the loop, so a partial list is never returned.
    for (fs::recursive_directory_iterator it(start, ec), end; !ec && it != end; it.increment(ec)) {
        // Relative to the base folder, not to the start, so a result can be passed back to read():
        // listing "a" gives names like "a/x.txt".
        if (it->is_regular_file(ec)) names.push_back(it->path().lexically_relative(root).generic_string());
    }
    if (ec) throw std::runtime_error("cannot list " + start.string() + ": " + ec.message());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
