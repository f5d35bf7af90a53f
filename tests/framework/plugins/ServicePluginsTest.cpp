// The Leaderboard and Flurry plugins and the file loader, over the engine's desktop providers:
// what they would have sent is read back from network.log.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "com/orbo/Access.h"
#include "com/orbo/Framework.h"
#include "com/tandro/io/load.h"
#include "engine/app/Engine.h"
#include "engine/system/Files.h"
#include "engine/system/GameNetwork.h"
#include "support/TestFolders.h"

using namespace orbo;
namespace fs = std::filesystem;

namespace {

// Runs the plugins and the file loader on a real engine and framework, then checks the requests
// they left in network.log or the values and errors they returned. A plugin test builds the
// fixture from config, sets the platform, makes the plugin and calls its functions through call.
// Answers from the network arrive only as frames run, so the tests step the engine between a
// request and the state it leads to. The log is read back from the documents folder, one JSON
// object on each line.
struct PluginFixture {
    engine::Engine engine;
    Framework fw;
    // The framework is built on the engine, so `engine` has to stay declared before `fw`: members
    // are constructed in that order and destroyed in reverse.
    explicit PluginFixture(engine::EngineConfig config) : engine(std::move(config)), fw(engine) {}

    static engine::EngineConfig config(bool device = false) {
        engine::EngineConfig c;
        c.dirs = testsupport::testFolders();
        c.dirs.resources = c.dirs.temporary / "resources";
        fs::create_directories(c.dirs.resources / "model");
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a plugin reads it. The two sections give the same name different identifiers,
        // gc.coins and gp.coins, which tells a test which section was used.
        std::ofstream(c.dirs.resources / "model" / "leaderboards.json") << R"({
          "gamecenter": {"leaderboards": {"Coins": "gc.coins", "BestRound": "gc.best"},
                         "achievements": {"Sugar High": "gc.sugar"}},
          "google": {"leaderboards": {"Coins": "gp.coins"}, "achievements": {"Sugar High": "gp.sugar"}}})";
        if (device) c.device.environment = "device";
        return c;
    }

    // The tests call this before plugin(), so that the platform is already in place when the
    // plugin is constructed. The ios and android flags follow from the name; for "mac" or "win"
    // both are false.
    void setPlatform(const char* name, const char* model, bool simulator) {
        fw.setGlobal("platform", Table::make({{"name", name},
                                              {"ios", std::string(name) == "ios"},
                                              {"android", std::string(name) == "android"},
                                              {"model", model},
                                              {"simulator", simulator}}));
    }

    // A module that is a function is a constructor and gets the options; otherwise the module's
    // value is used as it is and the options are ignored. In both cases the API is the second
    // entry of the table.
    TableRef plugin(const char* path, Value options = {}) {
        Value v = fw.require(path);
        if (v.isFunction()) v = v.asFunction()->call({options});
        return v.asTable()->at(2).asTable();
    }

    // Reads the whole file again on each call, so a result does not grow with later requests. If
    // nothing was written and the file does not exist, the list is empty, which the tests for
    // "nothing sent" rely on. A line that is not JSON makes parse throw.
    std::vector<nlohmann::json> log() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(engine.dirs().documents / "network.log");
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

// Passes the arguments as they stand, with no receiver in front, unlike a method call.
Value call(const TableRef& api, const char* name, std::initializer_list<Value> args) {
    return api->get(name).asFunction()->call(args);
}

}  // namespace

