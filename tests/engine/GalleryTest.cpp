// The art gallery shows every frame of the three sheets and every single image of the build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/demo/Gallery.h"
#include "engine/display/Display.h"
#include "engine/display/Group.h"
#include "engine/display/PixelSupport.h"
#include "engine/display/Text.h"
#include "engine/input/Input.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// The built game's art, as the program's settings name it.
const GallerySettings kArt{{"spritesGlobal", "spritesFont", "spritesEnding"},
                           "spritesFont",
                           {"heartWipe.png", "scroll.png", "grass.png", "miniScroll.png", "logo.png", "shareGraphic.png"}};
}  // namespace

TEST(Gallery, EveryFrameAndImageIsOnAPage) {
    Engine e;
    const fs::path img = e.dirs().resources / "img";
    std::set<std::string> shown;
    size_t clipFrames = 0;
    for (const auto& page : galleryPages(e, kArt))
        for (const auto& item : page.items) {
            shown.insert(item);
            if (auto open = item.find(" ("); open != std::string::npos) clipFrames += std::stoul(item.substr(open + 2));
        }
    size_t frames = 0;
    for (const char* sheet : {"spritesGlobal@2x", "spritesFont@2x", "spritesEnding@2x"}) {
        std::ifstream in(img / (std::string(sheet) + ".json"));
        auto j = nlohmann::json::parse(in);
        frames += j["frames"].size();
        for (const auto& f : j["frames"]) {
            std::string base = f["name"].get<std::string>();
            base = base.substr(0, base.rfind('.'));
            const bool inRun = std::isdigit(static_cast<unsigned char>(base.back()));
            EXPECT_TRUE(inRun || shown.count(base)) << base << " is on no page";
        }
    }
    size_t stills = 0;
    for (const auto& s : shown) stills += s.find(" (") == std::string::npos;
    EXPECT_GE(stills + clipFrames, frames);  // runs count all their frames
    for (const auto& f : fs::directory_iterator(img)) {
        const std::string n = f.path().filename().string();
        if (f.path().extension() == ".png" && n.find('@') == std::string::npos && n.rfind("sprites", 0) != 0) {
            EXPECT_TRUE(shown.count(n)) << n;
        }
    }
}

TEST(Gallery, BuildsAndTurnsPagesWithKeysAndTaps) {
    Engine e;
    buildGallery(e, kArt);
    e.runFrames(2);
    const size_t before = e.display().stage()->numChildren();
    e.input().key(true, "right");
    e.runFrames(2);
    e.input().touch(TouchPhase::Began, 40, 200);
    e.input().touch(TouchPhase::Ended, 40, 200);
    e.runFrames(2);
    EXPECT_EQ(e.display().stage()->numChildren(), before);  // one page at a time
    const fs::path shot = e.dirs().temporary / "gallery.png";
    ASSERT_TRUE(e.display().screenshot(shot)) << e.display().lastError();
    // Back on the first page: the sky around the cells, the cells lightened over it, the page's
    // title in dark ink and the frames in many colours, at the device's resolution (2 pixels a point).
    const auto png = testsupport::readPng(shot);
    ASSERT_TRUE(png);
    ASSERT_EQ(png->w, 640);
    ASSERT_EQ(png->h, 960);
    const testsupport::Rgba sky{153, 231, 232, 255};
    for (auto [x, y] : {std::pair{2, 2}, {637, 2}, {2, 957}, {320, 66}, {160, 230}})
        EXPECT_TRUE(testsupport::pixel(png.get(), x, y).near(sky)) << x << "," << y << " " << testsupport::pixel(png.get(), x, y);
    const testsupport::Rgba cell{189, 239, 240, 255};  // the sky under white at 35 %
    for (auto [x, y] : {std::pair{10, 80}, {10, 215}, {630, 880}})
        EXPECT_TRUE(testsupport::pixel(png.get(), x, y).near(cell, 3)) << x << "," << y << " " << testsupport::pixel(png.get(), x, y);
    int ink = 0;
    std::set<std::uint32_t> colours;
    for (int y = 0; y < png->h; ++y)
        for (int x = 0; x < png->w; ++x) {
            const auto p = testsupport::pixel(png.get(), x, y);
            colours.insert(static_cast<std::uint32_t>(p.r << 16 | p.g << 8 | p.b));
            if (y < 60) ink += p.near({25, 38, 76, 255}, 20);
        }
    EXPECT_GT(ink, 100) << "the page title";
    EXPECT_GT(colours.size(), 200u) << "the frames of the page";
}

// The first page's title as drawn: the page of the first sheet in the variant the gallery opened.
std::string firstTitleDrawn(Engine& e) {
    std::function<std::string(const GroupRef&)> find = [&](const GroupRef& g) -> std::string {
        for (const auto& c : g->children()) {
            if (auto t = std::dynamic_pointer_cast<Text>(c); t && t->text().rfind("spritesGlobal", 0) == 0) return t->text();
            if (c->isGroup())
                if (auto inner = find(std::static_pointer_cast<Group>(c)); !inner.empty()) return inner;
        }
        return {};
    };
    return find(e.display().stage());
}

// The gallery shows each sheet in the variant the game's atlas opens on that screen (the content
// scale's rule), also where the screen's density lies on a variant's edge (android-large: three
// pixels per point, the "@2x" sheets).
TEST(Gallery, ShowsEachSheetInTheVariantTheGameOpensOnTheScreen) {
    const std::pair<const char*, const char*> cases[] = {
        {"phone", "@2x"}, {"tablet", "@2x"}, {"android", "@1_5x"}, {"android-large", "@2x"}};
    for (const auto& [device, suffix] : cases) {
        EngineConfig config;
        config.device = *findDeviceProfile(device);
        Engine e(config);
        const std::string prefix = std::string("spritesGlobal") + suffix + " ";
        const auto pages = galleryPages(e, kArt);
        ASSERT_FALSE(pages.empty()) << device;
        EXPECT_EQ(pages.front().title.rfind(prefix, 0), 0u) << device << ": " << pages.front().title;
        buildGallery(e, kArt);
        e.runFrames(1);
        EXPECT_EQ(firstTitleDrawn(e).rfind(prefix, 0), 0u) << device << ": " << firstTitleDrawn(e);
    }
}
