// Network: the network extension (com.orbo.network): `testConnection` and `downloadWithTimeout`,
// added to the engine's `network` namespace. Requests run on worker threads through libcurl;
// their results are handed to the listeners on the game thread, from a timer the engine runs
// every frame while requests are pending (or from poll()). A listener always receives exactly
// one response. Destroying the Network aborts running transfers and waits for the workers.
#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "com/orbo/Framework.h"
#include "engine/app/Directories.h"
#include "engine/app/Timers.h"

namespace orbo {

struct NetworkSettings {
    // The well-known public address testConnection asks for.
    std::string probeUrl = "https://www.google.com/";
    double attemptTimeoutMs = 10000;
    int downloadAttempts = 3;
};

struct DownloadRequest {
    std::string url;
    std::string method = "GET";
    std::string filename;  // relative to the directory
    engine::BaseDir directory = engine::BaseDir::Documents;
};

class Network {
public:
    // The response record: name "networkRequest", phase "ended", url, status (negative when
    // the network failed), isError, timedout (true after the last failed attempt) and, when a
    // file was written, response = {filename, baseDirectory}.
    using Listener = std::function<void(const TableRef& response)>;

    explicit Network(Framework& fw) : fw_(fw) {}
    ~Network();
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    NetworkSettings settings;

    // GETs settings.probeUrl once; the callback gets true when a response came back.
    void testConnection(std::function<void(bool reachable)> callback);
    // Downloads into the file; a negative status is retried up to settings.downloadAttempts
    // attempts in all, each limited to settings.attemptTimeoutMs.
    void downloadWithTimeout(DownloadRequest request, Listener listener);

    // Hands finished responses to their listeners (on the calling thread).
    void poll();
    size_t pending() const { return jobs_.size(); }

private:
    struct Result {
        long status = -1;
        bool isError = true;
        bool timedout = false;
        bool fileWritten = false;
        int attempts = 0;
        std::string error;
    };
    struct Job {
        DownloadRequest request;
        bool toFile = false;
        int maxAttempts = 1;
        double timeoutMs = 10000;
        Listener listener;
        Result result;
        std::atomic<bool> finished{false};
        std::thread worker;
    };
    void start(std::unique_ptr<Job> job);
    Result run(const Job& job) const;
    long attempt(const Job& job, std::string& error) const;

    Framework& fw_;
    std::list<std::unique_ptr<Job>> jobs_;
    engine::TimerHandle pollTimer_;
    std::atomic<bool> stopping_{false};
};

// The network helpers of this framework, loading com.orbo.network first.
Network& network(Framework& fw);

// Reads a directory argument: a folder value (Framework::directoryValue), or by name
// "documents" / "DocumentsDirectory" (the default for nil),
// "temporary" / "TemporaryDirectory", "resource" / "ResourceDirectory".
engine::BaseDir baseDirFromValue(const Value& v);
const char* baseDirName(engine::BaseDir d);

}  // namespace orbo
