// InstanceLock: one running program per documents folder. The lock is an advisory record lock
// (fcntl) on a file in that folder, held for the life of the object; the kernel drops it when the
// process ends in any way, so a crash never leaves the folder locked. A program that cannot take
// it learns which process holds it (from the kernel, not from the file), so it can ask that one to
// show itself.
// Not copyable; the file stays in the folder (its content does not matter).
#pragma once

#include <sys/types.h>

#include <filesystem>

namespace engine {

class InstanceLock {
public:
    // Opens (creating when missing) `file` and tries to lock it. Throws std::runtime_error naming
    // the file and the system's reason when it cannot be opened or locked for another reason
    // than another holder.
    explicit InstanceLock(const std::filesystem::path& file);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this process holds the lock.
    bool held() const { return held_; }
    // The process holding it when held() is false (0 when the kernel could not say).
    pid_t holder() const { return holder_; }
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    int fd_ = -1;
    bool held_ = false;
    pid_t holder_ = 0;
};

// Asks the process `pid` to raise its window, when it is a copy of the running program (its
// executable has this program's file name). False when it is not, or the request cannot be sent.
bool askToRaise(pid_t pid);

// The request askToRaise sends, as a flag the window takes once per request (async-signal safe:
// set by the signal handler installed with listenForRaiseRequests).
void listenForRaiseRequests();
bool takeRaiseRequest();

}  // namespace engine
