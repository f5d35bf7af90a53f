// Network: the network extension (com.orbo.network): `testConnection` and `downloadWithTimeout`,
// added to the engine's `network` namespace. Requests run on their own through the engine's
// HttpClient (libcurl natively, the browser's fetch on the web); their results are handed to the
// listeners on the game thread, from a timer the engine runs every frame while requests are
// pending (or from poll()). A listener always receives exactly one response. Destroying the
// Network aborts running transfers and waits until they have stopped.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>

#include "com/orbo/Framework.h"
#include "engine/app/Directories.h"
#include "engine/app/Timers.h"
#include "engine/system/HttpClient.h"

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
    struct Job {
        DownloadRequest request;
        bool toFile = false;
        int maxAttempts = 1;
        Listener listener;
        std::unique_ptr<engine::HttpTransfer> transfer;
    };
    void start(std::unique_ptr<Job> job, double timeoutMs);

    Framework& fw_;
    engine::HttpClient http_;
    std::list<std::unique_ptr<Job>> jobs_;
    engine::TimerHandle pollTimer_;
};

// The network helpers of this framework, loading com.orbo.network first.
Network& network(Framework& fw);

// Reads a directory argument: a folder value (Framework::directoryValue), or by name
// "documents" / "DocumentsDirectory" (the default for nil),
// "temporary" / "TemporaryDirectory", "resource" / "ResourceDirectory".
engine::BaseDir baseDirFromValue(const Value& v);
const char* baseDirName(engine::BaseDir d);

}  // namespace orbo
