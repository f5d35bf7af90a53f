// HttpClient through libcurl (the desktop build): each transfer runs its attempts on a worker
// thread of its own; the game thread only reads the finished flag and, after it, the result.
#include <curl/curl.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#include "engine/system/HttpClient.h"

namespace engine {

namespace fs = std::filesystem;

// What stops a transfer: its own abort (the transfer is destroyed) or the client's (the program ends).
struct CurlStopFlags {
    std::atomic<bool> own{false};
    std::shared_ptr<std::atomic<bool>> client;
    bool stopped() const { return own || *client; }
};

namespace {

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t writeToFile(char* data, size_t size, size_t count, void* file) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file)) * size;
}

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

int abortWhenStopping(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const CurlStopFlags*>(stop)->stopped() ? 1 : 0;
}

// One attempt: the HTTP status, or -1 with `error` saying why no response came (or why the file
// could not be written).
long attempt(const HttpRequest& request, CurlStopFlags& stop, std::string& error) {
    CURL* c = curl_easy_init();
    if (!c) {
        error = "cannot start a transfer";
        return -1;
    }
    std::FILE* out = nullptr;
    fs::path part;
    if (!request.file.empty()) {
        part = request.file;
        part += ".part";
        std::error_code ec;
        fs::create_directories(request.file.parent_path(), ec);
        out = std::fopen(part.c_str(), "wb");
        if (!out) {
            curl_easy_cleanup(c);
            error = "cannot write " + part.string();
            return -1;
        }
    }
    char message[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMs));
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, message);
    if (request.method == "HEAD")
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    else if (request.method != "GET")
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, out ? writeToFile : discard);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, out);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &stop);
    const CURLcode code = curl_easy_perform(c);
    long status = -1;
    if (code == CURLE_OK)
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    else
        error = message[0] ? message : curl_easy_strerror(code);
    curl_easy_cleanup(c);
    if (out) {
        const bool written = std::fclose(out) == 0;
        std::error_code ec;
        // The file appears whole or not at all.
        if (code == CURLE_OK && written)
            fs::rename(part, request.file, ec);
        else
            fs::remove(part, ec);
        if (ec) {
            error = "cannot write " + request.file.string() + ": " + ec.message();
            fs::remove(part, ec);
            return -1;
        }
    }
    return status;
}

}  // namespace

struct HttpClient::Impl {
    // Shared with the transfers, which the client may not outlive.
    std::shared_ptr<std::atomic<bool>> stopping = std::make_shared<std::atomic<bool>>(false);
};

struct HttpTransfer::Impl {
    HttpResult result;  // written by the worker before `finished`, read after it
    std::atomic<bool> finished{false};
    CurlStopFlags stop;
    std::thread worker;
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) { initCurlOnce(); }
HttpClient::~HttpClient() = default;

void HttpClient::abortAll() { *impl_->stopping = true; }

std::unique_ptr<HttpTransfer> HttpClient::start(HttpRequest request) {
    auto impl = std::make_unique<HttpTransfer::Impl>();
    impl->stop.client = impl_->stopping;
    HttpTransfer::Impl* t = impl.get();
    t->worker = std::thread([t, request = std::move(request)] {
        HttpResult r;
        for (r.attempts = 1; r.attempts <= request.attempts; ++r.attempts) {
            r.error.clear();
            r.status = attempt(request, t->stop, r.error);
            if (r.status >= 0 || t->stop.stopped()) break;
        }
        if (r.attempts > request.attempts) r.attempts = request.attempts;
        t->result = std::move(r);
        t->finished = true;
    });
    return std::make_unique<HttpTransfer>(std::move(impl));
}

HttpTransfer::HttpTransfer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

HttpTransfer::~HttpTransfer() {
    impl_->stop.own = true;  // a transfer under way is cut short at curl's next progress call
    if (impl_->worker.joinable()) impl_->worker.join();
}

bool HttpTransfer::finished() const { return impl_->finished; }

const HttpResult& HttpTransfer::result() const { return impl_->result; }

}  // namespace engine
