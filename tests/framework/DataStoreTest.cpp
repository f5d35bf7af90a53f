/*
 * Drives the data store through a real engine and framework: values go in by persist and set, out
 * by get, and to and from a JSON file in the documents folder by save and load. Application events
 * raised on the engine trigger those saves and loads, but just after persist has been called. The
 * fixture records the store's data events as short text lines, so the tests can check their order
 * as well as the resulting values and file. The later tests damage the file or break off a write,
 * and check that the previous save survives.
 */
#include <gtest/gtest.h>

#include "engine/system/Notices.h"
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "com/orbo/Dispatcher.h"
#include "com/orbo/Framework.h"
#include "com/orbo/data.h"
#include "engine/app/AppEvents.h"
#include "engine/app/Engine.h"
#include "engine/system/AtomicFile.h"
#include "engine/system/SystemTestFolders.h"

using namespace orbo;
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

using engine::test::fileText;
using engine::test::putFile;

// The game's kind of defaults: a nested table of flags, numbers, texts and booleans.
TableRef gameDefaults() {
    // Several tests count on the size of this table: its seven top-level keys and the firstLaunch
    // that persist adds make eight set events. The inner table counts as one key.
    auto store = Table::make({{"bubble", false}, {"gold", true}, {"candy", false}, {"beat_the_game", false}});
    return Table::make({{"userId", ""},
                        {"store", store},
                        {"coins", 0},
                        {"bestRound", 0},
                        {"volume", 1},
                        {"music", true},
                        {"nagTime", 1712345678}});
}

// Gives bare file names, in whatever order the folder lists them, so callers check the count
// before they use the first.
std::vector<std::string> setAsideFilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string n = e.path().filename().string();
        if (n.rfind("orbo_persistent.unreadable-", 0) == 0) names.push_back(n);
    }
    return names;
}

// The store belongs to the framework and the framework uses the engine, so the engine is declared
// first and destroyed last.
struct DataTest : ::testing::Test {
    engine::Engine engine;
    Framework fw{engine};
    std::vector<std::string> output;
    DataStore* store = nullptr;

    // DATA events as "phase", "phase key=value" for set and "phase target" for save and load.
    std::vector<std::string> seen;

    // Subscribes before a test can call persist, so the set events of the defaults are recorded
    // too.
    void SetUp() override {
        fw.output = [this](const std::string& s) { output.push_back(s); };
        store = &data(fw);
        dispatcher(fw).subscribe(Value("data_event"), handler([this](const TableRef& r) {
            std::string line = r->get("phase").toText();
            if (line == "set") line += " " + r->get("key").toText() + "=" + r->get("value").toText();
            // Set events carry no target, so they stay as "set coins=0", while a save reads "save
            // orbo_persistent".
            if (r->has(Value("target"))) line += " " + r->get("target").toText();
            seen.push_back(line);
        }));
    }

    fs::path file() const { return engine.dirs().documents / DataStore::kFileName; }
    Json fileJson() const { return Json::parse(fileText(file())); }

    // Persist has to come first, because the store does not follow Started before it. Clearing the
    // record in between leaves what the start itself caused: the first save, if there was no file,
    // and the load.
    void start() {
        store->persist(gameDefaults());
        seen.clear();
        engine.app().raise(engine::AppEventType::Started);
    }

    // A set that raises nothing gives "no error", so a missing exception shows up as an ordinary
    // text mismatch in the comparison.
    std::string setError(const char* key, const Value& v) {
        try {
            store->set(Value(key), v);
        } catch (const Error& e) {
            return e.what();
        }
        return "no error";
    }

    // A persisted list big enough that saving it takes many chunks of the temporary file.
    void addHistory(int entries) {
        // Writes straight into the persisted table, so the list is saved without being declared
        // and no set event is sent. An entry takes about 41 bytes in the file, so 20000 of them
        // come to some 800 KB.
        auto big = Table::make();
        for (int i = 0; i < entries; ++i) big->append(Value("a long enough text to fill many chunks"));
        store->persisted()->set(Value("history"), Value(big));
    }

