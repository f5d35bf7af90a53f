// The options overlay (vOptions with cOptions) on the real framework, data store and audio: its
// controls and their touch areas, the music and sound-effect switches, the reset with its native
// confirmation, closing, and that no touch reaches the title screen beneath it.
#include "engine/app/Engine.h"
#include "engine/system/Alerts.h"
#include "engine/system/ModalPanels.h"
#include "game/menus/TitleScreenFixture.h"

using namespace gametest;

namespace {

struct Options : TitleScreen {
    explicit Options(engine::EngineConfig config = device()) : TitleScreen({"nav"}, std::move(config)) {
        record("NAVIGATION");
        record("DATA");
    }
    // Opens the overlay as the options button does; returns its group.
    ObjectRef open() {
        auto [root, collection] = render(Value(Table::list({"scene.scene.vOptions"})));
        overlayRoot = root;
        group = engine::toObject(collection->at(1));
        if (!group) group = engine::toObject(collection->get(1));
        return group;
    }
    ObjectRef control(const char* name) { return child(group, name); }
    ObjectRef title() { return std::dynamic_pointer_cast<engine::Group>(group)->children()[2]; }
    std::string label(const char* row) { return control(row)->get("textField").asObject()->get("text").toText(); }
    void tapControl(const char* name) { tapOn(control(name)); }
    const engine::PanelSpec* alert() { return engine.panels().current(); }

    ObjectRef overlayRoot, group;
};

}  // namespace

TEST(OptionsOverlay, ControlsAreNamedChildrenWithTouchAreasAroundTheirTexts) {
    Options o;
    const ObjectRef g = o.open();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->get("z"), Value(5));
    EXPECT_NEAR(g->x(), o.fw.global("centerX").asNumber(), 1e-9);
    EXPECT_NEAR(g->y(), o.fw.global("centerY").asNumber(), 1e-9);
    auto& kids = std::dynamic_pointer_cast<engine::Group>(g)->children();
    ASSERT_EQ(kids.size(), 6u);
    // The backdrop covers the screen at 220/255; then close, title, music, sfx, reset.
    EXPECT_TRUE(kids[0]->get("name").isNil());
    EXPECT_NEAR(kids[0]->contentWidth(), o.fw.global("screenWidth").asNumber(), 1e-9);
    EXPECT_NEAR(kids[0]->contentHeight(), o.fw.global("screenHeight").asNumber(), 1e-9);
    EXPECT_NEAR(kids[0]->alpha(), 220.0 / 255.0, 1e-9);
    const char* names[] = {"close", "title", "music", "sfx", "reset"};
    for (size_t i = 1; i < kids.size(); ++i) {
        if (i == 2) continue;
        EXPECT_EQ(kids[i]->get("name"), Value(names[i - 1]));
    }
    for (const char* field : {"music", "sfx", "reset", "close"})
        EXPECT_EQ(engine::toObject(g->get(field)), o.control(field)) << field;
    EXPECT_EQ(o.label("music"), "music on");
    EXPECT_EQ(o.label("sfx"), "sfx on");
    // The close area is 60 x 60 in the top right corner.
    const engine::Bounds close = o.control("close")->contentBounds();
    EXPECT_NEAR(close.width(), 60, 1e-9);
    EXPECT_NEAR(close.xMax, o.fw.global("screenRight").asNumber() + 10, 1e-9);
    EXPECT_NEAR(close.yMin, o.fw.global("screenTop").asNumber() - 10, 1e-9);
    // A switch's area is 2.2 (music) or 2.5 (sfx) times its text's width and 5 times its height;
    // the areas of neighbouring controls do not overlap.
    const std::pair<const char*, double> rows[] = {{"music", 2.2}, {"sfx", 2.5}};
    for (const auto& [row, factor] : rows) {
        const ObjectRef text = engine::toObject(o.control(row)->get("textField"));
        const engine::Bounds t = text->contentBounds(), r = o.control(row)->contentBounds();
        EXPECT_NEAR(r.height(), 5 * t.height(), 1e-6) << row;
        EXPECT_NEAR(r.xMax - r.xMin, std::max(factor * t.width(), r.width()), 1e-6) << row;
    }
    EXPECT_LT(o.control("music")->contentBounds().yMax, o.control("sfx")->contentBounds().yMin);
    EXPECT_LT(o.control("sfx")->contentBounds().yMax, o.control("reset")->contentBounds().yMin);
}

TEST(OptionsOverlay, SwitchesStartFromTheStoredSettings) {
    Options o;
    o.data().set("music", false);
    o.data().set("sfx", false);
    o.open();
    EXPECT_EQ(o.label("music"), "music off");
    EXPECT_EQ(o.label("sfx"), "sfx off");
    EXPECT_EQ(o.control("music")->alpha(), 0.5);
    EXPECT_EQ(o.control("sfx")->alpha(), 0.5);
    EXPECT_EQ(o.control("reset")->alpha(), 1);
}

TEST(OptionsOverlay, TheSoundSwitchSoundsOnceWhenSwitchedOffAndIsSilentUntilOn) {
    Options o;
    o.open();
    o.tapControl("sfx");
    EXPECT_EQ(o.stored("sfx"), Value(false));
    EXPECT_EQ(o.label("sfx"), "sfx off");
    EXPECT_EQ(o.control("sfx")->alpha(), 0.5);
    EXPECT_EQ(o.playing("sfx/select.wav"), 1);  // the select sound came before the switch
    o.runFor(1500);
    o.tapControl("sfx");
    EXPECT_EQ(o.playing("sfx/select.wav"), 0);  // still off when the select sound was asked for
    EXPECT_EQ(o.stored("sfx"), Value(true));
    EXPECT_EQ(o.label("sfx"), "sfx on");
    EXPECT_EQ(o.control("sfx")->alpha(), 1);
    o.tapOn(o.title());  // a child without a name does nothing at all
    EXPECT_EQ(o.playing("sfx/select.wav"), 0);
    EXPECT_EQ(o.stored("sfx"), Value(true));
}

