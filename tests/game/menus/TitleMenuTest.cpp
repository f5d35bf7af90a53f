// The title menu (vNav with cNav) on the real framework and assets: where its buttons stand, what
// a release on each sends, how the finger's path highlights them, when the menu is switched off
// and on again, and the ending button's lock with its notice.
#include "engine/display/Display.h"
#include "game/menus/TitleScreenFixture.h"

using namespace gametest;

namespace {

struct Menu : TitleScreen {
    Menu() { record("NAVIGATION"); }
    ObjectRef nav() { return object("nav"); }
    ObjectRef button(const char* name) { return child(nav(), name); }
    void tapButton(const char* name) { tapOn(button(name)); }
    static double desaturation(const ObjectRef& o) { return static_cast<engine::Image&>(*o).desaturate(); }
    static engine::Color fill(const ObjectRef& o) { return static_cast<engine::Image&>(*o).fillColor(); }
    bool locked() {
        const ObjectRef e = button("ending");
        return desaturation(e) == 1 && e->alpha() == 0.75;
    }
    bool unlocked() {
        const ObjectRef e = button("ending");
        return desaturation(e) == 0 && e->alpha() == 1;
    }
    // Lets every sound of the last action end, so that the next one is heard on its own.
    void quiet() { runFor(1500); }
};

}  // namespace

TEST(TitleMenu, ThreeButtonsStackDownTheMiddleOnEveryScreen) {
    for (const char* profile : {"phone", "tablet", "android-large"}) {
        TitleScreen t({"nav"}, device(profile));
        const ObjectRef nav = t.object("nav");
        ASSERT_TRUE(nav) << profile;
        EXPECT_EQ(nav->get("z"), Value(5));
        const double top = t.fw.global("screenTop").asNumber(), h = t.fw.global("screenHeight").asNumber();
        const double cx = t.fw.global("centerX").asNumber();
        const std::pair<const char*, double> rows[] = {{"play", 0.30}, {"store", 0.45}, {"ending", 0.60}};
        for (const auto& [name, fraction] : rows) {
            const ObjectRef b = TitleScreen::child(nav, name);
            ASSERT_TRUE(b) << profile << " " << name;
            const engine::Bounds box = b->contentBounds();
            EXPECT_NEAR(box.width(), 171, 1e-6) << profile << " " << name;
            EXPECT_NEAR(box.height(), 55, 1e-6) << profile << " " << name;
            EXPECT_NEAR(TitleScreen::centre(b).x, cx, 1e-6) << profile << " " << name;
            EXPECT_NEAR(TitleScreen::centre(b).y, top + h * fraction, 1e-6) << profile << " " << name;
        }
        EXPECT_EQ(engine::toObject(nav->get("endingButton")), TitleScreen::child(nav, "ending")) << profile;
        // Controller by the view convention.
        EXPECT_TRUE(t.fw.loader().isLoaded("com.zarbix.scene.scene.cNav")) << profile;
    }
}

TEST(TitleMenu, AReleaseOnAButtonSendsItsNavigationEventWithTheSelectSound) {
    struct Case {
        const char* button;
        bool endingOwned;
        std::vector<std::string> sent;
    };
    const Case cases[] = {{"play", false, {"play"}},
                          {"store", false, {"store"}},
                          {"ending", true, {"ending"}},
                          {"ending", false, {}}};
    for (const Case& c : cases) {
        Menu m;
        m.data().set("store.beat_the_game", c.endingOwned);
        m.touch(engine::TouchPhase::Began, Menu::centre(m.button(c.button)).x, Menu::centre(m.button(c.button)).y);
        EXPECT_EQ(m.playing("sfx/select.wav"), 0) << c.button;  // a press alone is silent
        m.touch(engine::TouchPhase::Ended, Menu::centre(m.button(c.button)).x, Menu::centre(m.button(c.button)).y);
        EXPECT_EQ(m.playing("sfx/select.wav"), 1) << c.button;
        EXPECT_EQ(m.events, c.sent) << c.button << " owned " << c.endingOwned;
    }
}