    // Whether the log holds the text, read across the logger's line packing.
    bool logged(const std::string& part) const {
        std::string all;
        for (const auto& s : output) all += s;
        // The logger may break a long message with a newline, a tab and "# ". Those four
        // characters are cut out again, or a phrase split across two lines would not be found.
        for (size_t at; (at = all.find("\n\t# ")) != std::string::npos;) all.erase(at, 4);
        return all.find(part) != std::string::npos;
    }
};

}  // namespace

TEST_F(DataTest, GetFollowsDottedKeysIntoNestedTables) {
    start();
    struct Case {
        const char* key;
        Value want;
    };
    const Case cases[] = {
        {"store.gold", Value(true)},
        {"store.candy", Value(false)},
        {"store.missing", Value()},       // the last part names no entry
        {"coins.x", Value()},             // below a number
        {"userId.first.deeper", Value()}, // below a text
        {"nothing.at.all", Value()},
        {"coins", Value(0)},
        {"missing", Value()},
    };
    for (const auto& c : cases) EXPECT_EQ(store->get(Value(c.key)), c.want) << c.key;
    EXPECT_EQ(store->get(Value("store")), store->values()->get("store"));
    // Compares the tables themselves: the store's values and its persisted part lead to one nested
    // table, so a change made through one shows in the other.
    EXPECT_EQ(store->get(Value("store")).asTable(), store->persisted()->get("store").asTable());
}

TEST_F(DataTest, DottedReadsConvertTextsButTopLevelReadsDoNot) {
    store->set(Value("nested.n"), Value("42"));
    store->set(Value("nested.yes"), Value("true"));
    store->set(Value("nested.no"), Value("false"));
    // Not a number as a whole, so it stays a text.
    store->set(Value("nested.word"), Value("4x"));
    // The same text as nested.n, but under a key without a dot: it comes back as the text "42" and
    // not as the number.
    store->set(Value("top"), Value("42"));
    EXPECT_EQ(store->get(Value("nested.n")), Value(42));
    EXPECT_EQ(store->get(Value("nested.yes")), Value(true));
    EXPECT_EQ(store->get(Value("nested.no")), Value(false));
    EXPECT_EQ(store->get(Value("nested.word")), Value("4x"));
    EXPECT_EQ(store->get(Value("top")), Value("42"));
    // A key that is not a text stores "true" / "false" as booleans.
    store->set(Value(7), Value("true"));
    EXPECT_EQ(store->get(Value(7)), Value(true));
    EXPECT_EQ(seen.back(), "set 7=true");
}

TEST_F(DataTest, NumericPartsAddressListPositions) {
    store->set(Value("levels"), Value(Table::list({"a", "b"})));
    store->set(Value("levels.2"), Value("B"));
    // Positions count from 1, so 3 is one past the end of the two-entry list and makes it longer,
    // while 2 replaces an entry.
    store->set(Value("levels.3"), Value("c"));
    const TableRef levels = store->get(Value("levels")).asTable();
    EXPECT_EQ(levels->length(), 3u);
    EXPECT_EQ(levels->at(2), Value("B"));
    EXPECT_EQ(store->get(Value("levels.1")), Value("a"));
}

TEST_F(DataTest, SetOfADottedKeyChangesTheSharedTableAndIsSavedWhole) {
    start();
    // Taken before the set, to show that set changes this very table and does not put a new one in
    // its place. That is also how the change reaches the persisted data.
    const TableRef storeTable = store->get(Value("store")).asTable();
    seen.clear();
    EXPECT_TRUE(store->set(Value("store.candy"), Value(true)).isNil());
    // One event for the whole dotted key, with no extra one for the outer table.
    EXPECT_EQ(seen, std::vector<std::string>{"set store.candy=true"});
    EXPECT_EQ(storeTable->get("candy"), Value(true));
    EXPECT_EQ(store->persisted()->get("store").asTable(), storeTable);
    ASSERT_TRUE(store->save());
    const Json j = fileJson();
    EXPECT_EQ(j["store"], Json::parse(R"({"bubble":false,"gold":true,"candy":true,"beat_the_game":false})"));
}

