/*
 * Runs the framework's downloads and connection probes against a LoopbackServer created inside
 * each test. A request starts at the call, but its result reaches the listener only while the
 * engine is stepped, so the tests start a request, pump frames until the listener's vector fills,
 * and then check the recorded tables, the files on disk and what the server saw. Settings such as
 * the attempt timeout and probe address are changed on the Network object before the call they
 * should affect.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "Harness.h"
#include "LoopbackServer.h"
#include "com/orbo/Network.h"
#include "com/orbo/Orbo.h"

using namespace test;
using Mode = LoopbackServer::Mode;

namespace {

// The base Harness is built first, so `fw` is ready when `net` binds to it. Build the fixture on
// the thread that steps the engine, because that thread's id is taken as the game thread.
struct NetHarness : Harness {
    orbo::Network& net = orbo::network(fw);
    std::vector<TableRef> responses;
    std::thread::id gameThread = std::this_thread::get_id();
    bool offThread = false;

    // The closure holds `this`, so the harness must outlive its requests. `offThread` is sticky:
    // one delivery on another thread keeps it true, whatever follows.
    orbo::Network::Listener listener() {
        return [this](const TableRef& r) {
            offThread = offThread || std::this_thread::get_id() != gameThread;
            responses.push_back(r);
        };
    }
    // Runs frames until the response arrived (or 20 s of real time passed).
    void runUntilAnswered(size_t count = 1) {
        // Running out of time is not reported here; callers must assert the size of `responses`
        // before indexing it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (responses.size() < count && std::chrono::steady_clock::now() < end) {
            engine.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // A missing file yields an empty string, the same as an empty one.
    std::string readDocument(const std::string& name) {
        std::ifstream in(engine.dirs().documents / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace

TEST(Network, ADownloadLandsInTheFileAndReachesTheListenerOnTheGameThread) {
    LoopbackServer server(Mode::Answer, 200, "level data");
    NetHarness h;
    h.net.downloadWithTimeout({server.url(), "GET", "levels/list.txt"}, h.listener());
    // Gives the transfer time to finish without a frame; checking at once would pass even if
    // delivery did not wait for one.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(h.responses.empty()) << "delivered only from a frame";
    h.runUntilAnswered();
    ASSERT_EQ(h.responses.size(), 1u);
    const auto& r = h.responses[0];
    EXPECT_FALSE(h.offThread);
    EXPECT_EQ(r->get("status"), Value(200));
    EXPECT_EQ(r->get("isError"), Value(false));
    // On success the field is absent, not false.
    EXPECT_FALSE(r->has("timedout"));
    EXPECT_EQ(r->get("url"), Value(server.url()));
    EXPECT_EQ(r->get("response")["filename"], Value("levels/list.txt"));
    EXPECT_EQ(r->get("response")["baseDirectory"], Value("DocumentsDirectory"));
    // The test never creates `levels`, so the download has to provide the subfolder.
    EXPECT_EQ(h.readDocument("levels/list.txt"), "level data");
    EXPECT_EQ(server.connections(), 1);
    // Extra frames give a duplicate delivery the chance to show up.
    h.engine.runFrames(3);
    EXPECT_EQ(h.responses.size(), 1u) << "exactly one response";
    EXPECT_EQ(h.net.pending(), 0u);
}

TEST(Network, AnyStatusFromTheServerGoesToTheListenerAtOnce) {
    LoopbackServer server(Mode::Answer, 404, "missing");
    NetHarness h;
    h.net.downloadWithTimeout({server.url(), "POST", "x.txt"}, h.listener());
    h.runUntilAnswered();
    ASSERT_EQ(h.responses.size(), 1u);
    EXPECT_EQ(h.responses[0]->get("status"), Value(404));
    // `isError` marks a failure to get any reply; a 404 is still an answer.
    EXPECT_EQ(h.responses[0]->get("isError"), Value(false));
    EXPECT_EQ(server.connections(), 1) << "a status of 0 or more is not retried";
    EXPECT_EQ(server.requestLines(), (std::vector<std::string>{"POST /file.txt HTTP/1.1"}));
}

TEST(Network, FailedAttemptsAreRetriedThreeTimesThenMarkedTimedOut) {
    struct Case {
        Mode mode;
        const char* what;
    };
    // Each case gets its own server, so the connection count starts from zero.
    for (const Case& c : {Case{Mode::CloseAtOnce, "no reply"}, Case{Mode::Hang, "no answer within the timeout"}}) {
        LoopbackServer server(c.mode);
        NetHarness h;
        // Keeps the Hang case short: three attempts of 150 ms make 450 ms of timeouts, far below
        // the 20 s limit of the wait.
        h.net.settings.attemptTimeoutMs = 150;
        h.net.downloadWithTimeout({server.url(), "GET", "never.txt"}, h.listener());
        h.runUntilAnswered();
        ASSERT_EQ(h.responses.size(), 1u) << c.what;
        const auto& r = h.responses[0];
        EXPECT_LT(r->get("status").asNumber(), 0) << c.what;
        EXPECT_EQ(r->get("isError"), Value(true)) << c.what;
        EXPECT_EQ(r->get("timedout"), Value(true)) << c.what;
        EXPECT_FALSE(r->has("response")) << c.what;
        // Three is the total, first attempt included.
        EXPECT_EQ(server.connections(), 3) << c.what;
        EXPECT_FALSE(std::filesystem::exists(h.engine.dirs().documents / "never.txt")) << c.what;
        // Scans only the top level of documents, where `never.txt` itself would land.
        for (const auto& e : std::filesystem::directory_iterator(h.engine.dirs().documents))
            EXPECT_EQ(e.path().filename().string().find(".part"), std::string::npos) << e.path() << c.what;
    }
}

TEST(Network, TestConnectionProbesTheConfiguredAddress) {
    LoopbackServer server(Mode::Answer, 204, "");
    NetHarness h;
    std::vector<bool> results;
    h.net.settings.probeUrl = server.url("/probe");
    h.net.testConnection([&](bool ok) { results.push_back(ok); });
    // Changed while the first probe may still be running; that probe must keep the address it was
    // started with.
    h.net.settings.probeUrl = "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/";
    h.net.testConnection([&](bool ok) { results.push_back(ok); });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (results.size() < 2 && std::chrono::steady_clock::now() < end) {
        h.engine.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(results.size(), 2u);
    // The two probes may finish in either order; sorting puts false before true.
    std::sort(results.begin(), results.end());
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(server.requestLines(), (std::vector<std::string>{"GET /probe HTTP/1.1"}));
}

TEST(Network, TheOperationsByName) {
    LoopbackServer server(Mode::Answer, 200, "tmp body");
    NetHarness h;
    orbo::extend(h.fw, {"network"});
    Value got;
    // Arguments are positional here: address, method, listener, file name, base directory. The
    // listener also fills `h.responses`, since that is what ends runUntilAnswered.
    h.call(h.fw.global("network"), "downloadWithTimeout",
           {Value(server.url()), "GET", orbo::op([&](engine::Args a) {
                got = a[0];
                h.responses.push_back(a[0].asTable());
                return Value();
            }),
            "t.txt", Value(h.fw.directoryValue(engine::BaseDir::Temporary))});
    h.runUntilAnswered();
    ASSERT_TRUE(got.isTable());
    EXPECT_EQ(got["status"], Value(200));
    // Read directly because readDocument looks only in documents.
    std::ifstream in(h.engine.dirs().temporary / "t.txt");
    std::string body;
    std::getline(in, body);
    EXPECT_EQ(body, "tmp body");
    // Both calls must throw from the call itself, with no frame run: this one targets
    // ResourceDirectory, the next passes an empty Value as file name.
    EXPECT_THROW(h.call(h.fw.global("network"), "downloadWithTimeout", {Value(server.url()), "GET", Value(), "x", "ResourceDirectory"}),
                 orbo::Error);
    EXPECT_THROW(h.call(h.fw.global("network"), "downloadWithTimeout", {Value(server.url()), "GET", Value(), Value()}),
                 orbo::Error);
}
