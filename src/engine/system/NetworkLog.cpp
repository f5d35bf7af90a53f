/*
 * Turns a request into one JSON line and appends it to the log file, opening and closing the file
 * each time. Failures to open, write or close become a false result.
 */
#include "engine/system/NetworkLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

void appendLine(const std::filesystem::path& p, const std::string& line) {
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot open " + p.string() + ": " + std::strerror(errno));
    ssize_t n;
    do n = ::write(fd, line.data(), line.size());
    while (n < 0 && errno == EINTR);
    // Saved at once, since close may overwrite errno. A close error counts only if the write
    // succeeded, so the first cause is reported.
    int err = errno;
    if (::close(fd) != 0 && n >= 0) {
        err = errno;
        n = -1;
    }
    if (n != static_cast<ssize_t>(line.size()))
        throw std::runtime_error("cannot append to " + p.string() + ": " + (n < 0 ? std::strerror(err) : "short write"));
}

}  // namespace

bool NetworkLog::append(nlohmann::json request) {
    request["time"] = now_();
    // dump() without indentation escapes every line break, so the request is one line.
    std::string line = request.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    try {
        appendLine(path(), line);
        return true;
    } catch (const std::runtime_error& e) {
        // The flag is not reset by a later success, so one message is logged per NetworkLog
        // object.
        if (!failureReported_)
            log_.info(std::string("network log: ") + e.what() + "; requests are not recorded while this lasts");
        failureReported_ = true;
        return false;
    }
}

}  // namespace engine
