// The art sources' readers reject malformed input with a message that names the file and line,
// and read well-formed grids into the pixels they describe.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "common/Palette.h"
#include "common/PixelFont.h"
#include "common/SpriteLibrary.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Gives each test its own folder with a small valid palette; tests add the sources they need
// through write() and collect error messages through failure().
class ArtSources : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("zarbix-art-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "sprites");
        // Eight hex digits carry an alpha value at the end, as in "half"; six digits leave it out.
        write("palette.txt", "# test colours\nk ink 2b1d38\nw white ffffff\nh half ff000080\n");
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a reader opens the file.
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }
    // The message of what `read` throws, or "" when it throws nothing.
    template <typename F>
    static std::string failure(F read) {
        // An exception not derived from std::exception passes through and fails the test. When
        // nothing is thrown, the empty result cannot contain the expected text, so the caller's
        // check fails as well.
        try {
            read();
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }

    fs::path dir_;
};

}  // namespace

TEST_F(ArtSources, GridSpritesPlacePartsAndSwapColours) {
    const Palette pal = Palette::load(dir_ / "palette.txt");
    write("sprites/a.txt",
          "part dot\nkw\nend\n"
          "sprite two 4 2\n  put dot 0 0\n  put dot 2 1 flip\n  swap w h\nend\n");
    const SpriteLibrary lib = SpriteLibrary::load(dir_ / "sprites", pal);
    const Image& img = lib.get("two");
    // Stops the test on a wrong size, since the pixel positions below only make sense in a 4 by 2
    // image.
    ASSERT_EQ(img.width(), 4);
    ASSERT_EQ(img.height(), 2);
    EXPECT_EQ(img.at(0, 0), pal["ink"]);
    EXPECT_EQ(img.at(1, 0), pal["half"]);  // white swapped for the half-transparent red
    EXPECT_EQ(img.at(2, 1), pal["half"]);  // mirrored: white first
    EXPECT_EQ(img.at(3, 1), pal["ink"]);
    // No part covers this pixel, so it stays fully transparent.
    EXPECT_EQ(img.at(2, 0).a, 0);
}

TEST_F(ArtSources, MalformedSourcesNameFileAndLine) {
    struct Case {
        const char* what;
        const char* file;
        const char* text;
        // Matching only a part keeps the temporary folder's path out of the expectation.
        const char* expect;  // part of the message
    };
    const Case cases[] = {
        {"unknown colour key", "sprites/bad.txt", "part p\nkz\nend\n", "bad.txt:2"},
        {"unknown part", "sprites/bad.txt", "sprite s 2 2\n  put nothing 0 0\nend\n", "bad.txt:2: no part or sprite named 'nothing'"},
        {"missing end", "sprites/bad.txt", "part p\nkk\n", "has no 'end'"},
        {"sprite without size", "sprites/bad.txt", "sprite s\nend\n", "bad.txt:1"},
        {"a sprite placing itself", "sprites/bad.txt", "sprite s 2 2\n  put s 0 0\nend\n", "places itself"},
        {"twice defined", "sprites/bad.txt", "part p\nk\nend\npart p\nk\nend\n", "bad.txt:4: 'p' is defined twice"},
    };
    const Palette pal = Palette::load(dir_ / "palette.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case overwrites the same bad.txt, so an earlier case's error cannot show up in
        // place of the one under test.
        write(c.file, c.text);
        const std::string msg = failure([&] { SpriteLibrary::load(dir_ / "sprites", pal); });
        EXPECT_NE(msg.find(c.expect), std::string::npos) << msg;
    }
    // Replaces the palette only after the sprite cases, which use the valid one loaded above.
    write("palette.txt", "k ink 2b1d38\nkk wrong 12\n");
    EXPECT_NE(failure([&] { Palette::load(dir_ / "palette.txt"); }).find("palette.txt:2"), std::string::npos);
    // The glyph has two rows, and the shortage is reported at its "end", the fourth line.
    write("font.txt", "glyph a a\n##\n##\nend\n");
    EXPECT_NE(failure([&] { PixelFont::load(dir_ / "font.txt"); }).find("font.txt:4: glyph 'a' needs 7 rows"),
              std::string::npos);
}

TEST_F(ArtSources, FontFramesKeepTheLineBoxAndDropsGrowIt) {
    write("font.txt",
          "glyph l l\n##\n##\n##\n##\n##\n##\n..\nend\n"
          "glyph dash - drop 1\n....\n....\n....\n####\n....\n....\n....\nend\n");
    const PixelFont font = PixelFont::load(dir_ / "font.txt");
    const Image l = font.frame(*font.find('l'));
    // A glyph of 2 columns and 7 rows gives a 4 by 14 frame, two pixels per cell each way.
    EXPECT_EQ(l.width(), 4);
    EXPECT_EQ(l.height(), 14);
    const Image dash = font.frame(*font.find('-'));
    EXPECT_EQ(dash.height(), 16);  // lowered one pixel by the layout: the box grows two
    // The bar is row 3 counted from 0, so it starts at y = 6 even with the drop; the frame gains
    // height without moving the drawing.
    EXPECT_EQ(dash.at(0, 6).a, 255);
    EXPECT_EQ(dash.at(0, 8).a, 0);
    // A space measures as an "l"; glyphs are one unit apart by default.
    TextStyle style;
    style.unit = 1;
    // Three widths of 2 and two gaps of 1 make 8.
    EXPECT_EQ(font.measure("l l", style), 2 + 1 + 2 + 1 + 2);
    // A character without a glyph has to raise an error instead of measuring as nothing.
    EXPECT_NE(failure([&] { font.measure("x", style); }).find("no glyph for 'x'"), std::string::npos);
}
