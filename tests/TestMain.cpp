// The main of every test program: the headless environment first (SDL's dummy video and audio
// drivers, the assets the build wrote), unless the caller set it otherwise, then GoogleTest.
// Each run gets a temporary folder of its own (TMPDIR, which the tests and the programs they start
// use); whatever a test leaves in it is a failure naming it, and the folder is removed at the end.
// Only the desktop programs' own temporary folders (kept across their runs by design) may stay
// until then: the game's "zarbix-UID" and "demo-UID" of the engine's in-process program runs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TestFolders.h"

namespace {

namespace fs = std::filesystem;

// The folders a test asked for go when it ends, so the check below sees only what leaked.
class RemoveTestFolders : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { testsupport::removeFoldersOfTheTest(); }
};

class OwnTemporaryFolder : public testing::Environment {
public:
    explicit OwnTemporaryFolder(fs::path folder) : folder_(std::move(folder)) {}
    void TearDown() override {
        testsupport::removeFoldersOfTheTest();
        std::error_code ec;
        std::string left;
        const std::string uid = std::to_string(::getuid());
        for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name != "zarbix-" + uid && name != "demo-" + uid) left += (left.empty() ? "" : ", ") + name;
        }
        if (!left.empty()) ADD_FAILURE() << "the test left behind in the temporary folder: " << left;
    }

private:
    fs::path folder_;
};

fs::path makeOwnTemporaryFolder() {
    const char* t = std::getenv("TMPDIR");
    std::string pattern = (fs::path(t && *t ? t : "/tmp") / "zarbix-tests-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    ::chmod(pattern.c_str(), 0755);  // programs a test runs as another user still reach their folders
    setenv("TMPDIR", pattern.c_str(), 1);
    return pattern;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ZARBIX_ASSETS", ZARBIX_TEST_ASSET_DIR, 0);
    testing::InitGoogleTest(&argc, argv);
    const fs::path own = makeOwnTemporaryFolder();
    if (!own.empty()) testing::AddGlobalTestEnvironment(new OwnTemporaryFolder(own));
    testing::UnitTest::GetInstance()->listeners().Append(new RemoveTestFolders);
    const int status = RUN_ALL_TESTS();
    std::error_code ec;
    if (!own.empty()) fs::remove_all(own, ec);
    return status;
}
