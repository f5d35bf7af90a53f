/*
 * Checks that a file is replaced as a whole or not at all, and that temporaries are cleared
 * without touching neighbours. The tests plant files, run a write or a clean-up, then compare
 * contents and often the folder's full listing, so a stray leftover fails as surely as a missing
 * file. Those exact listings need folders that start empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include <unistd.h>

#include "SystemTestFolders.h"
#include "engine/system/AtomicFile.h"

using namespace engine;
using namespace engine::test;
namespace fs = std::filesystem;

namespace {

// Sorted because directory iteration has no defined order, while the tests compare whole vectors.
std::vector<std::string> listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(AtomicFile, AFailureAfterAPartialWriteLeavesThePreviousFileWhole) {
    const fs::path folder = systemTestFolders().documents;
    const fs::path file = folder / "orbo_persistent";
    const std::string before = R"({"coins":1200})";
    putFile(file, before);
    std::vector<size_t> progress;
    // Called with the running total of bytes written. Throwing from it stands in for a full disk
    // halfway: the data spans six chunks, the last of 10 bytes, and the third call ends the write.
    auto failOnThird = [&](size_t written) {
        progress.push_back(written);
        EXPECT_EQ(fileText(file), before);  // the partial content is only in the temporary file
        if (progress.size() == 3) throw std::runtime_error("no space left on device");
    };
    try {
        writeFileAtomically(file, std::string(5 * kAtomicChunkBytes + 10, 'x'), failOnThird);
        FAIL() << "the write did not fail";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no space left on device"), std::string::npos) << e.what();
    }
    // Exactly three totals show that writing stopped at the exception, with no further chunk
    // attempted.
    EXPECT_EQ(progress, (std::vector<size_t>{kAtomicChunkBytes, 2 * kAtomicChunkBytes, 3 * kAtomicChunkBytes}));
    EXPECT_EQ(fileText(file), before);
    // The old file alone in the folder means the failed write removed its own temporary.
    EXPECT_EQ(listing(folder), std::vector<std::string>{"orbo_persistent"});

    progress.clear();
    // One byte over a chunk gives two calls, the second reporting the full total and not the size
    // of the last piece. It also shows that a write succeeds after the failed one.
    writeFileAtomically(file, std::string(kAtomicChunkBytes + 1, 'y'), [&](size_t w) { progress.push_back(w); });
    EXPECT_EQ(progress, (std::vector<size_t>{kAtomicChunkBytes, kAtomicChunkBytes + 1}));
    EXPECT_EQ(fileText(file).size(), kAtomicChunkBytes + 1);
}

TEST(AtomicFile, RemovesOnlyTheTemporariesOfItsOwnFile) {
    const fs::path folder = systemTestFolders().documents;
    putFile(folder / "orbo_persistent.tmp-123", "partial");
    putFile(folder / "orbo_persistent.tmp-9", "partial");
    putFile(folder / "orbo_persistent.tmp-", "not one of ours");
    putFile(folder / "other.tmp-1", "someone else's");
    putFile(folder / "orbo_persistent", "{}");
    // A temporary is the file's own name, then ".tmp-", then at least one more character. The bare
    // ".tmp-" has nothing after the dash and stays, as do the file itself and the other file's
    // temporary.
    removeStaleTemporaries(folder / "orbo_persistent");
    EXPECT_EQ(listing(folder), (std::vector<std::string>{"orbo_persistent", "orbo_persistent.tmp-", "other.tmp-1"}));
}

// Links planted under the names a writer could be expected to use for its temporary file are never
// followed: the write creates a name of its own, exclusively.
TEST(AtomicFile, AWriteNeverFollowsALinkPlantedBesideTheFile) {
    const fs::path folder = systemTestFolders().temporary;
    const fs::path victim = folder / "victim";
    putFile(victim, "precious");
    // A process id, a plain counter and an unfilled mkstemp-style pattern. Had the writer opened
    // one of these links, "picture" would have replaced the victim's text.
    for (const std::string& suffix : {std::to_string(::getpid()), std::string("1"), std::string("XXXXXX")})
        fs::create_symlink(victim, folder / ("highscore.png.tmp-" + suffix));
    writeFileAtomically(folder / "highscore.png", "picture");
    EXPECT_EQ(fileText(victim), "precious");
    EXPECT_EQ(fileText(folder / "highscore.png"), "picture");
    EXPECT_EQ(fs::status(folder / "highscore.png").permissions() & fs::perms::owner_read, fs::perms::owner_read);
}

// What writers killed mid-write left beside the reminders and a screenshot goes when they are next
// read or written; other files stay.
TEST(AtomicFile, TemporariesLeftByKilledWritersOfRemindersAndScreenshotsAreRemoved) {
    const Directories dirs = systemTestFolders();
    putFile(dirs.documents / "notifications.json.tmp-k1ll3d", "{\"nextId\":");
    putFile(dirs.documents / "notes.json.tmp-k1ll3d", "someone else's");
    { Engine e(configAt(dirs, 1'700'000'000)); }
    // Starting and ending an engine is enough to clear the reminders' leftover; no reminder has to
    // be scheduled.
    EXPECT_EQ(listing(dirs.documents), (std::vector<std::string>{"notes.json.tmp-k1ll3d"}));

    putFile(dirs.temporary / "shot.png.tmp-4bcdef", "half a picture");
    // Here the write itself clears the old temporary, with no engine involved.
    writeFileChecked(dirs.temporary / "shot.png", "picture");
    EXPECT_EQ(listing(dirs.temporary), (std::vector<std::string>{"shot.png"}));
}
