/*
 * Checks how names are resolved against the game's folders and how files are read, written,
 * listed, removed and set aside. Each test gets its folders from systemTestFolders() and builds
 * its own Files over them, and relies on documents starting empty. Several results are checked on
 * the disk itself through fileText and std::filesystem, so a wrong path cannot hide behind a
 * matching read. The kind of error matters: a forbidden name or folder is std::invalid_argument, a
 * file that cannot be read is std::runtime_error.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/system/AtomicFile.h"
#include "engine/system/Files.h"
#include "SystemTestFolders.h"

using namespace engine;
using namespace engine::test;
namespace fs = std::filesystem;

TEST(Files, NamesResolveInsideTheirFolderOrAreRejected) {
    Directories d = systemTestFolders();
    Files files(d);
    struct Case {
        const char* name;
        const char* resolved;  // relative to documents; null: rejected
    } cases[] = {
        {"orbo_persistent", "orbo_persistent"},
        {"img/sprites.png", "img/sprites.png"},
        {"a/../b.txt", "b.txt"},
        {"./a//b", "a/b"},
        {"../escape", nullptr},
        {"a/../../escape", nullptr},
        {"/etc/passwd", nullptr},
        {"", nullptr},
        {".", nullptr},
        {"a/..", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.resolved) {
            // Dots are folded before the name is judged: "a/../b.txt" only steps back out of "a"
            // and gives documents/b.txt, while "a/../../escape" ends one level above documents and
            // is refused.
            EXPECT_EQ(files.path(c.name, BaseDir::Documents), d.documents / c.resolved);
        } else {
            try {
                files.path(c.name, BaseDir::Documents);
                ADD_FAILURE() << "accepted";
            } catch (const std::invalid_argument& e) {
                // The message must quote the name as it was given, so for the empty name it has to
                // contain two quotes side by side.
                EXPECT_NE(std::string(e.what()).find("\"" + std::string(c.name) + "\""), std::string::npos) << e.what();
            }
        }
    }
    // With no folder named, the path is taken in the resources.
    EXPECT_EQ(files.path("model/leaderboards.json"), d.resources / "model/leaderboards.json");
    EXPECT_EQ(files.path("highscore.png", BaseDir::Temporary), d.temporary / "highscore.png");
}

TEST(Files, WriteReadExistsAndRemove) {
    Directories d = systemTestFolders();
    Files files(d);
    EXPECT_FALSE(files.exists("save.json", BaseDir::Documents));
    // A missing file is an empty result from readIfExists but an error from read, whose message
    // gives both the reason and the name.
    EXPECT_FALSE(files.readIfExists("save.json", BaseDir::Documents).has_value());
    try {
        files.read("save.json", BaseDir::Documents);
        ADD_FAILURE() << "read of a missing file succeeded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("No such file"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("save.json"), std::string::npos) << e.what();
    }

    files.write("save.json", BaseDir::Documents, "{\"coins\":1}");
    // The length is given because the text holds a zero byte: 11 bytes of JSON, the zero and the
    // "x" make 13, and a plain C string would end at 11.
    files.write("save.json", BaseDir::Documents, std::string("{\"coins\":2}\0x", 13));  // replaced, bytes kept
    EXPECT_TRUE(files.exists("save.json", BaseDir::Documents));
    EXPECT_EQ(files.read("save.json", BaseDir::Documents), std::string("{\"coins\":2}\0x", 13));
    // Files::write makes the missing folders "deep" and "er" itself.
    files.write("deep/er/note.txt", BaseDir::Temporary, "hi");
    EXPECT_EQ(fileText(d.temporary / "deep/er/note.txt"), "hi");
    // Only the file itself is left behind: no temporary file of the write.
    size_t entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(d.documents)) ++entries;
    EXPECT_EQ(entries, 1u);

    EXPECT_TRUE(files.remove("save.json", BaseDir::Documents));
    // Removing what is already gone is an answer, not an error.
    EXPECT_FALSE(files.remove("save.json", BaseDir::Documents));
    // A folder is not a readable file.
    EXPECT_FALSE(files.exists("deep", BaseDir::Temporary));
    EXPECT_THROW(files.read("deep", BaseDir::Temporary), std::runtime_error);
}

// What someone may put in a data file's place: a pipe that never delivers (which a blocking open
// would wait on for ever), an endless device and a file too large to be a save. Each is an error
// naming the file, at once.
TEST(Files, OnlyRegularFilesOfABoundedSizeAreRead) {
    Directories d = systemTestFolders();
    Files files(d);
    ASSERT_EQ(::mkfifo((d.documents / "pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", d.documents / "zeros");
    {
        // The stream is a temporary, closed at the end of this statement, so the file has its one
        // byte before it is resized.
        std::ofstream(d.documents / "huge") << "{";
        fs::resize_file(d.documents / "huge", Files::kMaxReadBytes + 1);  // sparse: costs no disk
    }
    putFile(d.documents / "largest", "");
    // Exactly the limit must still be read; "huge" is one byte longer and is refused.
    fs::resize_file(d.documents / "largest", Files::kMaxReadBytes);
    for (const char* name : {"pipe", "zeros", "huge"}) {
        SCOPED_TRACE(name);
        try {
            // Even readIfExists throws here: its empty result is for a missing file, not for one
            // that is there and must not be read.
            files.readIfExists(name, BaseDir::Documents);
            ADD_FAILURE() << "read it";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find((d.documents / name).string()), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(files.read("largest", BaseDir::Documents).size(), Files::kMaxReadBytes);
}

TEST(Files, ResourcesAreReadOnly) {
    Directories d = systemTestFolders();
    putFile(d.resources / "sfx/coin.wav", "RIFF");
    Files files(d);
    EXPECT_EQ(files.read("sfx/coin.wav"), "RIFF");
    // The folder is what is refused, before the file that exists there can be changed.
    EXPECT_THROW(files.write("sfx/coin.wav", BaseDir::Resource, "x"), std::invalid_argument);
    EXPECT_THROW(files.remove("sfx/coin.wav", BaseDir::Resource), std::invalid_argument);
    EXPECT_EQ(fileText(d.resources / "sfx/coin.wav"), "RIFF");
}

TEST(Files, ListsWhatExistsAmongTheResources) {
    Directories d = systemTestFolders();
    for (const char* f : {"sfx/coin.wav", "img/b.png", "img/a.png", "img/sub/c.png", "model/leaderboards.json"})
        putFile(d.resources / f, "x");
    Files files(d);
    // The list is sorted whatever order the files were made in, and goes down into subfolders.
    EXPECT_EQ(files.listResources(), (std::vector<std::string>{"img/a.png", "img/b.png", "img/sub/c.png",
                                                              "model/leaderboards.json", "sfx/coin.wav"}));
    // Names stay relative to the resources, not to the folder asked for, so they can be passed
    // straight back to read.
    EXPECT_EQ(files.listResources("img"), (std::vector<std::string>{"img/a.png", "img/b.png", "img/sub/c.png"}));
    EXPECT_TRUE(files.listResources("music").empty());
    EXPECT_THROW(files.listResources(".."), std::invalid_argument);
}

TEST(AtomicFile, ReplacesWholeAndMovesUnreadableFilesAside) {
    Directories d = systemTestFolders();
    fs::path f = d.documents / "state.json";
    writeFileAtomically(f, "old");
    writeFileAtomically(f, "new content");
    EXPECT_EQ(fileText(f), "new content");

    fs::path first = moveFileAside(f);
    EXPECT_EQ(first, d.documents / "state.json.unreadable-1");
    EXPECT_FALSE(fs::exists(f));
    EXPECT_EQ(fileText(first), "new content");
    writeFileAtomically(f, "again");
    // "unreadable-1" is taken by the first file, so the next number is used.
    EXPECT_EQ(moveFileAside(f), d.documents / "state.json.unreadable-2");
    EXPECT_EQ(fileText(first), "new content");  // the earlier one is never overwritten

    // Unlike Files::write, this function does not make missing folders.
    EXPECT_THROW(writeFileAtomically(d.documents / "no/such/folder/x", "x"), std::runtime_error);
}