TEST_F(DataTest, AbsentKeysAndValuesDoNothing) {
    start();
    seen.clear();
    // The result tells the two outcomes apart: true when nothing was done, nil when the value was
    // stored. So nil cannot be used to erase an entry.
    EXPECT_EQ(store->set(Value("coins"), Value()), Value(true));
    EXPECT_EQ(store->set(Value(), Value(3)), Value(true));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(store->get(Value("coins")), Value(0));
}

TEST_F(DataTest, SetThroughAValueThatIsNotATableRaisesAndChangesNothing) {
    start();
    seen.clear();
    struct Case {
        const char* key;
        const char* error;
    };
    // The message names the part being added and the part just before it, not the full key:
    // store.gold.shine speaks of "shine" and "gold". Here gold holds true, which blocks the way,
    // whereas false would give way to a table.
    const Case cases[] = {
        {"coins.x", R"(Attempt to add entry "x" to number "coins")"},
        {"userId.first", R"(Attempt to add entry "first" to string "userId")"},
        {"music.on", R"(Attempt to add entry "on" to boolean "music")"},
        {"store.gold.shine", R"(Attempt to add entry "shine" to boolean "gold")"},
    };
    for (const auto& c : cases) EXPECT_EQ(setError(c.key, Value(1)), c.error) << c.key;
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(store->get(Value("coins")), Value(0));
    EXPECT_EQ(store->get(Value("store.gold")), Value(true));
}

TEST_F(DataTest, MissingOrFalseStepsBecomeTablesAndOnlyDeclaredKeysPersist) {
    start();
    store->set(Value("store.candy.flavour"), Value("lime"));  // candy held false
    // Two tables, session and round, are made on the way. They can be read back at once, but stay
    // out of the file because session was not among the defaults.
    store->set(Value("session.round.coins"), Value(12));       // never declared
    store->set(Value("musicPath"), Value("music/title.mp3"));
    EXPECT_EQ(store->get(Value("store.candy.flavour")), Value("lime"));
    EXPECT_EQ(store->get(Value("session.round.coins")), Value(12));
    ASSERT_TRUE(store->save());
    const Json j = fileJson();
    EXPECT_EQ(j["store"]["candy"], Json::parse(R"({"flavour":"lime"})"));
    EXPECT_FALSE(j.contains("session"));
    EXPECT_FALSE(j.contains("musicPath"));
}

TEST_F(DataTest, PersistIsAllowedOnceAndSetsEveryDefault) {
    auto defaults = gameDefaults();
    store->persist(defaults);
    // Persist adds this entry to the very table it was given, so the caller's defaults change.
    EXPECT_EQ(defaults->get("firstLaunch"), Value(true));
    EXPECT_EQ(seen.size(), 8u);  // one set per key, firstLaunch included
    EXPECT_EQ(seen.back(), "set firstLaunch=true");
    EXPECT_EQ(store->get(Value("firstLaunch")), Value(true));
    seen.clear();
    try {
        store->persist(Table::make({{"coins", 99}}));
        FAIL() << "a second persist was accepted";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Persist can only be called once. It is for saving default values");
    }
    // The refusal comes before anything is stored: no event was sent, and coins is still 0 rather
    // than 99.
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(store->get(Value("coins")), Value(0));
    EXPECT_FALSE(store->defaults()->has(Value("other")));
}

