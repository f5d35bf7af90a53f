// What the engine draws for the player over the game outside the dialogs, read from the real
// program's screenshots (phone: 2 device pixels per content unit, no bars): the notice of a file
// set aside, dismissed by Enter, Escape or a tap, and the achievement banner.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ProgramRun.h"
#include "engine/display/PixelSupport.h"

namespace {

// The share of the pixels of a content box (x, y, w, h) that are the notices' and banners' dark
// blue-grey box colour.
double darkBoxShare(const std::filesystem::path& png, double x, double y, double w, double h) {
    auto shot = testsupport::readPng(png);
    EXPECT_TRUE(shot) << png;
    if (!shot) return 0;
    int dark = 0, n = 0;
    for (int py = static_cast<int>(y * 2); py < static_cast<int>((y + h) * 2); ++py)
        for (int px = static_cast<int>(x * 2); px < static_cast<int>((x + w) * 2); ++px, ++n) {
            const auto p = testsupport::pixel(shot.get(), px, py);
            dark += p.r < 50 && p.g < 50 && p.b >= 35 && p.b < 70 && p.b > p.r + 10 ? 1 : 0;
        }
    return n ? static_cast<double>(dark) / n : 0;
}

// The share of the pixels of a content box that are the title's green play button.
double playGreenShare(const std::filesystem::path& png) {
    auto shot = testsupport::readPng(png);
    if (!shot) return 0;
    int green = 0, n = 0;
    for (int py = 250; py < 270; ++py)
        for (int px = 200; px < 440; ++px, ++n) {
            const auto p = testsupport::pixel(shot.get(), px, py);
            green += p.g > 150 && p.r < 160 && p.b < 120 ? 1 : 0;
        }
    return static_cast<double>(green) / n;
}

// Left of the notice's text and below its hint: only the box shows there.
constexpr double kNoticeX = 14, kNoticeY = 452, kNoticeW = 30, kNoticeH = 12;

}  // namespace

TEST(DrawnNotices, AFileSetAsideIsShownOnTheTitleUntilEnterEscapeOrATapDismissesIt) {
    struct Case {
        const char* dismissal;
        const char* script;
    };
    const Case cases[] = {
        {"enter", "at 30 key down enter\nat 31 key up enter\n"},
        {"escape", "at 30 key down escape\nat 31 key up escape\n"},
        {"a tap on the notice", "at 30 tap 160 420\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dismissal);
        gametest::ProgramRun run("drawn-notice");
        std::ofstream(run.docs() / "orbo_persistent") << "not a save";
        ASSERT_EQ(run.run(std::string("at 20 screenshot ") + run.file("before.png").string() + "\n" + c.script +
                          "at 60 screenshot " + run.file("after.png").string() + "\nat 61 exit\n"),
                  0)
            << run.output;
        EXPECT_GT(darkBoxShare(run.file("before.png"), kNoticeX, kNoticeY, kNoticeW, kNoticeH), 0.9);
        EXPECT_LT(darkBoxShare(run.file("after.png"), kNoticeX, kNoticeY, kNoticeW, kNoticeH), 0.1);
        // The key or tap that dismissed it went no further: the title is still there (Enter on
        // the title would have started the intro, which fades the menu out).
        EXPECT_GT(playGreenShare(run.file("after.png")), 0.5);
        EXPECT_TRUE(std::filesystem::exists(run.docs() / "orbo_persistent.unreadable-1"));
    }
}

TEST(DrawnNotices, AnAchievementUnlockedForTheFirstTimeShowsItsBannerAtTheTopForAboutThreeSeconds) {
    gametest::ProgramRun run("banner");
    std::filesystem::copy_file(std::filesystem::path(ZARBIX_SOURCE_DIR) / "tests/golden/rich.json",
                               run.docs() / "orbo_persistent");
    // The store from the title; the candy bought at 61 ("You Figured It Out").
    const auto shot = [&](int frame) {
        return "at " + std::to_string(frame) +  " screenshot " + run.file("f" + std::to_string(frame) + ".png").string() + "\n";
    };
    ASSERT_EQ(run.run("at 30 tap 160 216\nat 61 tap 160 335\n" + shot(55) + shot(100) + shot(220) + shot(260) +
                      "at 261 exit\n"),
              0)
        << run.output;
    // Left of the heading, inside the banner (content x 50..270, y 8..48 when fully in).
    const double x = 54, y = 12, w = 20, h = 10;
    EXPECT_LT(darkBoxShare(run.file("f55.png"), x, y, w, h), 0.1);   // before the purchase
    EXPECT_GT(darkBoxShare(run.file("f100.png"), x, y, w, h), 0.9);  // shown
    EXPECT_GT(darkBoxShare(run.file("f220.png"), x, y, w, h), 0.9);  // still, a little before 3 s
    EXPECT_LT(darkBoxShare(run.file("f260.png"), x, y, w, h), 0.1);  // gone after them
}
