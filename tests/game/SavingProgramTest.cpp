// The real program when its saves go wrong: a save holding a number too large to keep, and a
// documents folder that refuses every write. The game plays on in both; what could not be saved
// is said once while playing and makes the exit status a failure naming the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/ProgramRun.h"

using gametest::ProgramRun;
namespace fs = std::filesystem;

namespace {

// Play: the idle knight is flattened; retry: flattened again; main menu.
const std::string kTwoRounds = "at 40 tap 160 144\nat 570 tap 160 288\nat 830 tap 40 77\nat 851 exit\n";

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(SavingProgram, ASaveHoldingANumberTooLargeToKeepStillPlaysAndSaves) {
    ProgramRun p("too-large");
    const std::string bytes = R"({"coins":"1e400","totalCollectedCoins":"1e400","bestRound":3})";
    std::ofstream(p.docs() / "orbo_persistent") << bytes;
    ASSERT_EQ(p.run(kTwoRounds), 0) << p.output;
    const auto save = p.saved();
    // Both rounds ended and were saved: retry and the main menu answered.
    EXPECT_EQ(save["deaths"], 2) << p.output;
    ASSERT_TRUE(save["totalCollectedCoins"].is_number()) << save.dump();
    EXPECT_TRUE(std::isfinite(save["totalCollectedCoins"].get<double>()));
    EXPECT_LT(save["totalCollectedCoins"].get<double>(), 1e6);
    EXPECT_EQ(save["bestRound"], 3);
    std::ifstream aside(p.docs() / "orbo_persistent.unreadable-1");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), bytes);
    EXPECT_NE(p.output.find("totalCollectedCoins"), std::string::npos) << p.output;
}

// As root, whom permission bits do not stop, the run is made as nobody over folders nobody owns.
TEST(SavingProgram, SavesThatCannotBeWrittenAreSaidOnceAndTheRunFailsNamingTheFile) {
    const bool root = ::geteuid() == 0;
    if (root && std::system("setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null") != 0)
        GTEST_SKIP() << "running as root, and setpriv cannot run the program as nobody here";
    ProgramRun p("unwritable");
    p.startFrom({{"coins", 5}});
    fs::create_directories(p.file("tmp"));
    p.launcher = "TMPDIR='" + p.file("tmp").string() + "' ";
    if (root) {
        p.launcher += "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        for (const fs::path& folder : {p.dir, p.docs(), p.file("tmp")}) ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    }
    fs::permissions(p.docs(), fs::perms::owner_read | fs::perms::owner_exec);  // nothing new can be made in it
    const int status = p.run(kTwoRounds);
    fs::permissions(p.docs(), fs::perms::owner_all);
    EXPECT_EQ(status, 1) << p.output;
    EXPECT_EQ(count(p.output, "progress cannot be saved: "), 1u) << p.output;
    EXPECT_NE(p.output.find((p.docs() / "orbo_persistent").string() + " was not saved: "), std::string::npos) << p.output;
    EXPECT_EQ(p.saved()["coins"], 5);  // the old save is whole
}
