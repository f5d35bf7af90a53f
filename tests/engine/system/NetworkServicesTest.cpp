/*
 * Drives the game network and analytics services of an Engine and checks both results of a
 * request: the answer passed to a listener and the JSON line added to the NetworkLog file in
 * documents. Answers wait for a frame, so the tests make requests, call runFrames() and then look
 * into the answers by position. Both services write to the same log, so line counts cover them
 * together. A refused request throws at the call and adds no line.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "SystemTestFolders.h"
#include "engine/system/Analytics.h"
#include "engine/system/GameNetwork.h"
#include "engine/system/NetworkLog.h"

using namespace engine;
using namespace engine::test;
using nlohmann::json;

namespace {

// The clock reading at which the fixture's engine starts; logged times are compared with it.
constexpr double kNetworkStart = 1'700'000'000;

// Reads the log back, one JSON document for each line. A raw line break inside a record would
// split it and make parse() throw, so calling this already checks the format. If the file cannot
// be opened the first getline() fails and the result is empty.
std::vector<json> logLines(const Directories& d) {
    std::ifstream in(d.documents / NetworkLog::kFile);
    std::vector<json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));  // throws if not JSON
    return lines;
}

// Members are initialised in the order they are declared, so dirs has to stand before e, whose
// configuration is made from it. The listeners from record() all append to one vector, which makes
// an index in answers the order of arrival across requests.
struct NetworkFixture : ::testing::Test {
    Directories dirs = systemTestFolders();
    Engine e{configAt(dirs, kNetworkStart)};
    std::vector<NetworkAnswer> answers;
    GameNetwork::Listener record() {
        return [this](const NetworkAnswer& a) { answers.push_back(a); };
    }
};

}  // namespace

TEST_F(NetworkFixture, EveryRequestIsOneJsonLineAndAnsweredDuringTheNextFrame) {
    GameNetwork& net = e.gameNetwork();
    net.init("gamecenter", record());
    EXPECT_TRUE(answers.empty());
    e.runFrames(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].request, "init");
    EXPECT_TRUE(answers[0].data.asBool());
    EXPECT_FALSE(answers[0].isError);
    EXPECT_TRUE(net.initialised());

    net.queryConnected(record());
    net.login(true, record());
    net.submitHighScore("com.example.demo.coins", 1200, record());
    net.unlockAchievement("com.example.demo.sugar", 100, true, record());
    net.showLeaderboards(record());
    e.runFrames(1);
    ASSERT_EQ(answers.size(), 6u);
    EXPECT_EQ(answers[1].request, "isConnected");
    EXPECT_TRUE(answers[1].data.asBool());
    // Answers come in the order of the calls: 0 is init, 1 the connection query, 2 the login, 3
    // this score, 4 the achievement and 5 the leaderboards.
    EXPECT_EQ(answers[3].data.asTable()->get("value").asNumber(), 1200);
    EXPECT_EQ(answers[5].request, "showLeaderboards");
    EXPECT_EQ(answers[5].toTable()->get("provider").asString(), "gamecenter");
    e.runFrames(5);
    EXPECT_EQ(answers.size(), 6u);  // each once

    std::vector<json> lines = logLines(dirs);
    ASSERT_EQ(lines.size(), 6u);
    for (const json& l : lines) {
        EXPECT_EQ(l["service"], "gameNetwork");
        EXPECT_EQ(l["provider"], "gamecenter");
        // Only a lower bound, because the later five requests were made after a frame had already
        // run.
        EXPECT_GE(l["time"].get<double>(), kNetworkStart);
    }
    EXPECT_EQ(lines[0]["request"], "init");
    EXPECT_EQ(lines[1]["request"], "isConnected");
    EXPECT_EQ(lines[2]["request"], "login");
    EXPECT_EQ(lines[2]["userInitiated"], true);
    // The log's word for this request differs from the method's name, submitHighScore; whoever
    // reads the log depends on the logged one.
    EXPECT_EQ(lines[3]["request"], "setHighScore");
    EXPECT_EQ(lines[3]["leaderboard"], "com.example.demo.coins");
    EXPECT_EQ(lines[3]["value"], 1200);
    EXPECT_EQ(lines[4]["request"], "unlockAchievement");
    EXPECT_EQ(lines[4]["achievement"], "com.example.demo.sugar");
    EXPECT_EQ(lines[4]["percentComplete"], 100);
    EXPECT_EQ(lines[4]["showsCompletionBanner"], true);
    EXPECT_EQ(lines[5]["request"], "showLeaderboards");
}

TEST_F(NetworkFixture, AnswersFollowTheDesktopSettings) {
    GameNetwork& net = e.gameNetwork();
    // Before any initialisation requests are still logged, and answered with an error.
    net.submitHighScore("board", 5, record());
    e.runFrames(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].isError);
    // The provider is named by init, so a request made earlier carries null in its place.
    EXPECT_TRUE(logLines(dirs).at(0)["provider"].is_null());

    // These settings decide how later requests are answered. A failed initialisation is an
    // ordinary answer with isError set and false as its data; it does not throw.
    net.setAnswers({.initialised = false, .connected = false});
    net.init("google", record());
    e.runFrames(1);
    EXPECT_TRUE(answers[1].isError);
    EXPECT_FALSE(answers[1].data.asBool());
    EXPECT_FALSE(net.initialised());

    net.setAnswers({.initialised = true, .connected = false});
    net.init("google", record());
    net.queryConnected(record());
    e.runFrames(1);
    EXPECT_FALSE(answers[2].isError);
    EXPECT_FALSE(answers[3].data.asBool());  // not connected
    // Login alone changes the connection state here, as the settings still say not connected. The
    // query is made before any frame runs and still has to see the login that preceded it.
    net.login(true, record());
    net.queryConnected(record());
    e.runFrames(1);
    EXPECT_TRUE(answers[4].data.asBool());
    EXPECT_TRUE(answers[5].data.asBool());  // logged in now
    // One score, two inits, two queries and one login make six: requests answered with an error
    // are logged like the others.
    EXPECT_EQ(logLines(dirs).size(), 6u);
}

TEST_F(NetworkFixture, BadRequestsAreRefusedAndNotLogged) {
    GameNetwork& net = e.gameNetwork();
    // NaN compares false with every number, so a range check written as "below 0 or above 100"
    // would let it pass. It is therefore tried both as a score and as a percentage.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each call is wrapped in a function so that it runs, and throws, inside the try block below.
    // The last field is a piece of text that the message must contain.
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* named;
    } cases[] = {
        {"provider", [&] { net.init("steam", {}); }, "\"steam\""},
        {"empty board", [&] { net.submitHighScore("", 1, {}); }, "leaderboard identifier is empty"},
        {"score NaN", [&] { net.submitHighScore("board", nan, {}); }, "\"board\""},
        {"percent high", [&] { net.unlockAchievement("ach", 101, true, {}); }, "101"},
        {"percent low", [&] { net.unlockAchievement("ach", -1, true, {}); }, "not between 0 and 100"},
        {"percent NaN", [&] { net.unlockAchievement("ach", nan, true, {}); }, "\"ach\""},
        {"empty achievement", [&] { net.unlockAchievement("", 100, true, {}); }, "achievement identifier"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& ex) {
            EXPECT_NE(std::string(ex.what()).find(c.named), std::string::npos) << ex.what();
        }
    }
    // Not even an empty file may exist: the refusal comes before the log is created, and starting
    // the engine does not create it either.
    EXPECT_FALSE(std::filesystem::exists(dirs.documents / NetworkLog::kFile));
}

TEST_F(NetworkFixture, AnalyticsLogsEventsAndOnlyAFingerprintOfTheKey) {
    const std::string key = "K7Q2M9X4B1N8V3C6Z5L0";
    Analytics& a = e.analytics();
    // An event before start() is an error of order, hence logic_error; an empty key or event name
    // is a bad argument and throws invalid_argument.
    EXPECT_THROW(a.logEvent("Twitter Share"), std::logic_error);
    a.start(key);
    EXPECT_TRUE(a.started());
    a.logEvent("Twitter Share", Table::make({{"phase", "opened"}, {"coins", 1200}}));
    a.logEvent("Facebook Share", Table::make({{"phase", "sent"}}));
    a.logEvent("Plain");

    std::vector<json> lines = logLines(dirs);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["service"], "analytics");
    EXPECT_EQ(lines[0]["request"], "start");
    EXPECT_EQ(lines[0]["keyFingerprint"], Analytics::keyFingerprint(key));
    EXPECT_EQ(lines[1]["event"], "Twitter Share");
    EXPECT_EQ(lines[1]["parameters"], json({{"phase", "opened"}, {"coins", 1200}}));
    EXPECT_EQ(lines[2]["parameters"]["phase"], "sent");
    // An event without a table is logged with an empty object, not with null, so readers can treat
    // parameters as an object throughout.
    EXPECT_TRUE(lines[3]["parameters"].is_object() && lines[3]["parameters"].empty());
    // The key itself is nowhere in the log, and different keys have different fingerprints.
    EXPECT_EQ(fileText(dirs.documents / NetworkLog::kFile).find(key), std::string::npos);
    EXPECT_NE(Analytics::keyFingerprint(key), Analytics::keyFingerprint("OTHERKEY0000000000000"));
    // The prefix has 7 characters and 12 follow it, 19 in all, whatever the length of the key.
    EXPECT_EQ(Analytics::keyFingerprint(key).size(), std::string("sha256:").size() + 12);

    EXPECT_THROW(a.start(""), std::invalid_argument);
    EXPECT_THROW(a.logEvent(""), std::invalid_argument);
    // A function has no JSON form. The message must give both the event and the path of the
    // offending entry, ".cb", since a table may hold many.
    TableRef withOperation = Table::make({{"cb", Value(makeFunction([](Args) { return Value(); }))}});
    try {
        a.logEvent("Bad", withOperation);
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& ex) {
        EXPECT_NE(std::string(ex.what()).find("\"Bad\""), std::string::npos) << ex.what();
        EXPECT_NE(std::string(ex.what()).find(".cb"), std::string::npos) << ex.what();
    }
    EXPECT_EQ(logLines(dirs).size(), 4u);
}

TEST_F(NetworkFixture, LogGrowsAcrossRunsAndKeepsMultiLineTextsOnOneLine) {
    e.analytics().start("KEY");
    // JSON writes the line break inside the text as an escape, which is what keeps the record on
    // one physical line.
    e.analytics().logEvent("Note", Table::make({{"text", "two\nlines"}, {"list", Value(Table::list({1, 2}))}}));
    {
        // The fixture's engine is still alive, and this one works on the same folders with a clock
        // 60 seconds ahead. It must append to the log, not start it anew, so its request becomes
        // the third line.
        Engine later(configAt(dirs, kNetworkStart + 60));
        later.gameNetwork().init("google", {});
    }
    std::vector<json> lines = logLines(dirs);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["parameters"]["text"], "two\nlines");
    EXPECT_EQ(lines[1]["parameters"]["list"], json::array({1, 2}));
    EXPECT_EQ(lines[2]["provider"], "google");
    // Exact equality holds because the request is made before the later engine has run a frame, so
    // its clock still shows the start time.
    EXPECT_EQ(lines[2]["time"], kNetworkStart + 60);
}

// The log is the developer's record, not the player's data: when it cannot be written (here a
// folder stands in its place) that is said once, and requests are still answered.
TEST_F(NetworkFixture, ALogThatCannotBeWrittenIsReportedOnceAndTheGamePlaysOn) {
    std::filesystem::create_directories(dirs.documents / NetworkLog::kFile);
    GameNetwork& net = e.gameNetwork();
    EXPECT_NO_THROW(net.init("gamecenter", record()));
    EXPECT_NO_THROW(net.queryConnected(record()));
    // The third attempt to log comes from the other service, so the single report counted below is
    // shared by both and not one for each.
    EXPECT_NO_THROW(e.analytics().start("key"));
    e.runFrames(1);
    // Two answers for three requests: analytics has no listener to answer.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[1].data.asBool());
    int reports = 0;
    for (const auto& line : e.log().lines())
        reports += line.starts_with("network log: cannot open " + (dirs.documents / NetworkLog::kFile).string());
    EXPECT_EQ(reports, 1);
}
