// com.orbo.network: adds testConnection(callback) and
// downloadWithTimeout(url, method, listener, filename, directory) to the engine's `network`
// namespace.
#include <curl/curl.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <mutex>

#include "com/orbo/Modules.h"
#include "com/orbo/Network.h"
#include "com/orbo/Orbo.h"
#include "engine/app/Engine.h"

namespace orbo {

namespace fs = std::filesystem;

namespace {

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t writeToFile(char* data, size_t size, size_t count, void* file) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file)) * size;
}

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

int abortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

}  // namespace

engine::BaseDir baseDirFromValue(const Value& v) {
    if (v.isTable() && v.asTable()->native<engine::BaseDir>()) return Framework::toBaseDir(v);
    if (v.isNil() || v == "documents" || v == "DocumentsDirectory") return engine::BaseDir::Documents;
    if (v == "temporary" || v == "TemporaryDirectory") return engine::BaseDir::Temporary;
    if (v == "resource" || v == "ResourceDirectory") return engine::BaseDir::Resource;
    throw Error("unknown directory '" + v.toText() + "' (documents, temporary or resource)");
}

const char* baseDirName(engine::BaseDir d) {
    switch (d) {
        case engine::BaseDir::Documents: return "DocumentsDirectory";
        case engine::BaseDir::Temporary: return "TemporaryDirectory";
        case engine::BaseDir::Resource: return "ResourceDirectory";
    }
    return "DocumentsDirectory";
}

Network::~Network() {
    stopping_ = true;
    for (auto& job : jobs_)
        if (job->worker.joinable()) job->worker.join();
    if (pollTimer_) fw_.engine().timers().cancel(pollTimer_);
}

void Network::testConnection(std::function<void(bool)> callback) {
    auto job = std::make_unique<Job>();
    job->request.url = settings.probeUrl;
    job->timeoutMs = settings.attemptTimeoutMs;
    job->listener = [callback = std::move(callback)](const TableRef& r) { callback(!r->get("isError").truthy()); };
    start(std::move(job));
}

void Network::downloadWithTimeout(DownloadRequest request, Listener listener) {
    if (request.filename.empty()) throw Error("downloadWithTimeout: a destination file name is needed");
    if (request.directory == engine::BaseDir::Resource)
        throw Error("downloadWithTimeout: the resource directory is read-only");
    auto job = std::make_unique<Job>();
    job->request = std::move(request);
    job->toFile = true;
    job->maxAttempts = settings.downloadAttempts;
    job->timeoutMs = settings.attemptTimeoutMs;
    job->listener = std::move(listener);
    start(std::move(job));
}

void Network::start(std::unique_ptr<Job> job) {
    initCurlOnce();
    Job* j = job.get();
    jobs_.push_back(std::move(job));
    j->worker = std::thread([this, j] {
        j->result = run(*j);
        j->finished = true;
    });
    if (!pollTimer_ || pollTimer_->done)
        pollTimer_ = fw_.engine().timers().after(1, [this](const engine::TimerEvent&) { poll(); }, 0);
}

long Network::attempt(const Job& job, std::string& error) const {
    CURL* c = curl_easy_init();
    if (!c) {
        error = "cannot start a transfer";
        return -1;
    }
    std::FILE* out = nullptr;
    fs::path target, part;
    if (job.toFile) {
        target = fw_.engine().dirs().path(job.request.filename, job.request.directory);
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        // A name of its own, created exclusively: a file or a link someone put beside the target
        // is never written through.
        std::string pattern = target.string() + ".part-XXXXXX";
        const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        part = pattern;
        if (fd >= 0) {
            ::fchmod(fd, 0644);
            out = ::fdopen(fd, "wb");
            if (!out) ::close(fd);
        }
        if (!out) {
            if (fd >= 0) fs::remove(part, ec);
            curl_easy_cleanup(c);
            error = "cannot write " + part.string();
            return -1;
        }
    }
    char message[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_URL, job.request.url.c_str());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(job.timeoutMs));
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, message);
    if (job.request.method == "HEAD")
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    else if (job.request.method != "GET")
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, job.request.method.c_str());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, out ? writeToFile : discard);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, out);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&stopping_));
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
            fs::rename(part, target, ec);
        else
            fs::remove(part, ec);
        if (ec) {
            error = "cannot write " + target.string() + ": " + ec.message();
            fs::remove(part, ec);
            return -1;
        }
    }
    return status;
}

Network::Result Network::run(const Job& job) const {
    Result r;
    for (r.attempts = 1; r.attempts <= job.maxAttempts; ++r.attempts) {
        r.error.clear();
        r.status = attempt(job, r.error);
        if (r.status >= 0 || stopping_) break;
    }
    if (r.attempts > job.maxAttempts) r.attempts = job.maxAttempts;
    r.isError = r.status < 0;
    r.timedout = r.isError && job.maxAttempts > 1;
    r.fileWritten = job.toFile && !r.isError;
    return r;
}

void Network::poll() {
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        Job& job = **it;
        if (!job.finished) {
            ++it;
            continue;
        }
        job.worker.join();
        auto response = Table::make({{"name", "networkRequest"},
                                     {"phase", "ended"},
                                     {"url", Value(job.request.url)},
                                     {"status", Value(static_cast<double>(job.result.status))},
                                     {"isError", job.result.isError}});
        if (job.result.timedout) response->set("timedout", true);
        if (!job.result.error.empty()) response->set("errorMessage", Value(job.result.error));
        if (job.result.fileWritten)
            response->set("response", Value(Table::make({{"filename", Value(job.request.filename)},
                                                         {"baseDirectory", baseDirName(job.request.directory)}})));
        // Taken off the list first: the listener may start another request.
        std::unique_ptr<Job> done = std::move(*it);
        it = jobs_.erase(it);
        if (done->listener) done->listener(response);
    }
    if (jobs_.empty() && pollTimer_) {
        fw_.engine().timers().cancel(pollTimer_);
        pollTimer_.reset();
    }
}

Network& network(Framework& fw) { return fw.loaded<Network>("com.orbo.network"); }

namespace modules {

engine::Value orbo_network(Framework& fw) {
    Network* net = &fw.emplace<Network>(fw);
    auto ops = Table::make();
    ops->set("testConnection", op(
                                   [net](Args a) {
                                       Value cb = engine::arg(a, 0);
                                       if (!cb.isFunction())
                                           throw Error(std::string("network.testConnection: expects a callback, got a ") +
                                                       cb.typeName());
                                       net->testConnection([cb](bool ok) { cb.asFunction()->call({Value(ok)}); });
                                       return Value();
                                   },
                                   "network.testConnection"));
    ops->set("downloadWithTimeout",
             op(
                 [net](Args a) {
                     DownloadRequest req;
                     req.url = engine::arg(a, 0).toText();
                     if (!engine::arg(a, 1).isNil()) req.method = engine::arg(a, 1).toText();
                     Value listener = engine::arg(a, 2);
                     if (!listener.isFunction() && !listener.isNil())
                         throw Error(std::string("network.downloadWithTimeout: the listener must be an operation, got a ") +
                                     listener.typeName());
                     req.filename = engine::arg(a, 3).isString() ? engine::arg(a, 3).asString() : std::string();
                     req.directory = baseDirFromValue(engine::arg(a, 4));
                     net->downloadWithTimeout(std::move(req), [listener](const TableRef& r) {
                         if (listener.isFunction()) listener.asFunction()->call({Value(r)});
                     });
                     return Value();
                 },
                 "network.downloadWithTimeout"));
    return addToEngineNamespace(fw, "network", ops);
}

}  // namespace modules

}  // namespace orbo
