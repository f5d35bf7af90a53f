/*
 * Starts a program with posix_spawn, collects what it prints through one pipe, then reaps it for
 * its exit status. The order matters: the pipe is read to its end before waitpid, since a child
 * blocked on a full pipe would never exit. Failures up to the start come back as status -1 with
 * the reason in the output.
 */
#include "engine/system/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace engine {

ChildResult runChild(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment) {
    ChildResult result;
    if (argv.empty() || argv[0].empty() || argv[0][0] != '/') {
        result.output = "not an absolute program path";
        return result;
    }
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; e && *e; ++e) {
        const char* eq = std::strchr(*e, '=');
        // The length takes in the '=', so whole names are compared: for "PATH=/bin" it is 5, which
        // "PATH=/x" matches and "PATHS=/x" does not.
        const std::size_t len = eq ? static_cast<std::size_t>(eq - *e) + 1 : std::strlen(*e);
        bool replaced = false;
        for (const auto& x : extraEnvironment) replaced = replaced || x.compare(0, len, *e, len) == 0;
        if (!replaced) env.push_back(*e);
    }
    for (const auto& x : extraEnvironment) env.push_back(const_cast<char*>(x.c_str()));
    env.push_back(nullptr);

    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        result.output = std::string("cannot make a pipe: ") + std::strerror(errno);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        result.output = "cannot start " + argv[0] + ": " + std::strerror(rc);
        return result;
    }
    char buffer[4096];
    // read gives 0 only once no write end is open, so the parent's own copy must be closed before
    // this loop.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // Output past the cap is still read, then dropped, so the child can go on writing. The
        // size is tested before appending, so up to 65535 + 4096 bytes may be kept.
        if (result.output.size() < 65536) result.output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace engine
