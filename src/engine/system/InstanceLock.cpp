#include "engine/system/InstanceLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string reason() { return std::strerror(errno); }

struct flock wholeFile(short type) {
    struct flock l {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    l.l_start = 0;
    l.l_len = 0;  // to the end, whatever it grows to
    return l;
}

volatile std::sig_atomic_t raiseAsked = 0;
void onRaiseRequest(int) { raiseAsked = 1; }

// The file name of a process's executable ("zarbix"), empty when it cannot be read.
std::string executableName(const std::string& procEntry) {
    std::error_code ec;
    const fs::path exe = fs::read_symlink(procEntry, ec);
    return ec ? std::string() : exe.filename().string();
}

}  // namespace

InstanceLock::InstanceLock(const fs::path& file) : file_(file) {
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // A folder this user cannot write in: no run can save there, so none can overwrite
        // another's progress. The run goes on without the lock; its saves fail and say so.
        held_ = true;
        return;
    }
    if (fd_ < 0) throw std::runtime_error("cannot open the lock file " + file.string() + ": " + reason());
    struct flock l = wholeFile(F_WRLCK);
    if (::fcntl(fd_, F_SETLK, &l) == 0) {
        held_ = true;
        return;
    }
    if (errno != EACCES && errno != EAGAIN) {
        const std::string why = reason();
        ::close(fd_);
        fd_ = -1;
        throw std::runtime_error("cannot lock " + file.string() + ": " + why);
    }
    struct flock probe = wholeFile(F_WRLCK);
    if (::fcntl(fd_, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK) holder_ = probe.l_pid;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
}

bool askToRaise(pid_t pid) {
    if (pid <= 0) return false;
    // Only a copy of this program listens for the request; another process holding the file
    // (a shell's `flock`, say) would be ended by the signal instead.
    const std::string mine = executableName("/proc/self/exe");
    if (mine.empty() || executableName("/proc/" + std::to_string(pid) + "/exe") != mine) return false;
    return ::kill(pid, SIGUSR1) == 0;
}

void listenForRaiseRequests() {
    struct sigaction a {};
    a.sa_handler = onRaiseRequest;
    sigemptyset(&a.sa_mask);
    a.sa_flags = SA_RESTART;
    ::sigaction(SIGUSR1, &a, nullptr);
}

bool takeRaiseRequest() {
    if (!raiseAsked) return false;
    raiseAsked = 0;
    return true;
}

}  // namespace engine
