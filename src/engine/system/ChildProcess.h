// ChildProcess: runs another program with an argument list (never through a shell), waits for it
// and returns its exit status and what it printed. The program is named by its absolute path; no
// search of the PATH. Game thread; blocks while the program runs.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct ChildResult {
    int status = -1;     // the exit status; -1 when it could not be started or did not exit normally
    std::string output;  // standard output and standard error together
};

// argv[0] is the program's absolute path. `extraEnvironment` holds NAME=VALUE entries set for it
// on top of this process's environment.
ChildResult runChild(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment = {});

}  // namespace engine
