// Where the window shows the frame, the default zoom, and where F12 puts its screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/backend/PicturesFolder.h"
#include "engine/backend/Presentation.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(Presentation, TheFrameKeepsItsAspectCentredWithBarsAndPixelPerfectSnapsToWholeMultiples) {
    struct Case {
        int outW, outH;
        bool pixelPerfect;
        PresentRect expected;
    };
    // A 640 x 960 phone frame.
    for (const Case& c : {
             Case{640, 960, false, {0, 0, 640, 960}},
             Case{1366, 768, false, {427, 0, 512, 768}},     // wide: bars left and right
             Case{640, 1500, false, {0, 270, 640, 960}},     // tall: bars above and below
             Case{1500, 2100, false, {50, 0, 1400, 2100}},   // 2.1875 times
             Case{1500, 2100, true, {110, 90, 1280, 1920}},  // snapped to 2 times
             Case{1366, 768, true, {427, 0, 512, 768}},      // below 1: nothing to snap to
         }) {
        EXPECT_EQ(presentationRect(c.outW, c.outH, 640, 960, c.pixelPerfect), c.expected) << c.outW << " x " << c.outH;
    }
    EXPECT_EQ(presentationRect(0, 0, 640, 960, false), PresentRect{});
}

TEST(Presentation, TheDefaultZoomIsTheLargestThatFitsTheUsableArea) {
    // 1366 x 768 less a 32 pixel title bar: the height decides.
    EXPECT_DOUBLE_EQ(fittingZoom(1366, 768, 640, 960, 32), 736.0 / 960);
    EXPECT_DOUBLE_EQ(fittingZoom(3840, 2160, 640, 960, 32), 2128.0 / 960);
    EXPECT_DOUBLE_EQ(fittingZoom(500, 2000, 640, 960, 32), 500.0 / 640);  // narrow: the width decides
    EXPECT_DOUBLE_EQ(fittingZoom(0, 0, 640, 960, 32), 1);                 // no display known
}

TEST(PicturesFolder, TheDesktopsPicturesFolderElsePicturesInHome) {
    const fs::path home = fs::temp_directory_path() / ("pictures-home-" + std::to_string(::getpid()));
    fs::create_directories(home / ".config");
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfig = oldConfig ? oldConfig : "";
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(picturesFolder(), home / "Pictures");  // no user-dirs.dirs
    std::ofstream(home / ".config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                        << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                        << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(picturesFolder(), home / "Bilder");
    std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"/srv/shots\"\n";
    EXPECT_EQ(picturesFolder(), fs::path("/srv/shots"));
    std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/\"\n";  // switched off
    EXPECT_EQ(picturesFolder(), home / "Pictures");
    fs::create_directories(home / "cfg");
    std::ofstream(home / "cfg" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
    setenv("XDG_CONFIG_HOME", (home / "cfg").c_str(), 1);
    EXPECT_EQ(picturesFolder(), home / "Fotos");

    setenv("HOME", oldHome.c_str(), 1);
    if (oldConfig) setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(home);
    // Named by the local date and time.
    const std::string name = screenshotFileName("demo", 0);
    EXPECT_TRUE(name.starts_with("demo-19")) << name;
    EXPECT_EQ(name.size(), std::string("demo-1970-01-01-00-00-00.png").size());
}
