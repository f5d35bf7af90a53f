// The title screen's corner buttons (vGearButton with cGearButton, vScoresButton with
// cScoresButton) over the shared button controller, on the real framework, assets and the desktop
// game network: where they stand, what a click opens, that a press released outside opens
// nothing, that a round switches them off until the title screen, and the scores button's
// leaderboards or log-in notice, and in the simulator the desktop's own scores panel.
#include <algorithm>
#include <functional>
#include <fstream>

#include "engine/app/Engine.h"
#include "engine/display/Display.h"
#include "engine/input/MenuFocus.h"
#include "engine/system/NetworkLog.h"
#include "engine/system/GameNetwork.h"
#include "game/menus/TitleScreenFixture.h"

using namespace gametest;

namespace {

// An iPhone itself, not the simulator: the game network is Game Center, signed in or not.
engine::EngineConfig onDevice() {
    engine::EngineConfig c = device();
    c.device.environment = "device";
    return c;
}

struct Corners : TitleScreen {
    explicit Corners(engine::EngineConfig config = device()) : TitleScreen({"nav", "gear", "scores"}, std::move(config)) {
        record("NAVIGATION");
    }
    ObjectRef gear() { return object("gear"); }
    ObjectRef scores() { return object("scores"); }
    // The options overlay on screen, if any: the group of the last scene root with a "close" child.
    ObjectRef options() {
        const auto& top = engine.display().stage()->children();
        for (auto it = top.rbegin(); it != top.rend(); ++it)
            if (auto g = std::dynamic_pointer_cast<engine::Group>(*it))
                for (const auto& c : g->children())
                    if (child(c, "close")) return c;
        return nullptr;
    }
    ObjectRef topmost() { return engine.display().stage()->children().back(); }
    int networkRequests(const std::string& request) {
        std::ifstream in(engine.dirs().documents / engine::NetworkLog::kFile);
        int n = 0;
        for (std::string line; std::getline(in, line);) n += line.find("\"" + request + "\"") != std::string::npos;
        return n;
    }
};

}  // namespace

TEST(CornerButtons, GearLeftAndScoresRightAtNineTenthsOfTheBottom) {
    for (const char* profile : {"phone", "tablet", "android"}) {
        Corners c{device(profile)};
        ASSERT_TRUE(c.gear() && c.scores()) << profile;
        const double bottom = c.fw.global("screenBottom").asNumber();
        const engine::Bounds g = c.gear()->contentBounds(), s = c.scores()->contentBounds();
        EXPECT_NEAR(g.xMin, c.fw.global("screenLeft").asNumber() + 20, 1e-6) << profile;
        EXPECT_NEAR(s.xMax, c.fw.global("screenRight").asNumber() - 20, 1e-6) << profile;
        EXPECT_NEAR(TitleScreen::centre(c.gear()).y, 0.9 * bottom, 1e-6) << profile;
        EXPECT_NEAR(TitleScreen::centre(c.scores()).y, 0.9 * bottom, 1e-6) << profile;
        for (const ObjectRef& b : {c.gear(), c.scores()}) {
            EXPECT_NEAR(b->alpha(), 0.7, 1e-9) << profile;
            EXPECT_EQ(b->get("z"), Value(100));
            EXPECT_EQ(b->get("state"), Value("up"));  // the shared button controller is attached
            EXPECT_EQ(b->get("autoDim"), Value(true));
        }
        EXPECT_EQ(c.gear()->get("name"), Value("settings"));
        EXPECT_EQ(c.scores()->get("name"), Value("scores"));
    }
}

TEST(CornerButtons, AClickOnTheGearOpensTheOptionsWithTheSelectSound) {
    Corners c;
    const engine::Point p = TitleScreen::centre(c.gear());
    c.touch(engine::TouchPhase::Began, p.x, p.y);
    EXPECT_EQ(c.gear()->get("state"), Value("down"));
    EXPECT_EQ(static_cast<engine::Image&>(*c.gear()).fillColor().r, 0.5);  // dimmed while held
    EXPECT_FALSE(c.options());
    c.touch(engine::TouchPhase::Ended, p.x, p.y);
    EXPECT_EQ(static_cast<engine::Image&>(*c.gear()).fillColor().r, 1);
    const ObjectRef options = c.options();
    ASSERT_TRUE(options);
    EXPECT_EQ(c.playing("sfx/select.wav"), 1);
    // The overlay takes the touches now; closing it gives the gear back.
    c.tapOn(TitleScreen::child(options, "close"));
    EXPECT_FALSE(options->isLive());
    c.tapOn(c.gear());
    EXPECT_TRUE(c.options());
}

