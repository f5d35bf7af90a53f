// HttpClient through the browser's fetch (the web build, linked with -sFETCH): no thread; an
// attempt's callback comes from the browser's event loop between frames, and the next attempt (a
// failed network, a timeout) starts from there. The response is held in memory until complete and
// then written to the file through FILE.part, so the file appears whole or not at all.
#include <emscripten/fetch.h>

#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/system/HttpClient.h"

namespace engine {

namespace fs = std::filesystem;

struct HttpClient::Impl {
    std::shared_ptr<bool> stopping = std::make_shared<bool>(false);
};

struct HttpTransfer::Impl {
    HttpRequest request;
    HttpResult result;
    std::shared_ptr<bool> stopping;
    bool finished = false;
    emscripten_fetch_t* fetch = nullptr;  // the attempt under way
    bool closing = false;                 // inside emscripten_fetch_close, which may call back

    void begin();
    void ended(emscripten_fetch_t* f);
    bool save(const char* data, std::size_t size);
};

namespace {

void onFetchEnded(emscripten_fetch_t* f) { static_cast<HttpTransfer::Impl*>(f->userData)->ended(f); }

}  // namespace

void HttpTransfer::Impl::begin() {
    ++result.attempts;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    if (request.method.size() >= sizeof attr.requestMethod) {
        result.status = -1;
        result.error = "the method '" + request.method + "' is too long";
        finished = true;
        return;
    }
    std::strcpy(attr.requestMethod, request.method.c_str());
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(request.timeoutMs);
    attr.userData = this;
    attr.onsuccess = onFetchEnded;
    attr.onerror = onFetchEnded;
    fetch = emscripten_fetch(&attr, request.url.c_str());
}

bool HttpTransfer::Impl::save(const char* data, std::size_t size) {
    fs::path part = request.file;
    part += ".part";
    std::error_code ec;
    fs::create_directories(request.file.parent_path(), ec);
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (out) out.write(data, static_cast<std::streamsize>(size));
        if (!out) {
            result.error = "cannot write " + part.string();
            fs::remove(part, ec);
            return false;
        }
    }
    fs::rename(part, request.file, ec);
    if (ec) {
        result.error = "cannot write " + request.file.string() + ": " + ec.message();
        fs::remove(part, ec);
        return false;
    }
    return true;
}

void HttpTransfer::Impl::ended(emscripten_fetch_t* f) {
    if (closing) return;
    fetch = nullptr;
    // 0: no response (the network, a refused cross-origin request, the time limit); 0xffff: aborted.
    const unsigned short status = f->status;
    const bool response = status > 0 && status != 0xffff;
    result.error.clear();
    if (response) {
        // Any status is a response, and its body lands in the file as the desktop's does.
        result.status = status;
        if (!request.file.empty() && !save(f->data, static_cast<std::size_t>(f->numBytes))) result.status = -1;
    } else {
        result.status = -1;
        result.error = f->statusText[0] ? f->statusText : "no response";
    }
    closing = true;
    emscripten_fetch_close(f);
    closing = false;
    if (!response && result.attempts < request.attempts && !*stopping) {
        begin();
        return;
    }
    finished = true;
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}
HttpClient::~HttpClient() = default;

void HttpClient::abortAll() { *impl_->stopping = true; }

std::unique_ptr<HttpTransfer> HttpClient::start(HttpRequest request) {
    auto impl = std::make_unique<HttpTransfer::Impl>();
    impl->request = std::move(request);
    impl->stopping = impl_->stopping;
    impl->begin();
    return std::make_unique<HttpTransfer>(std::move(impl));
}

HttpTransfer::HttpTransfer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

HttpTransfer::~HttpTransfer() {
    if (!impl_->fetch) return;
    impl_->closing = true;  // the abort's callback finds nothing to do
    emscripten_fetch_close(impl_->fetch);
}

bool HttpTransfer::finished() const { return impl_->finished; }

const HttpResult& HttpTransfer::result() const { return impl_->result; }

}  // namespace engine
