// The platform's dialogs in the real program, headless: the options' "Reset Game" alert and the
// game-over share pop-ups are drawn over the game in the device's look, take every key and touch
// before what lies under them, start on their harmless answer, and never outlive their screen.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/app/DeviceProfile.h"
#include "engine/display/PixelSupport.h"
#include "engine/system/PanelRenderer.h"
#include "game/ProgramRun.h"

namespace {

using testsupport::Rgba;

// An input script written as presses: a key goes down at a frame and up at the next.
struct Script {
    std::ostringstream text;
    Script& key(int frame, const std::string& name) {
        text << "at " << frame << " key down " << name << "\nat " << frame + 1 << " key up " << name << "\n";
        return *this;
    }
    Script& tap(int frame, double x, double y) {
        text << "at " << frame << " tap " << x << " " << y << "\n";
        return *this;
    }
    Script& shot(int frame, const std::filesystem::path& file) {
        text << "at " << frame << " screenshot " << file.string() << "\n";
        return *this;
    }
    std::string exitAt(int frame) {
        text << "at " << frame << " exit\n";
        return text.str();
    }
};

// From the title with keys only: the gear (the fourth Tab stop), then "reset game" (two rows
// below the first focus), so the alert opens at about frame 110 on every profile.
Script& openResetAlert(Script& s) {
    s.key(30, "tab").key(34, "tab").key(38, "tab").key(42, "tab").key(46, "return");
    return s.key(100, "down").key(104, "down").key(108, "return");
}

// The share of a screenshot's pixels in the colour of the device's dialog boxes: a drawn dialog
// covers a good part of the screen.
double dialogShare(const std::filesystem::path& file, const std::string& device) {
    auto png = testsupport::readPng(file);
    EXPECT_TRUE(png) << file;
    if (!png) return 0;
    const SDL_Color box = engine::panelLookFor(*engine::findDeviceProfile(device)).box;
    const Rgba want{box.r, box.g, box.b, 255};
    int n = 0;
    for (int y = 0; y < png->h; ++y)
        for (int x = 0; x < png->w; ++x) n += testsupport::pixel(png.get(), x, y).near(want, 0) ? 1 : 0;
    return static_cast<double>(n) / (png->w * png->h);
}

const nlohmann::json kRich = {{"coins", 1500000}, {"bestRound", 120}, {"totalCollectedCoins", 1500000}};

struct ResetRow {
    const char* device;
    const char* towardsYes;  // the arrow from the first focus ("No") to "Yes" in that platform's order
};

const ResetRow kProfiles[] = {{"phone", "right"},   {"tablet", "right"},        {"ipod", "right"},
                              {"android", "left"},  {"android-large", "left"}, {"kindle", "left"},
                              {"nook", "left"},     {"mac", "left"},            {"win", "left"}};

}  // namespace

// Enter, Space and Escape each answer a freshly opened, drawn reset alert with "No" on every
// profile; only "Yes", reached with an arrow and chosen on the drawn dialog, resets the save.
TEST(DialogsProgram, TheResetAlertIsDrawnAndOnlyItsChosenYesResetsTheSaveOnEveryProfile) {
    for (const ResetRow& row : kProfiles) {
        SCOPED_TRACE(row.device);
        const std::string args = std::string("--device ") + row.device;
        {
            gametest::ProgramRun run(std::string("reset-keys-") + row.device);
            run.startFrom(kRich);
            Script s;
            openResetAlert(s).shot(98, run.file("options.png")).shot(130, run.file("open.png")).key(140, "return").shot(160, run.file("answered.png"));
            s.key(170, "return").shot(190, run.file("again.png")).key(200, "space");
            s.key(230, "return").shot(250, run.file("third.png")).key(260, "escape").shot(280, run.file("closed.png"));
            ASSERT_EQ(run.run(s.exitAt(290), args), 0) << run.output;
            // Measured against the options without a dialog, as a game's art may share the colour.
            const double none = dialogShare(run.file("options.png"), row.device);
            for (const char* open : {"open.png", "again.png", "third.png"})
                EXPECT_GT(dialogShare(run.file(open), row.device), none + 0.08) << open;
            for (const char* closed : {"answered.png", "closed.png"})
                EXPECT_LT(dialogShare(run.file(closed), row.device), none + 0.01) << closed;
            const auto saved = run.saved();
            EXPECT_EQ(saved.value("coins", -1), 1500000);
            EXPECT_EQ(saved.value("bestRound", -1), 120);
        }
        gametest::ProgramRun run(std::string("reset-yes-") + row.device);
        run.startFrom(kRich);
        Script s;
        openResetAlert(s).key(140, row.towardsYes).key(150, "return");
        ASSERT_EQ(run.run(s.exitAt(200), args), 0) << run.output;
        EXPECT_EQ(run.saved().value("coins", -1), 0);
        EXPECT_EQ(run.saved().value("bestRound", -1), 0);
    }
}

