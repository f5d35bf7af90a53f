// com.orbo.network: adds testConnection(callback) and
// downloadWithTimeout(url, method, listener, filename, directory) to the engine's `network`
// namespace.
#include "com/orbo/Modules.h"
#include "com/orbo/Network.h"
#include "com/orbo/Orbo.h"
#include "engine/app/Engine.h"

namespace orbo {

// Turns a script's directory argument into the engine's enum. A table counts only when it carries
// a native BaseDir; any other table falls through the text comparisons and throws, as does an
// unknown name. Nil means Documents, so callers may leave the argument out.
engine::BaseDir baseDirFromValue(const Value& v) {
    if (v.isTable() && v.asTable()->native<engine::BaseDir>()) return Framework::toBaseDir(v);
    if (v.isNil() || v == "documents" || v == "DocumentsDirectory") return engine::BaseDir::Documents;
    if (v == "temporary" || v == "TemporaryDirectory") return engine::BaseDir::Temporary;
    if (v == "resource" || v == "ResourceDirectory") return engine::BaseDir::Resource;
    throw Error("unknown directory '" + v.toText() + "' (documents, temporary or resource)");
}

// Yields the long names, each of which baseDirFromValue accepts, so the `baseDirectory` in a
// response can be passed back as a directory argument.
const char* baseDirName(engine::BaseDir d) {
    switch (d) {
        case engine::BaseDir::Documents: return "DocumentsDirectory";
        case engine::BaseDir::Temporary: return "TemporaryDirectory";
        case engine::BaseDir::Resource: return "ResourceDirectory";
    }
    // Reached only for a value outside the enumerators.
    return "DocumentsDirectory";
}

Network::~Network() {
    // Aborting comes before clearing, because dropping a job waits for its transfer to stop.
    // Unfinished jobs end without a call to their listener, since only poll calls listeners.
    http_.abortAll();
    jobs_.clear();  // each transfer returns once it has stopped
    // The timer's callback captures `this`, so it must not outlive the object.
    if (pollTimer_) fw_.engine().timers().cancel(pollTimer_);
}

void Network::testConnection(std::function<void(bool)> callback) {
    auto job = std::make_unique<Job>();
    job->request.url = settings.probeUrl;
    // Any answer from the server counts as connected: poll sets isError only for a negative
    // status, so 404 gives true and -1 gives false.
    job->listener = [callback = std::move(callback)](const TableRef& r) { callback(!r->get("isError").truthy()); };
    start(std::move(job), settings.attemptTimeoutMs);
}

void Network::downloadWithTimeout(DownloadRequest request, Listener listener) {
    // Both checks throw before a job exists, so a refused download never reaches its listener.
    if (request.filename.empty()) throw Error("downloadWithTimeout: a destination file name is needed");
    if (request.directory == engine::BaseDir::Resource)
        throw Error("downloadWithTimeout: the resource directory is read-only");
    auto job = std::make_unique<Job>();
    job->request = std::move(request);
    job->toFile = true;
    job->maxAttempts = settings.downloadAttempts;
    job->listener = std::move(listener);
    start(std::move(job), settings.attemptTimeoutMs);
}

void Network::start(std::unique_ptr<Job> job, double timeoutMs) {
    engine::HttpRequest http;
    http.url = job->request.url;
    http.method = job->request.method;
    // Only downloads get a destination path; a connection test leaves the file unset.
    if (job->toFile) http.file = fw_.engine().dirs().path(job->request.filename, job->request.directory);
    http.attempts = job->maxAttempts;
    http.timeoutMs = timeoutMs;
    job->transfer = http_.start(std::move(http));
    jobs_.push_back(std::move(job));
    // One timer serves all jobs: a second request started while it is live just joins the list.
    if (!pollTimer_ || pollTimer_->done)
        pollTimer_ = fw_.engine().timers().after(1, [this](const engine::TimerEvent&) { poll(); }, 0);
}

// Delivers results from the timer callback, so listeners run there and not inside start.
// Unfinished jobs are stepped over and looked at again on a later tick.
void Network::poll() {
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        Job& job = **it;
        if (!job.transfer->finished()) {
            ++it;
            continue;
        }
        const engine::HttpResult& result = job.transfer->result();
        const bool isError = result.status < 0;
        auto response = Table::make({{"name", "networkRequest"},
                                     {"phase", "ended"},
                                     {"url", Value(job.request.url)},
                                     {"status", Value(static_cast<double>(result.status))},
                                     {"isError", isError}});
        // Depends on the attempts allowed, not on the error text: a failed job with maxAttempts 3
        // gets the member, one with 1 does not.
        if (isError && job.maxAttempts > 1) response->set("timedout", true);
        if (!result.error.empty()) response->set("errorMessage", Value(result.error));
        if (job.toFile && !isError)
            response->set("response", Value(Table::make({{"filename", Value(job.request.filename)},
                                                         {"baseDirectory", baseDirName(job.request.directory)}})));
        // Taken off the list first: the listener may start another request.
        std::unique_ptr<Job> done = std::move(*it);
        // erase returns the following element, so this branch must not advance the iterator as
        // well.
        it = jobs_.erase(it);
        if (done->listener) done->listener(response);
    }
    // Tested after the listeners have run, so a request started by one of them keeps the timer
    // going. Resetting the handle makes the next start create a new timer.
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
                                       // The operation returns nil at once; the outcome arrives
                                       // later through the callback, which the lambda holds by
                                       // copy until then.
                                       net->testConnection([cb](bool ok) { cb.asFunction()->call({Value(ok)}); });
                                       return Value();
                                   },
                                   "network.testConnection"));
    ops->set("downloadWithTimeout",
             op(
                 [net](Args a) {
                     DownloadRequest req;
                     req.url = engine::arg(a, 0).toText();
                     // A nil method keeps the default of DownloadRequest.
                     if (!engine::arg(a, 1).isNil()) req.method = engine::arg(a, 1).toText();
                     Value listener = engine::arg(a, 2);
                     if (!listener.isFunction() && !listener.isNil())
                         throw Error(std::string("network.downloadWithTimeout: the listener must be an operation, got a ") +
                                     listener.typeName());
                     // A name that is not a string, such as the number 7, becomes empty and is
                     // then refused by downloadWithTimeout.
                     req.filename = engine::arg(a, 3).isString() ? engine::arg(a, 3).asString() : std::string();
                     // "resource" converts without error here; the refusal comes from
                     // downloadWithTimeout.
                     req.directory = baseDirFromValue(engine::arg(a, 4));
                     // The wrapper is always set, even for a nil listener, so the check for an
                     // operation is made inside it.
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