TEST_F(DataTest, FirstStartWritesTheDefaultsThenLoadsThem) {
    ASSERT_FALSE(fs::exists(file()));
    start();
    // The file's members come back in the order of their names.
    EXPECT_EQ(seen, (std::vector<std::string>{"save orbo_persistent", "set bestRound=0", "set coins=0",
                                              "set firstLaunch=true", "set music=true", "set nagTime=1712345678",
                                              "set store=" + store->get(Value("store")).toText(), "set userId=",
                                              "set volume=1", "load orbo_persistent"}));
    // Checked as text because the JSON comparison treats 0 and 0.0 as equal and would not notice a
    // number written with a fraction.
    const std::string text = fileText(file());
    // Whole numbers stay whole in the file.
    EXPECT_NE(text.find(R"("coins":0,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("nagTime":1712345678,)"), std::string::npos) << text;
    EXPECT_EQ(fileJson()["firstLaunch"], true);
    EXPECT_EQ(store->get(Value("store.gold")), Value(true));
}

TEST_F(DataTest, FollowsTheApplicationLifeCycle) {
    engine.app().raise(engine::AppEventType::Started);  // before persist: not followed yet
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(fs::exists(file()));
    start();
    store->set(Value("coins"), Value(250));
    seen.clear();
    engine.app().raise(engine::AppEventType::Suspended);
    EXPECT_EQ(seen, std::vector<std::string>{"save orbo_persistent"});
    EXPECT_NE(fileText(file()).find(R"("coins":250)"), std::string::npos);

    // Values changed behind the store's back come back from the file on resume.
    store->values()->set(Value("coins"), Value(1));
    seen.clear();
    engine.app().raise(engine::AppEventType::Resumed);
    EXPECT_EQ(store->get(Value("coins")), Value(250));
    // Eight keys are set from the file, and then comes the load event.
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_EQ(seen.back(), "load orbo_persistent");

    seen.clear();
    engine.app().raise(engine::AppEventType::Exiting);
    // The flag is cleared before the save, so the file already says false when the next run loads
    // it. In the other order the next run would take itself for the first.
    EXPECT_EQ(seen, (std::vector<std::string>{"set firstLaunch=false", "save orbo_persistent"}));
    EXPECT_EQ(fileJson()["firstLaunch"], false);
}

TEST_F(DataTest, ResetWritesTheDefaultsBackAndKeepsUndeclaredKeys) {
    start();
    store->set(Value("coins"), Value(5000));
    store->set(Value("store.candy"), Value(true));
    store->set(Value("storeActive"), Value(true));
    seen.clear();
    std::string coinsAtReset;
    // Reads coins while the reset event is being delivered, which is the last moment at which a
    // listener can see the old values.
    dispatcher(fw).subscribe(Value("data_event"), handler([&](const TableRef& r) {
        if (r->get("phase") == Value("reset")) coinsAtReset = store->get(Value("coins")).toText();
    }));
    store->reset();
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], "reset");
    EXPECT_EQ(coinsAtReset, "5000");  // nothing changed before the reset event
    EXPECT_EQ(seen[1], "save orbo_persistent");
    EXPECT_EQ(seen.back(), "load orbo_persistent");
    // The three are the reset, the save and the load event. The undeclared storeActive is neither
    // saved nor loaded, so it adds no set event and keeps its value.
    EXPECT_EQ(seen.size(), 3u + 8u);  // one set per top-level key in between
    EXPECT_EQ(store->get(Value("coins")), Value(0));
    // The nested table was changed in place before the reset, so false can come back just because
    // the defaults hold a copy of their own and do not share that table.
    EXPECT_EQ(store->get(Value("store.candy")), Value(false));
    EXPECT_EQ(store->get(Value("storeActive")), Value(true));
    EXPECT_EQ(fileJson()["coins"], 0);
    EXPECT_EQ(fileJson()["store"]["candy"], false);
    EXPECT_EQ(store->defaults()->get("coins"), Value(0));
}

