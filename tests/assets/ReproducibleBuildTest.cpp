// The asset build gives the same bytes every time: a fresh run of assetgen writes exactly the
// files the build wrote, byte for byte: images, sheet data, sound effects, music and models. One
// run covers them all, since a run builds every asset.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <vector>

#include "assets/AssetFiles.h"

using namespace assettest;
namespace fs = std::filesystem;

namespace {

std::set<std::string> filesBelow(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().filename() != ".built") out.insert(fs::relative(e.path(), dir).string());
    return out;
}

std::string bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(ReproducibleBuild, ASecondRunWritesIdenticalFiles) {
    const fs::path out = fs::temp_directory_path() / ("zarbix-assets-" + std::to_string(::getpid()));
    fs::remove_all(out);
    std::ostringstream command;
    command << '"' << ZARBIX_ASSETGEN << "\" \"" << ZARBIX_SOURCE_DIR << "/assets\" \"" << out.string() << '"';
    const std::string cmd = command.str();
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const auto built = filesBelow(kAssets), again = filesBelow(out);
    EXPECT_EQ(built, again);
    std::vector<std::string> expected = {"img/spritesGlobal@2x.json", "model/leaderboards.json"};
    auto file = [](const char* folder, const char* name, const char* ext) { return (fs::path(folder) / name).string() + ext; };
    for (const char* e : kEffects) expected.push_back(file("sfx", e, ".wav"));
    for (const char* t : kTracks) expected.push_back(file("music", t, ".mp3"));
    for (const auto& f : expected) {
        EXPECT_TRUE(again.count(f)) << f << " is not built";
        EXPECT_FALSE(bytes(kAssets / f).empty()) << f << " is empty";
    }
    for (const auto& f : again)
        if (built.count(f)) {
            EXPECT_TRUE(bytes(kAssets / f) == bytes(out / f)) << f << " differs between two builds";
        }
    fs::remove_all(out);
}