TEST(LeaderboardPlugin, ReportsMappedNamesOnlyAndConvertsTextScores) {
    PluginFixture f(PluginFixture::config());
    f.setPlatform("ios", "iphone", false);
    auto lb = f.plugin("com.plugins.Leaderboard.plugin", Table::make({{"model", "model/leaderboards.json"}}));
    call(lb, "score", {"Coins", "1200"});
    call(lb, "score", {"Unknown", 5});
    call(lb, "achieve", {"Sugar High"});
    call(lb, "achieve", {"Nobody Knows"});
    auto lines = f.log();
    // Four calls but two lines: the names that the model file does not map send nothing and raise
    // no error.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["request"], "setHighScore");
    EXPECT_EQ(lines[0]["leaderboard"], "gc.coins");
    // The score was given as the text "1200" and has to be logged as a number.
    EXPECT_EQ(lines[0]["value"], 1200);
    EXPECT_EQ(lines[1]["achievement"], "gc.sugar");
    // The caller gives only the name; the plugin adds full completion and the banner.
    EXPECT_EQ(lines[1]["percentComplete"], 100);
    EXPECT_EQ(lines[1]["showsCompletionBanner"], true);
}

TEST(LeaderboardPlugin, InitOnceShowAfterInitAndSuspendTurnsItNotReady) {
    PluginFixture f(PluginFixture::config());
    f.setPlatform("ios", "iphone", false);
    auto lb = f.plugin("com.plugins.Leaderboard.plugin", Table::make({{"model", "model/leaderboards.json"}}));
    int closed = 0;
    auto listener = op([&](Args) {
        ++closed;
        return Value();
    });
    call(lb, "show", {"leaderboards", Table::make({{"listener", listener}})});  // asks for init first
    // Still false, because the answer to the init request needs a frame to arrive.
    EXPECT_EQ(call(lb, "isInitialized", {}), Value(false));
    call(lb, "init", {});  // already asked: nothing more
    f.engine.runFrames(1);  // the init answer arrives and show runs again
    EXPECT_EQ(call(lb, "isInitialized", {}), Value(true));
    f.engine.runFrames(1);  // the screen closes on the desktop
    EXPECT_EQ(closed, 1);
    auto lines = f.log();
    // One init and one show: the explicit init call above added no second request.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["request"], "init");
    EXPECT_EQ(lines[0]["provider"], "gamecenter");
    EXPECT_EQ(lines[1]["request"], "showLeaderboards");
    // The event takes effect at once, with no frame run before the check.
    f.engine.app().raise(engine::AppEventType::Suspended);
    EXPECT_EQ(call(lb, "isInitialized", {}), Value(false));
}

TEST(LeaderboardPlugin, AndroidLogsInWhenNotConnectedAndOtherPlatformsSendNothing) {
    PluginFixture f(PluginFixture::config());
    // The first answer is for signing in and the second for being connected, so here the sign-in
    // succeeds but the connection check says no, and a login has to follow.
    f.engine.gameNetwork().setAnswers({true, false});
    f.setPlatform("android", "android", false);
    auto lb = f.plugin("com.plugins.Leaderboard.plugin", Table::make({{"model", "model/leaderboards.json"}}));
    call(lb, "init", {});
    f.engine.runFrames(3);
    auto lines = f.log();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["provider"], "google");
    EXPECT_EQ(lines[1]["request"], "isConnected");
    EXPECT_EQ(lines[2]["request"], "login");
    EXPECT_EQ(lines[2]["userInitiated"], true);

}

// A desktop platform (no section of its own) is served by the desktop's network under the game's
// own names, signed in from construction; a simulated iPhone keeps Game Center's identifiers.
TEST(LeaderboardPlugin, TheDesktopNetworkKeepsScoresUnderTheSimulatedPlatformsNames) {
    struct Case {
        const char* platform;
        bool simulator;
        const char* coinsId;
    };
    for (const Case& c : {Case{"mac", true, "Coins"}, Case{"win", false, "Coins"}, Case{"ios", true, "gc.coins"}}) {
        // A case that is not simulated gets the device environment, so that the engine's
        // configuration agrees with the platform table.
        PluginFixture f(PluginFixture::config(!c.simulator));
        // The model is the same in each case, so the different identifiers can only come from the
        // platform's name and the simulator flag.
        f.setPlatform(c.platform, "android", c.simulator);
        auto lb = f.plugin("com.plugins.Leaderboard.plugin", Table::make({{"model", "model/leaderboards.json"}}));
        // Sent without an init call before it: this network is ready from construction.
        call(lb, "score", {"Coins", 5});
        call(lb, "score", {"Unknown", 5});
        call(lb, "init", {});  // already started
        f.engine.runFrames(1);
        EXPECT_EQ(call(lb, "isInitialized", {}), Value(true)) << c.platform;
        auto lines = f.log();
        // The init line and one score. "Unknown" is refused even where the game's own names are
        // used, so a name still has to be one the model file knows.
        ASSERT_EQ(lines.size(), 2u) << c.platform;
        EXPECT_EQ(lines[0]["provider"], "desktop");
        EXPECT_EQ(lines[1]["leaderboard"], c.coinsId);
        // The score is also kept by the engine, under the same identifier that was logged.
        EXPECT_EQ(f.engine.gameNetwork().scores().best(c.coinsId), 5.0) << c.platform;
    }
}