TEST(TitleMenu, TheButtonUnderTheFingerIsHighlightedAndTheReleaseActsOnIt) {
    Menu m;
    const engine::Point play = Menu::centre(m.button("play")), store = Menu::centre(m.button("store"));
    m.touch(engine::TouchPhase::Began, play.x, play.y);
    EXPECT_EQ(Menu::fill(m.button("play")).r, 0.5);
    EXPECT_EQ(Menu::fill(m.button("store")).r, 1);
    m.touch(engine::TouchPhase::Moved, store.x, store.y);
    EXPECT_EQ(Menu::fill(m.button("play")).r, 1);
    EXPECT_EQ(Menu::fill(m.button("store")).g, 0.5);
    EXPECT_EQ(Menu::fill(m.button("ending")).b, 1);
    // The finger left the menu's bounds: the menu holds the focus and still hears it.
    m.touch(engine::TouchPhase::Moved, store.x, m.fw.global("screenBottom").asNumber() - 2);
    EXPECT_EQ(Menu::fill(m.button("store")).r, 1);
    m.touch(engine::TouchPhase::Moved, store.x, store.y);
    m.touch(engine::TouchPhase::Ended, store.x, store.y);
    EXPECT_EQ(m.events, std::vector<std::string>{"store"});
    for (const char* name : {"play", "store", "ending"}) EXPECT_EQ(Menu::fill(m.button(name)).r, 1) << name;
}

TEST(TitleMenu, AReleaseOutsideTheButtonsOnlySoundsAndTheMenuStaysOn) {
    Menu m;
    const ObjectRef play = m.button("play");
    const engine::Bounds b = play->contentBounds();
    // Down on play, up on its very edge and then between two buttons: strictly outside all three.
    m.touch(engine::TouchPhase::Began, Menu::centre(play).x, Menu::centre(play).y);
    m.touch(engine::TouchPhase::Ended, Menu::centre(play).x, b.yMax);
    EXPECT_EQ(m.playing("sfx/select.wav"), 1);
    EXPECT_TRUE(m.events.empty());
    m.quiet();
    m.touch(engine::TouchPhase::Began, Menu::centre(play).x, Menu::centre(play).y);
    m.touch(engine::TouchPhase::Moved, Menu::centre(play).x, (b.yMax + m.button("store")->contentBounds().yMin) / 2);
    m.touch(engine::TouchPhase::Ended, Menu::centre(play).x, (b.yMax + m.button("store")->contentBounds().yMin) / 2);
    EXPECT_TRUE(m.events.empty());
    m.tapButton("play");
    EXPECT_EQ(m.events, std::vector<std::string>{"play"});
}

TEST(TitleMenu, AHitSwitchesTheMenuOffUntilTheTitleOrTheStoreClosing) {
    Menu m;
    m.tapButton("store");
    m.tapButton("play");  // the store is open: the menu is off
    EXPECT_EQ(m.events, std::vector<std::string>{"store"});
    orbo::dispatcher(m.fw).send(Table::make({{"name", "closing_store_menu"}}));
    m.tapButton("play");
    EXPECT_EQ(m.events, (std::vector<std::string>{"store", "play"}));

    // After play the store's closing belongs to the game-over screen and leaves the menu off.
    orbo::dispatcher(m.fw).send(Table::make({{"name", "closing_store_menu"}}));
    m.tapButton("store");
    EXPECT_EQ(m.events.size(), 2u);
    m.send("NAVIGATION", "title");
    m.events.clear();
    m.tapButton("store");
    EXPECT_EQ(m.events, std::vector<std::string>{"store"});
}

TEST(TitleMenu, EnablingTwiceKeepsOneHandlerSoEveryTapActsOnce) {
    Menu m;
    // The store opened from the title sold the ending; the ending returned to the title screen.
    m.tapButton("store");
    orbo::dispatcher(m.fw).send(Table::make({{"name", "closing_store_menu"}}));
    m.send("NAVIGATION", "play_purchased_ending");
    m.send("NAVIGATION", "title");
    m.send("NAVIGATION", "title");
    orbo::dispatcher(m.fw).send(Table::make({{"name", "closing_store_menu"}}));
    m.events.clear();
    m.quiet();
    m.tapButton("play");
    EXPECT_EQ(m.events, std::vector<std::string>{"play"});
    EXPECT_EQ(m.playing("sfx/select.wav"), 1);
}