TEST_F(DataTest, AnOlderFileKeepsMissingDefaultsAndReplacesWholeTables) {
    putFile(file(), R"({"coins":7,"store":{"gold":true,"bubble":true},"legacy":3})");
    start();
    EXPECT_EQ(store->get(Value("coins")), Value(7));
    EXPECT_EQ(store->get(Value("volume")), Value(1));     // not in the file: default kept
    EXPECT_EQ(store->get(Value("store.bubble")), Value(true));
    EXPECT_EQ(store->get(Value("store.candy")), Value());  // the whole store came from the file
    // No save event: a file that is already there is loaded without the defaults being written
    // over it first. Nested tables are not merged, so store counts as one set.
    EXPECT_EQ(seen, (std::vector<std::string>{"set coins=7", "set legacy=3",
                                              "set store=" + store->get(Value("store")).toText(),
                                              "load orbo_persistent"}));
    // An undeclared member of the file is persisted from then on.
    store->set(Value("legacy"), Value(4));
    ASSERT_TRUE(store->save());
    EXPECT_EQ(fileJson()["legacy"], 4);
    // The default that was missing from the old file is written with the next save.
    EXPECT_EQ(fileJson()["volume"], 1);
}

TEST_F(DataTest, MembersOfAnotherTypeAreTakenAsStored) {
    // The load does not check a member against the type of its default, so a text takes the place
    // of a number and a list that of a table with names.
    putFile(file(), R"({"coins":"lots","music":0,"store":[true,false],"volume":null})");
    start();
    EXPECT_EQ(store->get(Value("coins")), Value("lots"));
    EXPECT_EQ(store->get(Value("music")), Value(0));
    EXPECT_EQ(store->get(Value("store.1")), Value(true));
    EXPECT_EQ(store->get(Value("volume")), Value(1));  // null holds nothing: the default stays
}

TEST_F(DataTest, SaveAndLoadOtherFilesAndTables) {
    start();
    seen.clear();
    ASSERT_TRUE(store->save(Table::make({{"slot", 2}, {"ratio", 0.75}}), "backup"));
    EXPECT_EQ(fileText(engine.dirs().documents / "backup"), R"({"ratio":0.75,"slot":2})");
    // Loading another file also sets its members in the store, as the two set events show, besides
    // returning a table to the caller.
    const TableRef back = store->load("backup");
    EXPECT_EQ(back->get("slot"), Value(2));
    EXPECT_EQ(seen, (std::vector<std::string>{"save backup", "set ratio=0.75", "set slot=2", "load backup"}));
}

TEST_F(DataTest, ACorruptFileIsSetAsideAndTheGameGoesOnFromTheDefaults) {
    // An empty file, a cut-off one, valid JSON whose top level is not an object, and raw bytes.
    // The explicit length of 10 keeps the leading zero byte, at which the text would otherwise
    // end.
    const std::string bad[] = {"", "{\"coins\": 12", "[1,2,3]", "null", "42", std::string("\x00\x7f{garbage", 10),
                               // valid JSON, but deeper than any reader recurses
                               "{\"coins\":7,\"x\":" + std::string(20000, '[') + std::string(20000, ']') + "}"};
    for (const auto& bytes : bad) {
        // Persist works once per store, so each case needs an engine and framework of its own.
        engine::Engine e;
        Framework f(e);
        std::vector<std::string> out;
        f.output = [&](const std::string& s) { out.push_back(s); };
        DataStore& s = data(f);
        int loads = 0;
        dispatcher(f).subscribe(Value("data_event"), handler([&](const TableRef& r) {
            loads += r->get("phase") == Value("load");
        }));
        const fs::path path = e.dirs().documents / DataStore::kFileName;
        putFile(path, bytes);
        s.persist(gameDefaults());
        e.app().raise(engine::AppEventType::Started);

        SCOPED_TRACE(bytes);
        // The load event is sent even though the file was of no use, so listeners that wait for it
        // still go on.
        EXPECT_EQ(loads, 1);
        // Two of the texts contain a value for coins, 12 and 7. Neither may get through: a file is
        // taken whole or not at all.
        EXPECT_EQ(s.get(Value("coins")), Value(0));
        const auto aside = setAsideFilesIn(e.dirs().documents);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(fileText(e.dirs().documents / aside[0]), bytes);  // kept byte for byte
        EXPECT_EQ(Json::parse(fileText(path))["coins"], 0);        // the defaults are the new file
        bool logged = false, inEngineLog = false;
        for (const auto& line : out) logged = logged || line.find(aside[0]) != std::string::npos;
        for (const auto& line : e.log().lines()) inEngineLog = inEngineLog || line.find(aside[0]) != std::string::npos;
        EXPECT_TRUE(logged);
        EXPECT_TRUE(inEngineLog);
        // and told to the player on screen
        ASSERT_NE(e.notices().current(), nullptr);
        EXPECT_EQ(*e.notices().current(), "Your saved game could not be read; it was kept as " + aside[0] +
                                              " and a new game was started");
    }
}