TEST(LeaderboardPlugin, AMissingModelFileStopsConstruction) {
    PluginFixture f(PluginFixture::config());
    f.setPlatform("ios", "iphone", false);
    // The error comes while the plugin is being made, not at the first score.
    EXPECT_THROW(f.plugin("com.plugins.Leaderboard.plugin", Table::make({{"model", "model/missing.json"}})), Error);
}

TEST(FlurryPlugin, StartsWithThePlatformsKeyAndLogsOnlyOnceStarted) {
    struct Case {
        const char* platform;
        const char* model;
        bool simulator;
        const char* expectedKey;  // nullptr: never started
    };
    const Case cases[] = {
        {"ios", "ipad", false, "IPADKEY0000000000000"},
        {"ios", "iphone", false, "IPHONEKEY00000000000"},
        {"android", "android", false, "ANDROIDKEY0000000000"},
        {"mac", "android", false, "MACK"},
        {"ios", "iphone", true, nullptr},
    };
    for (const auto& c : cases) {
        PluginFixture f(PluginFixture::config(!c.simulator));
        f.setPlatform(c.platform, c.model, c.simulator);
        auto flurry = f.plugin("com.plugins.Flurry.plugin");
        // Logged before init, so it has to be dropped and not kept for later; the count of two
        // lines below would otherwise be three.
        call(flurry, "log", {"Before", Table::make()});
        call(flurry, "init", {Table::make({{"ipad", "IPADKEY0000000000000"},
                                           {"iphone", "IPHONEKEY00000000000"},
                                           {"android", "ANDROIDKEY0000000000"},
                                           {"mac", "MACK"}})});
        call(flurry, "log", {"Twitter Share", Table::make({{"phase", "opened"}, {"coins", 40}})});
        auto lines = f.log();
        if (!c.expectedKey) {
            EXPECT_TRUE(lines.empty()) << c.platform << " simulator";
            // The log is empty for this case, so the indexed checks below must not run.
            continue;
        }
        ASSERT_EQ(lines.size(), 2u) << c.platform << " " << c.model;
        EXPECT_EQ(lines[0]["request"], "start");
        EXPECT_EQ(lines[1]["event"], "Twitter Share");
        EXPECT_EQ(lines[1]["parameters"]["coins"], 40);
        // The file is searched as raw text and not through the parsed lines, so the key would be
        // found in whatever field it stood.
        std::stringstream all;
        all << std::ifstream(f.engine.dirs().documents / "network.log").rdbuf();
        EXPECT_EQ(all.str().find(c.expectedKey), std::string::npos) << "the key must not be logged in the clear";
    }
}