TEST(OptionsOverlay, MusicOffFadesTheTrackAndMusicOnRestartsTheTitleTune) {
    Options o;
    const Value audio = o.fw.global("audio");
    orbo::callField(audio, "crossfadeBackground", {"music/menu_beach.mp3"});
    o.runFor(600);
    const int first = static_cast<int>(orbo::getField(audio, "currentBackgroundChannel").asNumber());
    ASSERT_TRUE(o.engine.audio().isPlaying(first));
    o.open();
    o.tapControl("music");
    EXPECT_EQ(o.stored("music"), Value(false));
    EXPECT_EQ(o.label("music"), "music off");
    EXPECT_EQ(o.control("music")->alpha(), 0.5);
    o.runFor(150);
    EXPECT_TRUE(o.engine.audio().isPlaying(first));  // fading out over 300 ms
    o.runFor(250);
    EXPECT_FALSE(o.engine.audio().isActive(first));

    o.tapControl("music");
    EXPECT_EQ(o.stored("music"), Value(true));
    EXPECT_EQ(o.label("music"), "music on");
    EXPECT_EQ(o.control("music")->alpha(), 1);
    const int second = static_cast<int>(orbo::getField(audio, "currentBackgroundChannel").asNumber());
    EXPECT_NE(second, first);  // the same tune starts afresh on the other channel
    ASSERT_TRUE(o.engine.audio().isPlaying(second));
    EXPECT_TRUE(o.engine.audio().soundOn(second)->path().ends_with("music/menu_beach.mp3"));
    EXPECT_LT(o.engine.audio().positionMs(second), 100);
    EXPECT_EQ(o.stored("musicPath"), Value("music/menu_beach.mp3"));
}

TEST(OptionsOverlay, ResetAsksFirstAndKeepsTheSwitches) {
    // The buttons come in the platform's order: "No" first on iOS, "Yes" first elsewhere.
    const std::pair<const char*, std::vector<std::string>> platforms[] = {{"phone", {"No", "Yes"}},
                                                                         {"android", {"Yes", "No"}}};
    for (const auto& [profile, buttons] : platforms) {
        Options o(device(profile));
        o.data().set("coins", 5000);
        o.data().set("bestRound", 300);
        o.data().set("totalCollectedCoins", 9000);
        o.data().set("store.nickel", true);
        o.data().set("sfx", false);
        o.data().set("music", false);
        o.open();
        o.tapControl("reset");
        ASSERT_TRUE(o.alert()) << profile;
        EXPECT_EQ(o.alert()->title, "Reset Game");
        EXPECT_EQ(o.alert()->message, "Are you sure you want to reset your game data?");
        EXPECT_EQ(o.alert()->buttons, buttons) << profile;
        o.engine.alerts().answer("No");
        o.step();
        EXPECT_EQ(o.stored("coins"), Value(5000)) << profile;
        EXPECT_EQ(o.stored("store.nickel"), Value(true));

        o.events.clear();
        o.tapControl("reset");
        o.engine.alerts().answer("Yes");
        o.step();
        for (const char* key : {"coins", "bestRound", "totalCollectedCoins"}) EXPECT_EQ(o.stored(key), Value(0)) << key;
        EXPECT_EQ(o.stored("store.nickel"), Value(false));
        EXPECT_EQ(o.stored("store.gold"), Value(true));
        EXPECT_EQ(o.stored("sfx"), Value(false)) << profile;
        EXPECT_EQ(o.stored("music"), Value(false)) << profile;
        EXPECT_NE(std::find(o.events.begin(), o.events.end(), "reset"), o.events.end());
        EXPECT_TRUE(o.group->isLive());  // the overlay stays open
        EXPECT_EQ(o.label("sfx"), "sfx off");
    }
}

TEST(OptionsOverlay, NoTouchReachesTheTitleScreenAndCloseRemovesTheOverlayAtOnce) {
    Options o;
    ASSERT_TRUE(o.object("nav"));
    o.open();
    ASSERT_TRUE(o.object("nav"));
    const ObjectRef play = TitleScreen::child(o.object("nav"), "play");
    ASSERT_TRUE(play);
    o.tapOn(play);
    o.tapOn(TitleScreen::child(o.object("nav"), "store"));
    EXPECT_TRUE(std::none_of(o.events.begin(), o.events.end(), [](const std::string& e) { return e == "play" || e == "store"; }));
    // A finger that goes down on close and comes up elsewhere does not close.
    const engine::Point close = TitleScreen::centre(o.control("close"));
    o.touch(engine::TouchPhase::Began, close.x, close.y);
    o.touch(engine::TouchPhase::Ended, close.x - 100, close.y + 100);
    EXPECT_TRUE(o.group->isLive());
    o.tapControl("close");
    EXPECT_FALSE(o.group->isLive());
    EXPECT_FALSE(o.overlayRoot->isLive());
    o.tapOn(play);
    EXPECT_EQ(o.events.back(), "play");
}

TEST(OptionsOverlay, Screenshot) {
    Options o;
    o.data().set("sfx", false);
    o.open();
    auto shot = o.shoot("options-overlay");
    ASSERT_TRUE(shot);
    // The title is drawn in green over the dark backdrop.
    const auto [green, seen] = o.pixelsIn(shot.get(), o.title(), [](const testsupport::Rgba& p) { return p.g > 120 && p.r < 100 && p.b < 100; });
    EXPECT_GT(green, 50);
    EXPECT_LT(green, seen);
}