TEST_F(DataTest, AnUnreadableFileIsSetAsideToo) {
    // A folder in the place of the file makes reading fail, where the test before had readable but
    // bad contents.
    fs::create_directory(file());  // something that cannot be read as a file
    putFile(file() / "inside", "kept");
    start();
    EXPECT_EQ(seen.back(), "load orbo_persistent");
    const auto aside = setAsideFilesIn(engine.dirs().documents);
    ASSERT_EQ(aside.size(), 1u);
    // The folder was moved with what it held, which frees the name for a new regular file.
    EXPECT_EQ(fileText(engine.dirs().documents / aside[0] / "inside"), "kept");
    EXPECT_TRUE(fs::is_regular_file(file()));
    EXPECT_TRUE(logged("cannot load"));
}

TEST_F(DataTest, WithoutAWritableFolderTheGameStillGetsItsValuesAndItsLoad) {
    const fs::path docs = engine.dirs().documents;
    fs::remove_all(docs);
    // An ordinary file now stands where the documents folder was, so no path below it can be
    // created.
    putFile(docs, "not a folder");  // every save in it fails
    start();
    // No save event comes first, since the save failed. The sets begin with userId, the order of
    // the defaults, and not with bestRound as they do when a file is read.
    EXPECT_EQ(seen.front(), "set userId=");
    EXPECT_EQ(seen.back(), "load orbo_persistent");
    EXPECT_EQ(store->get(Value("coins")), Value(0));
    EXPECT_FALSE(store->save());
    EXPECT_EQ(fileText(docs), "not a folder");
}

TEST_F(DataTest, AFailedWriteLeavesThePreviousFileAndSendsNothing) {
    start();
    store->set(Value("coins"), Value(1200));
    ASSERT_TRUE(store->save());
    const std::string before = fileText(file());
    // Makes the data long enough to reach a third chunk; a smaller save would be finished before
    // the hook throws.
    addHistory(20000);
    store->set(Value("coins"), Value(1300));
    size_t chunks = 0;
    // Called as the temporary file is being written. Throwing here stands for a full disk, and
    // save turns it into a false result and a log line. The real file is untouched, because it is
    // replaced just after a complete write.
    store->afterWriteChunk = [&](size_t) {
        if (++chunks == 3) throw std::runtime_error("no space left on device");
    };
    seen.clear();
    EXPECT_FALSE(store->save());
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(fileText(file()), before);
    EXPECT_TRUE(logged("no space left on device"));
}