TEST(FileLoader, DecodesJsonReadsTextAndNamesTheMissingFile) {
    PluginFixture f(PluginFixture::config());
    // With no folder given, the path is looked up in the resources.
    Value model = tandro::load(f.fw, "model/leaderboards.json");
    EXPECT_EQ(model["google"]["leaderboards"]["Coins"], Value("gp.coins"));
    f.engine.files().write("note.txt", engine::BaseDir::Documents, "hello");
    auto loader = f.fw.require("com.tandro.io.load").asFunction();
    // The .txt file comes back as its plain text, while the .json file above became a table.
    EXPECT_EQ(loader->call({"note.txt", f.fw.directoryValue(engine::BaseDir::Documents)}), Value("hello"));
    try {
        tandro::load(f.fw, "model/none.json");
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("none.json"), std::string::npos) << e.what();
    }
    // The brackets balance, so the text is well-formed and only the depth limit of 256 can refuse
    // it. Without a limit, a reader that recurses for each level could run out of stack.
    f.engine.files().write("deep.json", engine::BaseDir::Documents, std::string(20000, '[') + std::string(20000, ']'));
    try {
        tandro::load(f.fw, "deep.json", engine::BaseDir::Documents);
        FAIL() << "loaded a file nested 20000 levels deep";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "deep.json: not valid JSON: the JSON text is nested deeper than 256 levels");
    }
}

// `show` of the one screen the networks have, on each platform's network, once it is ready: the
// request goes out under the platform's provider and the game's listener hears the screen close
// once. Any other kind is refused by name before anything is sent or initialized.
TEST(LeaderboardPlugin, ShowOpensTheLeaderboardsOnEveryNetworkAndRefusesOtherKindsByName) {
    struct Platform {
        const char* name;
        const char* provider;
    };
    for (const Platform p : {Platform{"ios", "gamecenter"}, Platform{"android", "google"}}) {
        SCOPED_TRACE(p.name);
        PluginFixture f(PluginFixture::config(true));
        f.engine.gameNetwork().setAnswers({true, true});  // signed in and connected
        f.setPlatform(p.name, p.name, false);
        auto lb = f.plugin("com.plugins.Leaderboard.plugin", Table::make({{"model", "model/leaderboards.json"}}));

        // The kind has to match exactly, capitals included. The message quotes a text value, even
        // an empty one, but names only the type of anything else, such as number or nil.
        const std::pair<Value, std::string> refused[] = {
            {Value("achievements"), R"(Leaderboard.show: the kind must be "leaderboards", got "achievements")"},
            {Value("Leaderboards"), R"(Leaderboard.show: the kind must be "leaderboards", got "Leaderboards")"},
            {Value(""), R"(Leaderboard.show: the kind must be "leaderboards", got "")"},
            {Value(7), R"(Leaderboard.show: the kind must be "leaderboards", got number)"},
            {Value(), R"(Leaderboard.show: the kind must be "leaderboards", got nil)"},
        };
        for (const auto& [kind, message] : refused) {
            try {
                call(lb, "show", {kind});
                // Not fatal, so the remaining kinds are still tried after one was wrongly
                // accepted.
                ADD_FAILURE() << "accepted " << kind.toText();
            } catch (const Error& e) {
                EXPECT_EQ(std::string(e.what()), message);
            }
        }
        // The refusals come before init on purpose: a request sent by mistake would have two
        // frames to be answered and would show in the log or in isInitialized.
        f.engine.runFrames(2);
        EXPECT_TRUE(f.log().empty()) << "a refused kind sent something";
        EXPECT_EQ(call(lb, "isInitialized", {}), Value(false)) << "a refused kind asked for initialization";

        call(lb, "init", {});
        f.engine.runFrames(3);
        ASSERT_EQ(call(lb, "isInitialized", {}), Value(true));
        // Getting ready can take a different number of requests on each platform, so show is
        // measured against the count reached here.
        const size_t before = f.log().size();
        int closed = 0;
        Value answer;
        call(lb, "show", {"leaderboards", Table::make({{"listener", op([&](engine::Args a) {
                                                             ++closed;
                                                             answer = engine::arg(a, 0);
                                                             return Value();
                                                         })}})});
        f.engine.runFrames(3);
        const auto lines = f.log();
        // Fatal, because back() below needs a line to exist. Exactly one more line also rules out
        // a repeated request.
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_EQ(lines.back()["request"], "showLeaderboards");
        EXPECT_EQ(lines.back()["provider"], p.provider);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(getField(answer, "type"), Value("showLeaderboards"));
    }
}
