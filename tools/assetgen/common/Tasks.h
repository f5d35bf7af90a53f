// Runs independent pieces of the asset build on a few threads. Each task writes its own files
// and returns an error message or an empty string; the messages are returned in task order, so
// what the build prints does not depend on scheduling.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

using Task = std::function<std::string()>;

std::vector<std::string> runTasks(const std::vector<Task>& tasks);

}  // namespace assetgen