TEST_F(DataTest, AWriterKilledMidSaveLeavesThePreviousFileIntact) {
    start();
    store->set(Value("coins"), Value(1200));
    ASSERT_TRUE(store->save());
    const std::string before = fileText(file());

    addHistory(50000);
    store->set(Value("coins"), Value(99999));

    // The child gets a copy of the store with its unsaved changes and does the writing, so it can
    // be killed without ending the test.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The writer stops itself in the middle of the temporary file and is killed there.
        store->afterWriteChunk = [](size_t written) {
            // The stop takes effect inside the hook, after the third chunk, so the parent finds
            // the write at a known point and need not guess by timing.
            if (written >= 3 * engine::kAtomicChunkBytes) raise(SIGSTOP);
        };
        store->save();
        // Leaves without running destructors or exit handlers, which the child shares with the
        // test program.
        _exit(3);  // only reached if the kill did not happen
    }
    int status = 0;
    // WUNTRACED makes waitpid return for a stopped child as well. Without it the call would wait
    // for an end that does not come.
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status)) << "the writer was not stopped mid-save";
    // The size has to be exactly three chunks, which also shows that a chunk is in the file by the
    // time the hook is called.
    bool partial = false;
    for (const auto& e : fs::directory_iterator(engine.dirs().documents))
        if (e.path().filename().string().rfind("orbo_persistent.tmp-", 0) == 0)
            partial = fs::file_size(e.path()) == 3 * engine::kAtomicChunkBytes;
    EXPECT_TRUE(partial) << "no partly written temporary file";
    kill(child, SIGKILL);
    // Waits until the child is really gone before the folder is looked at again.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(fileText(file()), before);
    // The next start loads the previous save and clears the writer's leftovers.
    engine::EngineConfig sameFolders;
    // Points a second engine at the same documents folder, as the next run of the game would be.
    sameFolders.dirs = engine.dirs();
    engine::Engine next(sameFolders);
    Framework fw2(next);
    data(fw2).persist(gameDefaults());
    next.app().raise(engine::AppEventType::Started);
    EXPECT_EQ(data(fw2).get(Value("coins")), Value(1200));
    for (const auto& e : fs::directory_iterator(engine.dirs().documents))
        EXPECT_EQ(e.path().filename().string().rfind("orbo_persistent.tmp-", 0), std::string::npos) << e.path();
}

TEST_F(DataTest, AValueTheFileCannotHoldIsNamedAndTheOldFileStays) {
    start();
    const std::string before = fileText(file());
    // An operation can be held and read like other values; the trouble starts when it has to be
    // written as JSON.
    store->set(Value("store.hook"), op([](Args) { return Value(); }));
    try {
        // Raises an error where a failed write returns false, since this is a mistake in the data
        // and trying again would not help. The message gives the path to the entry.
        store->save();
        FAIL() << "saved an operation";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Cannot save: the saved value.store.hook is a function, which has no JSON form");
    }
    EXPECT_EQ(fileText(file()), before);
    // The life cycle does not stop over it: the failure is logged.
    EXPECT_NO_THROW(engine.app().raise(engine::AppEventType::Suspended));
    EXPECT_TRUE(logged("store.hook"));
    EXPECT_EQ(fileText(file()), before);
}

TEST_F(DataTest, AValueNestedTooDeepIsRefusedAndTheOldFileStays) {
    start();
    const std::string before = fileText(file());
    std::string key = "store";
    // Adds 300 parts below store. The missing tables are created on the way, which takes the
    // nesting well past the limit of 256.
    for (int i = 0; i < 300; ++i) key += ".k";
    store->set(Value(key), true);
    try {
        store->save();
        FAIL() << "saved a value 300 tables deep";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("is nested deeper than 256 levels"), std::string::npos) << e.what();
    }
    EXPECT_EQ(fileText(file()), before);
}

TEST_F(DataTest, OperationsOfTheModuleCheckTheirArguments) {
    const Value api = fw.require("com.orbo.data");
    // Gives the result as text, or the message if the call raised, so both kinds of outcome
    // compare alike.
    auto call = [&](const char* name, std::initializer_list<Value> args) {
        try {
            return api[Value(name)].asFunction()->call(args).toText();
        } catch (const Error& e) {
            return std::string(e.what());
        }
    };
    EXPECT_EQ(call("persist", {Value(3)}), "persist needs a table of default values, got number");
    // The first argument is the table to save and may be nil; the second is the file name, which
    // is checked.
    EXPECT_EQ(call("save", {Value(), Value(5)}), "data: the file name must be a text, got number");
    EXPECT_EQ(call("persist", {Value(gameDefaults())}), "nil");
    EXPECT_EQ(call("set", {Value("coins"), Value(3)}), "nil");
    EXPECT_EQ(call("set", {Value("coins")}), "true");
    EXPECT_EQ(call("get", {Value("coins")}), "3");
}

