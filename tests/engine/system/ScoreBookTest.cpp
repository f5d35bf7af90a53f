// The desktop game network's own scores: kept in scores.json across runs (the best value, not the
// last), achievements with the date of their first unlock, and an unreadable file moved aside.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "SystemTestFolders.h"
#include "engine/system/GameNetwork.h"
#include "engine/system/ScoreBook.h"

using namespace engine;
using namespace engine::test;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr double kDay1 = 1'798'243'200;  // 2026-12-26 00:00 UTC
// One day of 86,400 seconds later, so an unlock in the second run is dated 2026-12-27.
constexpr double kDay2 = kDay1 + 86'400;

// Scores sent before initialisation are not kept, so a test calls this before it relies on the
// book. One frame runs after init before control returns.
void startDesktop(Engine& e) {
    e.gameNetwork().init("desktop", {});
    e.runFrames(1);
}

// Looks for the text anywhere in a line, so a caller can give just the telling part of a message.
bool logSays(Engine& e, const std::string& what) {
    for (const auto& line : e.log().lines())
        if (line.find(what) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(ScoreBook, KeepsTheBestValueAndFirstUnlockAcrossRuns) {
    const Directories dirs = systemTestFolders();
    {
        // The inner scope destroys the first engine before the second one starts on the same
        // folders, so the second run knows nothing but what was written to disk.
        Engine e{configAt(dirs, kDay1)};
        GameNetwork& net = e.gameNetwork();
        net.submitHighScore("Coins", 120, {});  // before initialisation: answered with an error, not kept
        EXPECT_FALSE(net.scores().best("Coins"));
        startDesktop(e);
        net.submitHighScore("Coins", 300, {});
        // Lower than the 300 before it, so it must not replace the best value.
        net.submitHighScore("Coins", 40, {});
        // A negative fraction has to survive the trip through the file unchanged.
        net.submitHighScore("Deaths", -1.5, {});
        net.unlockAchievement("Sugar High", 100, true, {});
        net.unlockAchievement("Living Large", 50, true, {});  // part-way: still locked
    }
    Engine e{configAt(dirs, kDay2)};
    startDesktop(e);
    ScoreBook& book = e.gameNetwork().scores();
    EXPECT_EQ(book.best("Coins"), 300.0);
    EXPECT_EQ(book.best("Deaths"), -1.5);
    // A board that never received a score has no best value, which is different from a best value
    // of 0.
    EXPECT_FALSE(book.best("BestRound"));
    EXPECT_EQ(book.unlockedOn("Sugar High"), "2026-12-26");
    EXPECT_FALSE(book.unlockedOn("Living Large"));
    e.gameNetwork().unlockAchievement("Sugar High", 100, true, {});  // again: the first date stays
    e.gameNetwork().unlockAchievement("Living Large", 100, true, {});
    e.gameNetwork().submitHighScore("Coins", 301, {});
    // The file is read while the engine is still running, so the changes above must already be
    // written, not held back until shutdown.
    const json j = json::parse(fileText(dirs.documents / ScoreBook::kFile));
    EXPECT_EQ(j["leaderboards"]["Coins"], 301);
    EXPECT_EQ(j["achievements"]["Sugar High"], "2026-12-26");
    EXPECT_EQ(j["achievements"]["Living Large"], "2026-12-27");
}

TEST(ScoreBook, AnUnreadableFileIsMovedAsideAndTheBookStartsAfresh) {
    struct Case {
        const char* content;
        const char* why;
    };
    const Case cases[] = {
        {"{\"leaderboards\": {\"Coins\": 3", "parse"},
        {"[]", "\"leaderboards\" is missing or not an object"},
        {R"({"leaderboards": {}})", "\"achievements\" is missing or not an object"},
    };
    for (const Case& c : cases) {
        const Directories dirs = systemTestFolders();
        putFile(dirs.documents / ScoreBook::kFile, c.content);
        Engine e{configAt(dirs, kDay1)};
        startDesktop(e);
        EXPECT_FALSE(e.gameNetwork().scores().best("Coins")) << c.content;
        const auto aside = dirs.documents / (std::string(ScoreBook::kFile) + ".unreadable-1");
        EXPECT_EQ(fileText(aside), c.content);
        EXPECT_TRUE(logSays(e, "moved it to " + aside.string())) << c.content;
        EXPECT_TRUE(logSays(e, c.why)) << c.content;
        e.gameNetwork().submitHighScore("Coins", 7, {});
        EXPECT_EQ(json::parse(fileText(dirs.documents / ScoreBook::kFile))["leaderboards"]["Coins"], 7) << c.content;
        EXPECT_EQ(fileText(aside), c.content);  // the unreadable file is kept as it was
    }
}

// One entry of the wrong type costs only that entry: the file is kept aside as it was, the rest of
// it stays, members this version does not know included, and the next write keeps them too.
TEST(ScoreBook, UnreadableEntriesAreSkippedAndTheRestIsKept) {
    const Directories dirs = systemTestFolders();
    const std::string content = R"({"leaderboards": {"Coins": "many", "Deaths": 4},
        "achievements": {"Sugar High": "yesterday", "First Blood": "2026-12-20"}, "friends": ["ann"]})";
    putFile(dirs.documents / ScoreBook::kFile, content);
    putFile(dirs.documents / (std::string(ScoreBook::kFile) + ".tmp-Ab12Cd"), "left by a killed writer");
    Engine e{configAt(dirs, kDay1)};
    startDesktop(e);
    ScoreBook& book = e.gameNetwork().scores();
    EXPECT_FALSE(book.best("Coins"));
    EXPECT_EQ(book.best("Deaths"), 4);
    EXPECT_FALSE(book.unlockedOn("Sugar High"));
    EXPECT_EQ(book.unlockedOn("First Blood"), "2026-12-20");
    const auto aside = dirs.documents / (std::string(ScoreBook::kFile) + ".unreadable-1");
    EXPECT_EQ(fileText(aside), content);
    EXPECT_TRUE(logSays(e, "the best value of \"Coins\" is not a finite number")) ;
    EXPECT_TRUE(logSays(e, "the unlock date of \"Sugar High\" is not a date"));
    EXPECT_FALSE(fs::exists(dirs.documents / (std::string(ScoreBook::kFile) + ".tmp-Ab12Cd")));
    book.record("Coins", 9);
    const json kept = json::parse(fileText(dirs.documents / ScoreBook::kFile));
    EXPECT_EQ(kept["leaderboards"], json({{"Coins", 9}, {"Deaths", 4}}));
    EXPECT_EQ(kept["achievements"], json({{"First Blood", "2026-12-20"}}));
    EXPECT_EQ(kept["friends"], json::array({"ann"}));
}

// A clock beyond what a four-digit year holds (or not a number at all) still writes a date the
// next run reads back, rather than a truncated text that would cost the whole file.
TEST(ScoreBook, DatesStayReadableAtTheEndsOfTheClock) {
    struct Case {
        double now;
        const char* date;
    } cases[] = {{1e17, "9999-12-31"}, {253402300799.0 + 3600, "9999-12-31"}, {-5, "1970-01-01"}, {std::nan(""), "1970-01-01"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        const Directories dirs = systemTestFolders();
        EngineLog log;
        Files files(dirs);
        ScoreBook{files, [&] { return c.now; }, log}.unlock("First Blood");
        ScoreBook again{files, [&] { return c.now; }, log};
        EXPECT_EQ(again.unlockedOn("First Blood"), c.date);
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    }
}
