// HttpClient: transfers over HTTP(S) for the framework's network helpers: the response body saved
// to a file whole or not at all (or dropped), an attempt that got no response tried again, every
// attempt limited in time. start never waits: a transfer runs on its own (a worker thread with
// libcurl natively, HttpCurl.cpp; the browser's fetch through emscripten_fetch on the web,
// HttpFetch.cpp) and the game thread looks at it with finished() and result().
// One implementation per build, chosen when linking. Game thread only, except where noted.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

struct HttpRequest {
    std::string url;
    std::string method = "GET";   // HEAD asks for no body; any other verb is sent as it is
    std::filesystem::path file;   // where the body goes, through FILE.part renamed when whole; empty: dropped
    int attempts = 1;             // attempts in all while no response comes back
    double timeoutMs = 10000;     // the limit of each attempt
};

struct HttpResult {
    long status = -1;   // the response's HTTP status (any, 404 included); negative when none came
    int attempts = 0;   // the attempts made
    std::string error;  // why the last attempt got no response, or why its file could not be written
};

// One transfer under way or done. Destroying an unfinished one aborts it and returns once it
// has stopped (no callback of it runs afterwards).
class HttpTransfer {
public:
    struct Impl;
    explicit HttpTransfer(std::unique_ptr<Impl> impl);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    bool finished() const;
    // The outcome, once finished.
    const HttpResult& result() const;

private:
    std::unique_ptr<Impl> impl_;
};

class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::unique_ptr<HttpTransfer> start(HttpRequest request);
    // The program is ending: transfers under way stop soon, without a response, and are not tried
    // again. Transfers started afterwards stop at once.
    void abortAll();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