// The alert belongs to the options: while it is up a tap on the options' close button is the
// alert's (and does nothing); once answered the options close, and the round that follows gets
// its keys: Enter plays and the save keeps its coins.
TEST(DialogsProgram, TheResetAlertNeverOutlivesTheOptionsNorAnswersTheNextScreensKeys) {
    gametest::ProgramRun run("reset-outlived");
    run.startFrom(kRich);
    Script s;
    openResetAlert(s).shot(98, run.file("options.png")).tap(130, 300, -6).shot(160, run.file("tapped.png"));
    s.key(170, "escape").tap(200, 300, -6).key(260, "return").key(300, "space").key(330, "space");
    ASSERT_EQ(run.run(s.exitAt(900), "--device android"), 0) << run.output;
    EXPECT_GT(dialogShare(run.file("tapped.png"), "android"), dialogShare(run.file("options.png"), "android") + 0.08);
    const auto saved = run.saved();
    EXPECT_GE(saved.value("coins", -1), 1500000);  // and what the round collected
    EXPECT_EQ(saved.value("deaths", 0), 1);        // Enter on the title played a round
}

// Taps on an open dialog never reach what lies under it: not on its box (over the sound effects
// switch), not beside it (over the music switch), not beside the Twitter pop-up (over the share
// overlay, which a tap there would close).
TEST(DialogsProgram, TapsOnAndBesideAnOpenDialogReachNothingUnderIt) {
    {
        gametest::ProgramRun run("taps-alert");
        run.startFrom(kRich);
        Script s;
        openResetAlert(s).shot(98, run.file("options.png")).tap(130, 170, 250).tap(140, 170, 163);
        s.shot(160, run.file("tapped.png")).key(170, "escape");
        ASSERT_EQ(run.run(s.exitAt(200)), 0) << run.output;
        EXPECT_GT(dialogShare(run.file("tapped.png"), "phone"), dialogShare(run.file("options.png"), "phone") + 0.08);
        const auto saved = run.saved();
        EXPECT_NE(saved.value("sfx", true), false);
        EXPECT_NE(saved.value("music", true), false);
        EXPECT_EQ(saved.value("coins", -1), 1500000);
    }
    gametest::ProgramRun run("taps-twitter");
    Script s;
    // The idle knight's round ends; the game-over screen's share overlay, its Twitter row.
    s.tap(40, 160, 144).shot(700, run.file("gameover.png")).tap(710, 236, 431).tap(760, 155, 180);
    s.tap(790, 160, 470).tap(800, 10, 10).shot(830, run.file("beside.png"));
    s.key(840, "escape").shot(870, run.file("cancelled.png"));
    ASSERT_EQ(run.run(s.exitAt(871)), 0) << run.output;
    const double none = dialogShare(run.file("gameover.png"), "phone");
    EXPECT_GT(dialogShare(run.file("beside.png"), "phone"), none + 0.08);
    // Escape cancelled the pop-up and left the share overlay (its dark layer) where it was.
    auto overlay = testsupport::readPng(run.file("cancelled.png"));
    ASSERT_TRUE(overlay);
    EXPECT_LT(testsupport::pixel(overlay.get(), 20, 940).g, 60);
    EXPECT_EQ(run.saved().value("coins", -1), 250);
}

// Enter alone on the game-over screen: down to SHARE, into the share overlay, onto a network,
// and once more on the pop-up, which is drawn with its focus on "cancel": nothing is posted, no
// coins and no achievement (the Twitter pop-up here; the Android share sheet straight from SHARE).
TEST(DialogsProgram, EnterOnTheGameOverScreenNeverPostsAShareUnseen) {
    struct Row {
        const char* device;
        std::vector<const char*> keys;  // from the game-over screen to the open pop-up
    };
    for (const Row& row : {Row{"phone", {"down", "right", "return", "up", "return"}},
                           Row{"android", {"down", "right", "return"}}}) {
        SCOPED_TRACE(row.device);
        gametest::ProgramRun run(std::string("enter-share-") + row.device);
        Script s;
        s.key(40, "return").shot(790, run.file("gameover.png"));
        int frame = 800;
        for (const char* k : row.keys) s.key(frame += 30, k);
        s.shot(frame + 40, run.file("popup.png")).key(frame + 50, "return").key(frame + 80, "return");
        ASSERT_EQ(run.run(s.exitAt(frame + 120), std::string("--device ") + row.device), 0) << run.output;
        EXPECT_GT(dialogShare(run.file("popup.png"), row.device), dialogShare(run.file("gameover.png"), row.device) + 0.05);
        EXPECT_EQ(run.saved().value("coins", -1), 250);
        std::stringstream log;
        log << std::ifstream(run.docs() / "network.log").rdbuf();
        EXPECT_EQ(log.str().find("Bragging Rights"), std::string::npos);
    }
}