TEST(DataLifetime, AFrameworkGoneBeforeItsEngineLeavesNoListenerBehind) {
    engine::Engine engine;
    {
        Framework fw(engine);
        data(fw).persist(gameDefaults());
    }
    // The framework and its store are already destroyed here. A listener left on the engine would
    // be called on a dead store, or would write the file whose absence is checked next.
    engine.app().raise(engine::AppEventType::Suspended);
    EXPECT_FALSE(fs::exists(engine.dirs().documents / DataStore::kFileName));
}

TEST_F(DataTest, AFileThatCanBeNeitherReadNorMovedAsideIsNeverWrittenOver) {
    // Its name leaves no room for the ".unreadable-1" suffix, so it cannot be moved aside.
    const std::string name(250, 'n');
    // The suffix adds 13 characters to the 250, and 263 is more than the 255 that common Linux
    // file systems allow for a name.
    const fs::path path = engine.dirs().documents / name;
    putFile(path, "{\"coins\": 12");
    store->persist(gameDefaults());
    seen.clear();
    const TableRef got = store->load(name);
    EXPECT_EQ(got->get("coins"), Value(0));  // the store went on with what it held
    EXPECT_EQ(seen.back(), "load " + name);
    EXPECT_TRUE(logged("carrying on without it and leaving it untouched"));
    seen.clear();
    // Passing no table saves the persisted values. The store refuses this name because it could
    // not read the file or keep a copy, and a save would destroy the sole one.
    EXPECT_FALSE(store->save(nullptr, name));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(fileText(path), "{\"coins\": 12");
    // Other files are saved as usual.
    EXPECT_TRUE(store->save());
}

// One-part keys that read as numbers, a text "3" and a number 7: each is read back under the key
// it was set with, declared ones go into the file, and a reload brings back what was saved.
TEST_F(DataTest, OnePartNumericKeysAreReadBackAndPersistAcrossAReload) {
    auto defaults = gameDefaults();
    defaults->set(Value("3"), Value("three"));
    // JSON has just texts as member names, so this key is written as "7" and has to become a
    // number again on loading.
    defaults->set(Value(7), Value(70));
    store->persist(defaults);
    engine.app().raise(engine::AppEventType::Started);  // the first start writes the defaults and loads them
    EXPECT_EQ(store->get(Value("3")), Value("three"));
    EXPECT_EQ(store->get(Value(7)), Value(70));

    store->set(Value("3"), Value("trois"));
    store->set(Value(7), Value(77));
    store->set(Value("12"), Value(true));  // not declared: kept, but not saved
    EXPECT_EQ(store->get(Value("3")), Value("trois"));
    EXPECT_EQ(store->get(Value(7)), Value(77));
    EXPECT_EQ(store->get(Value("12")), Value(true));
    ASSERT_TRUE(store->save());
    const Json saved = fileJson();
    // Asks with a null fallback, so a missing member fails the comparison and prints the whole
    // file.
    EXPECT_EQ(saved.value("3", Json()), Json("trois")) << saved.dump();
    EXPECT_EQ(saved.value("7", Json()), Json(77)) << saved.dump();
    EXPECT_FALSE(saved.contains("12")) << saved.dump();

    // Different values in memory, so that the reload has something to undo; if 77 came back under
    // a text key instead, the number key would still give 0.
    store->set(Value("3"), Value("changed, not saved"));
    store->set(Value(7), Value(0));
    store->load();
    EXPECT_EQ(store->get(Value("3")), Value("trois"));
    EXPECT_EQ(store->get(Value(7)), Value(77));
    EXPECT_EQ(store->get(Value("coins")), Value(0));
}