TEST(CornerButtons, APressReleasedOutsideOpensNothing) {
    Corners c;
    const engine::Point p = TitleScreen::centre(c.gear());
    c.touch(engine::TouchPhase::Began, p.x, p.y);
    c.touch(engine::TouchPhase::Moved, p.x + 100, p.y - 100);
    EXPECT_EQ(c.gear()->get("state"), Value("up"));
    c.touch(engine::TouchPhase::Ended, p.x + 100, p.y - 100);
    EXPECT_FALSE(c.options());
    EXPECT_EQ(c.playing("sfx/select.wav"), 0);
    const size_t before = c.stageChildren();
    const engine::Point s = TitleScreen::centre(c.scores());
    c.touch(engine::TouchPhase::Began, s.x, s.y);
    c.touch(engine::TouchPhase::Cancelled, s.x, s.y);
    EXPECT_EQ(c.stageChildren(), before);
}

TEST(CornerButtons, ARoundSwitchesBothOffUntilTheTitleScreen) {
    Corners c;
    c.send("NAVIGATION", "play");
    const size_t before = c.stageChildren();
    c.tapOn(c.gear());
    c.tapOn(c.scores());
    EXPECT_EQ(c.stageChildren(), before);
    EXPECT_EQ(c.gear()->get("state"), Value("up"));
    c.send("NAVIGATION", "title");
    c.send("NAVIGATION", "title");  // a second title keeps one press handler
    c.tapOn(c.gear());
    EXPECT_EQ(c.stageChildren(), before + 1);  // exactly one overlay
    EXPECT_TRUE(c.options());
}

TEST(CornerButtons, ScoresWithoutTheGameNetworkAsksToLogInUntilATap) {
    Corners c(onDevice());
    const size_t before = c.stageChildren();
    c.tapOn(c.scores());
    ASSERT_EQ(c.stageChildren(), before + 1);
    EXPECT_EQ(c.playing("sfx/select.wav"), 1);
    const auto layer = std::dynamic_pointer_cast<engine::Group>(c.topmost());
    ASSERT_TRUE(layer);
    ASSERT_EQ(layer->children().size(), 2u);
    const ObjectRef dim = layer->children()[0], notice = layer->children()[1];
    EXPECT_NEAR(dim->contentBounds().xMin, c.fw.global("screenLeft").asNumber(), 1e-6);
    EXPECT_NEAR(dim->contentBounds().yMin, c.fw.global("screenTop").asNumber(), 1e-6);
    EXPECT_NEAR(dim->contentWidth(), c.fw.global("screenWidth").asNumber(), 1e-6);
    EXPECT_NEAR(dim->contentHeight(), c.fw.global("screenHeight").asNumber(), 1e-6);
    EXPECT_EQ(static_cast<engine::Shape&>(*dim).fillColor().a, 0.85);
    EXPECT_EQ(notice->get("text"), Value("please log into game center"));
    EXPECT_NEAR(TitleScreen::centre(notice).x, c.fw.global("centerX").asNumber(), 1);
    EXPECT_NEAR(TitleScreen::centre(notice).y, c.fw.global("centerY").asNumber(), 20);
    EXPECT_EQ(c.networkRequests("showLeaderboards"), 0);
    c.runFor(1500);

    // A tap on the menu beneath only closes the notice.
    const ObjectRef play = TitleScreen::child(c.object("nav"), "play");
    c.touch(engine::TouchPhase::Began, TitleScreen::centre(play).x, TitleScreen::centre(play).y);
    EXPECT_TRUE(layer->isLive());
    c.touch(engine::TouchPhase::Ended, TitleScreen::centre(play).x, TitleScreen::centre(play).y);
    EXPECT_EQ(c.playing("sfx/select.wav"), 1);
    EXPECT_TRUE(c.events.empty());
    c.runFor(120);
    EXPECT_FALSE(layer->isLive());
    EXPECT_EQ(c.stageChildren(), before);
    c.tapOn(play);
    EXPECT_EQ(c.events, std::vector<std::string>{"play"});
}