TEST(TitleMenu, TheLockedEndingNoticeSwallowsTouchesUntilShownThenATapClosesIt) {
    Menu m;
    ASSERT_TRUE(m.locked());
    const size_t before = m.stageChildren();
    m.tapButton("ending");
    EXPECT_TRUE(m.events.empty());
    // Dim layer, scroll, two paragraphs and the touch catcher, in front of the scene.
    ASSERT_EQ(m.stageChildren(), before + 5);
    const auto& top = m.engine.display().stage()->children();
    const ObjectRef dim = top[before], scroll = top[before + 1], ransom = top[before + 2], hint = top[before + 3];
    EXPECT_NEAR(scroll->contentWidth(), 283, 1e-6);
    EXPECT_NEAR(scroll->contentHeight(), 311, 1e-6);
    const double cx = m.fw.global("centerX").asNumber(), cy = m.fw.global("centerY").asNumber();
    EXPECT_NEAR(Menu::centre(scroll).x, cx, 1e-6);
    EXPECT_NEAR(Menu::centre(ransom).x, cx, 1);
    EXPECT_NEAR(ransom->y(), cy - 20, 1e-6);
    EXPECT_NEAR(hint->y(), cy + 80, 1e-6);
    EXPECT_EQ(ransom->get("text"), Value("your princess \n is in this castle! \n \n ...but the evil \n ogre ug demands \n his ransom!"));
    EXPECT_EQ(hint->get("text"), Value("hint \n visit the store"));
    EXPECT_LT(dim->alpha(), 1);  // fading in over 100 ms

    // A tap during the fade-in is swallowed and changes nothing.
    m.tapButton("play");
    EXPECT_EQ(m.stageChildren(), before + 5);
    EXPECT_TRUE(m.events.empty());
    m.runFor(120);
    EXPECT_EQ(dim->alpha(), 1);
    const engine::Color shade = static_cast<engine::Shape&>(*dim).fillColor();
    EXPECT_EQ(shade.a, 0.8);

    // The finger goes down on the notice and up anywhere: the notice goes, the dim layer fades.
    m.touch(engine::TouchPhase::Began, 5, 5);
    EXPECT_TRUE(scroll->isLive());
    m.touch(engine::TouchPhase::Ended, 5, 5);
    EXPECT_FALSE(scroll->isLive());
    EXPECT_FALSE(ransom->isLive());
    EXPECT_FALSE(hint->isLive());
    EXPECT_TRUE(dim->isLive());
    m.runFor(150);
    EXPECT_FALSE(dim->isLive());
    EXPECT_EQ(m.stageChildren(), before);
    EXPECT_TRUE(m.events.empty());
    m.tapButton("play");
    EXPECT_EQ(m.events, std::vector<std::string>{"play"});
}

TEST(TitleMenu, BuyingTheEndingUnlocksTheButtonAtOnceAndAResetLocksItOnlyForTaps) {
    Menu m;
    EXPECT_TRUE(m.locked());
    m.data().set("store.beat_the_game", true);
    EXPECT_TRUE(m.unlocked());
    m.data().set("store.candy", true);  // other keys leave the look alone
    EXPECT_TRUE(m.unlocked());

    // A reset keeps the look until the title screen is shown again, but the ending is locked.
    m.data().reset();
    EXPECT_EQ(m.stored("store.beat_the_game"), Value(false));
    EXPECT_TRUE(m.unlocked());
    const size_t before = m.stageChildren();
    m.tapButton("ending");
    EXPECT_TRUE(m.events.empty());
    EXPECT_EQ(m.stageChildren(), before + 5);  // the notice
    m.runFor(120);
    m.tap(5, 5);
    m.runFor(150);
    m.send("NAVIGATION", "title");
    EXPECT_TRUE(m.locked());

    m.data().set("store.beat_the_game", true);
    m.events.clear();
    m.tapButton("ending");
    EXPECT_EQ(m.events, std::vector<std::string>{"ending"});
    // The ending chosen from the title: the store's closing no longer concerns the menu.
    orbo::dispatcher(m.fw).send(Table::make({{"name", "closing_store_menu"}}));
    m.tapButton("play");
    EXPECT_EQ(m.events, std::vector<std::string>{"ending"});
}

TEST(TitleMenu, ScreenshotOfTheLockedEndingNotice) {
    Menu m;
    m.tapButton("ending");
    m.runFor(120);
    auto shot = m.shoot("locked-ending-notice");
    ASSERT_TRUE(shot);
    // The scroll covers the middle of the dimmed screen; its note is written in black.
    const auto& top = m.engine.display().stage()->children();
    const ObjectRef scroll = top[top.size() - 4], ransom = top[top.size() - 3];
    const auto [dark, seen] = m.pixelsIn(shot.get(), ransom, [](const testsupport::Rgba& p) { return p.r < 60 && p.g < 60 && p.b < 60; });
    EXPECT_GT(dark, seen / 20);
    const auto [light, area] = m.pixelsIn(shot.get(), scroll, [](const testsupport::Rgba& p) { return p.r > 150 && p.g > 120; }, 20);
    EXPECT_GT(light, area / 3);
}
