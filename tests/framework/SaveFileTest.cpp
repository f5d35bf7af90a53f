/*
 * Checks a save file that is replaced as a whole or not at all. A write goes chunk by chunk into a
 * temporary file in the same folder, which takes the place of the save file only when complete, so
 * a failure leaves the previous content. Other tests cover what a read reports for a missing or
 * unreadable file, moving a file aside under a new name, and clearing old temporaries. Folder
 * listings show that nothing extra is left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "com/orbo/SaveFile.h"
#include "engine/app/Directories.h"

using namespace orbo;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes unchanged. A missing file reads as an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary that closes at the end of the statement, so the bytes can be read back
// at once.
void spit(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Sorted because a directory iterator gives no particular order.
std::vector<std::string> folderListing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The test library builds a new fixture for each test, so the folder is requested anew each time.
// The path is declared second because it is built from the folder.
struct SaveFileTest : ::testing::Test {
    fs::path folder = engine::Directories::forTest().documents;
    fs::path path = folder / "orbo_persistent";
};

}  // namespace

TEST_F(SaveFileTest, WritesReadsAndReplacesWholeFiles) {
    SaveFile f(path);
    EXPECT_EQ(f.read().status, SaveFile::ReadResult::Status::Missing);
    std::string error;
    ASSERT_TRUE(f.write(R"({"coins":1})", error)) << error;
    ASSERT_TRUE(f.write(R"({"c":2})", error)) << error;
    const auto r = f.read();
    EXPECT_EQ(r.status, SaveFile::ReadResult::Status::Ok);
    EXPECT_EQ(r.bytes, R"({"c":2})");
    EXPECT_EQ(folderListing(folder), std::vector<std::string>{"orbo_persistent"});
}

TEST_F(SaveFileTest, AFailureAfterAPartialWriteLeavesThePreviousFileWhole) {
    SaveFile f(path);
    const std::string before = R"({"coins":1200})";
    spit(path, before);
    // Five chunks long, while the callback throws once two are written. It is therefore called
    // exactly twice, and the failure falls in the middle of the write.
    const std::string big(5 * SaveFile::kChunkBytes, 'x');
    size_t chunks = 0;
    // An exception from the callback must not leave write(); it comes back as false, with its text
    // in error.
    f.afterChunk = [&](size_t written) {
        ++chunks;
        // The temporary file holds the partial content at this point; the save file does not.
        EXPECT_EQ(slurp(path), before);
        if (written >= 2 * SaveFile::kChunkBytes) throw std::runtime_error("disk full");
    };
    std::string error;
    EXPECT_FALSE(f.write(big, error));
    EXPECT_EQ(chunks, 2u);
    EXPECT_NE(error.find("disk full"), std::string::npos) << error;
    EXPECT_EQ(slurp(path), before);
    EXPECT_EQ(folderListing(folder), std::vector<std::string>{"orbo_persistent"});
}

TEST_F(SaveFileTest, AFolderThatCannotBeWrittenFailsWithoutTouchingAnything) {
    // The parent folder does not exist, and write() reports that instead of creating it.
    SaveFile f(folder / "missing-folder" / "orbo_persistent");
    std::string error;
    EXPECT_FALSE(f.write("{}", error));
    EXPECT_NE(error.find("missing-folder"), std::string::npos) << error;
}

TEST_F(SaveFileTest, SomethingThatCannotBeReadIsReportedAsUnreadable) {
    fs::create_directory(path);  // a folder where the file should be
    const auto r = SaveFile(path).read();
    EXPECT_EQ(r.status, SaveFile::ReadResult::Status::Unreadable);
    EXPECT_NE(r.error.find(path.string()), std::string::npos) << r.error;
}

TEST_F(SaveFileTest, MovesAsideUnderAFreshNameEveryTime) {
    SaveFile f(path);
    std::string error;
    spit(path, "first");
    const fs::path a = f.moveAside(error);
    spit(path, "second");
    // The second move follows the first immediately, so the new name must differ even for files
    // moved in quick succession.
    const fs::path b = f.moveAside(error);
    ASSERT_FALSE(a.empty()) << error;
    ASSERT_FALSE(b.empty()) << error;
    EXPECT_NE(a, b);
    EXPECT_EQ(a.parent_path(), folder);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(a.filename().string().rfind("orbo_persistent.corrupt-", 0), 0u) << a;
    EXPECT_EQ(slurp(a), "first");
    EXPECT_EQ(slurp(b), "second");
    EXPECT_FALSE(fs::exists(path));
    // An empty path is the sign of failure.
    EXPECT_TRUE(f.moveAside(error).empty());  // nothing left to move
}

TEST_F(SaveFileTest, RemovesOnlyItsOwnStaleTemporaries) {
    // The part up to ".tmp-" decides whether a temporary belongs to this save file, whatever
    // numbers follow.
    spit(folder / "orbo_persistent.tmp-123-1", "partial");
    spit(folder / "orbo_persistent.tmp-9-4", "partial");
    spit(folder / "other.tmp-1-1", "someone else's");
    spit(path, "{}");
    SaveFile(path).removeStaleTemporaries();
    EXPECT_EQ(folderListing(folder), (std::vector<std::string>{"orbo_persistent", "other.tmp-1-1"}));
}