TEST(CornerButtons, ScoresWithTheGameNetworkShowsTheLeaderboardsUnderTheDimLayer) {
    Corners c(onDevice());
    orbo::callField(c.fw.global("Leaderboard"), "init", {});
    c.step(2);
    ASSERT_TRUE(orbo::callField(c.fw.global("Leaderboard"), "isInitialized", {}).truthy());
    const size_t before = c.stageChildren();
    c.tapOn(c.scores());
    ASSERT_EQ(c.stageChildren(), before + 1);
    const ObjectRef layer = c.topmost();
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Group>(layer)->children().size(), 1u);  // no log-in notice
    EXPECT_EQ(c.networkRequests("showLeaderboards"), 1);
    // The desktop's leaderboards screen closes at once; the dim layer follows it.
    c.runFor(200);
    EXPECT_FALSE(layer->isLive());
    EXPECT_EQ(c.stageChildren(), before);
}

// Every bitmap text of a group and its children, in drawing order.
void textsIn(const ObjectRef& o, std::vector<std::string>& out) {
    const Value t = o->get("text");
    if (t.isString()) {
        out.push_back(t.asString());
        return;
    }
    if (auto g = std::dynamic_pointer_cast<engine::Group>(o))
        for (const auto& c : g->children()) textsIn(c, out);
}

TEST(CornerButtons, ScoresInTheSimulatorOpenThePanelOfThePlayersValuesUntilATapEscapeOrEast) {
    Corners c;  // the simulator: the desktop's own network, signed in from the start
    c.engine.menuFocus().setEnabled(true);
    c.step(2);
    const Value lb = c.fw.global("Leaderboard");
    ASSERT_TRUE(orbo::callField(lb, "isInitialized", {}).truthy());
    orbo::callField(lb, "score", {"Deaths", 3});
    orbo::callField(lb, "score", {"Deaths", 2});  // lower: the best stays
    orbo::callField(lb, "achieve", {"Sugar High"});
    const size_t before = c.stageChildren();

    const std::vector<std::function<void()>> closings = {
        [&] {
            c.touch(engine::TouchPhase::Began, 20, 450);
            c.touch(engine::TouchPhase::Ended, 20, 450);
        },
        [&] {
            c.engine.input().key(true, "escape");
            c.engine.input().key(false, "escape");
            c.step(3);
        },
        [&] { c.engine.menuFocus().act(engine::MenuAction::Back); c.step(3); },
    };
    for (size_t i = 0; i < closings.size(); ++i) {
        c.tapOn(c.scores());
        ASSERT_EQ(c.stageChildren(), before + 2) << i;  // the dim layer and the panel over it
        const ObjectRef panel = c.topmost();
        std::vector<std::string> texts;
        textsIn(panel, texts);
        auto after = [&](const std::string& name) {
            auto it = std::find(texts.begin(), texts.end(), name);
            return it == texts.end() || it + 1 == texts.end() ? std::string("(none)") : *(it + 1);
        };
        EXPECT_EQ(after("deaths"), "3") << i;
        EXPECT_EQ(after("coins"), "-") << i;
        // Kept under Game Center's identifier, as the simulated iPhone reports it.
        EXPECT_EQ(after("sugar high"),
                  c.engine.gameNetwork().scores().unlockedOn("com.zarbix.achievement.sugarhigh").value_or("?")) << i;
        EXPECT_EQ(after("living large"), "locked") << i;
        EXPECT_EQ(texts.size(), 4 + 2 * 3 + 2 * 5u) << i;  // headings, three boards, five achievements, the hint
        closings[i]();
        c.runFor(200);
        EXPECT_FALSE(panel->isLive()) << i;
        EXPECT_EQ(c.stageChildren(), before) << i;  // the dim layer went with it
    }
    EXPECT_EQ(c.networkRequests("showLeaderboards"), 3);
}

TEST(CornerButtons, ScreenshotOfTheTitleButtons) {
    Corners c;
    auto shot = c.shoot("title-buttons");
    ASSERT_TRUE(shot);
    // The locked ending button shows in greys: hardly a pixel inside it is strongly coloured.
    const auto [coloured, seen] = c.pixelsIn(shot.get(), TitleScreen::child(c.object("nav"), "ending"), [](const testsupport::Rgba& p) {
        return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 60;
    }, 2);
    EXPECT_GT(seen, 1000);
    EXPECT_LT(coloured, seen / 10);
    // The play button keeps its colours.
    const auto [green, total] = c.pixelsIn(shot.get(), TitleScreen::child(c.object("nav"), "play"),
                                           [](const testsupport::Rgba& p) { return p.g > p.r + 40 && p.g > p.b + 40; }, 2);
    EXPECT_GT(green, total / 3);
}
