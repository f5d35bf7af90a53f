/*
 * Runs tasks on several threads and returns the non-empty messages in task order, whichever task
 * finishes first. The atomic counter hands each index to one worker, so the result slots need no
 * lock.
 */
#include "common/Tasks.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

namespace assetgen {

std::vector<std::string> runTasks(const std::vector<Task>& tasks) {
    std::vector<std::string> results(tasks.size());
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < tasks.size();) {
            try {
                results[i] = tasks[i]();
            } catch (const std::exception& e) {
                results[i] = e.what();
            }
        }
    };
    // hardware_concurrency() may return 0, hence the lower bound. The calling thread is one of the
    // n workers.
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < n; ++i) threads.emplace_back(worker);
    worker();
    for (auto& t : threads) t.join();
    std::vector<std::string> errors;
    for (auto& r : results)
        if (!r.empty()) errors.push_back(std::move(r));
    return errors;
}

}  // namespace assetgen
