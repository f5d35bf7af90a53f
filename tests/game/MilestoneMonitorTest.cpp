// The milestone monitor on the real framework and assets: which counts fire, what the two pop-ups
// hold and how they move, the bonus coins and the sound, resets and loads, and how the pop-up's
// coin sets nest in the delivery of the count that fired.
#include <algorithm>

#include "com/orbo/BitmapParagraph.h"
#include "com/orbo/BitmapText.h"
#include "engine/display/Display.h"
#include "engine/display/PixelSupport.h"
#include "game/GameHarness.h"
#include "game/ProgressSupport.h"

using namespace gametest;

namespace {

struct MonitorTest : ::testing::Test {
    GameHarness g;
    double cx = 0, cy = 0;

    void SetUp() override {
        g.prepare();
        cx = g.fw.global("centerX").asNumber();
        cy = g.fw.global("centerY").asNumber();
    }
    // Loads the module (placing both lists after the stored counts) and starts it, as start-up does.
    void start() { engine::callValue(g.fw.require("com.zarbix.controller.monitor"), {}); }
    void set(const char* key, double v) { g.data().set(Value(key), Value(v)); }
    double coins() { return g.stored("coins").asNumber(); }
    double total() { return g.stored("totalCollectedCoins").asNumber(); }
    size_t onStage() { return g.engine.display().stage()->numChildren(); }
    void until(double ms) { g.runFor(ms - g.engine.clock().nowMs()); }

    // The lines of a bitmap paragraph, as text.
    static std::vector<std::string> lines(const ObjectRef& paragraph) {
        std::vector<std::string> out;
        for (const auto& line : static_cast<engine::Group&>(*paragraph).children())
            out.push_back(line->get("text").toText());
        return out;
    }
    static std::vector<double> fillOf(const ObjectRef& o) {
        const Value c = engine::callValue(o->get("getFillColor"), {Value(o)});
        std::vector<double> out;
        for (size_t i = 1; i <= c.asTable()->length(); ++i) out.push_back(c.asTable()->at(i).asNumber());
        return out;
    }
};

std::vector<double> rgb(int r, int g, int b, double a = 1) { return {r / 255.0, g / 255.0, b / 255.0, a}; }

}  // namespace

TEST_F(MonitorTest, TheFirstAndTheFourteenthCrushedAdFireAndThoseBetweenDoNot) {
    start();
    for (int n = 1; n <= 14; ++n) {
        SCOPED_TRACE(n);
        const size_t before = onStage();
        set("adsCrushed", n);
        const bool milestone = n == 1 || n == 14;
        EXPECT_EQ(onStage(), before + (milestone ? 1 : 0));
        if (!milestone) continue;
        // Shown at once, with the count and the bonus on two lines, the coins added and the sound.
        const ObjectRef popUp = topOfStage(g.engine);
        ASSERT_TRUE(popUp && popUp->isGroup());
        const ObjectRef text = static_cast<engine::Group&>(*popUp).child(0);
        EXPECT_EQ(lines(text), (std::vector<std::string>{std::to_string(n) + " ads crushed! ", "+250 coins! "}));
        EXPECT_TRUE(isPlaying(g.engine, "cha_ching.wav"));
        g.runFor(2600);  // the pop-up has gone again
        EXPECT_FALSE(popUp->isLive());
    }
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(total(), 500);
}

TEST_F(MonitorTest, TheAdsPopUpBouncesUpHoldsASecondAndFadesAway) {
    start();
    set("adsCrushed", 1);
    const ObjectRef popUp = topOfStage(g.engine);
    ASSERT_TRUE(popUp);
    EXPECT_EQ(popUp->x(), cx);
    EXPECT_EQ(popUp->y(), cy);
    EXPECT_EQ(popUp->xScale(), 0.8);
    EXPECT_EQ(popUp->alpha(), 0);
    const ObjectRef text = static_cast<engine::Group&>(*popUp).child(0);
    EXPECT_EQ(text->get("fontSize"), Value(14));
    EXPECT_EQ(text->get("lineHeight"), Value(1.3));
    EXPECT_EQ(text->get("align"), Value("center"));
    EXPECT_EQ(fillOf(static_cast<engine::Group&>(*text).child(0)), rgb(0, 0, 0));
    // The paragraph is centred on the group: its lines straddle the group's position.
    const engine::Bounds b = text->contentBounds();
    EXPECT_NEAR((b.xMin + b.xMax) / 2, cx, 1);

    const double shown = g.engine.clock().nowMs();
    until(shown + 780);  // first step: 750 ms, bouncing into place
    EXPECT_EQ(popUp->alpha(), 1);
    EXPECT_EQ(popUp->y(), cy - 20);
    EXPECT_EQ(popUp->xScale(), 1);
    EXPECT_EQ(popUp->yScale(), 1);
    until(shown + 1740);  // held for a second after the first step
    EXPECT_EQ(popUp->alpha(), 1);
    until(shown + 1750 + 375);  // half of the 750 ms fade, eased in: about a quarter of the way
    EXPECT_NEAR(popUp->alpha(), 0.75, 0.05);
    EXPECT_TRUE(popUp->isLive());
    until(shown + 2550);
    EXPECT_EQ(popUp->y(), cy - 25);
    EXPECT_FALSE(popUp->isLive());
}

TEST_F(MonitorTest, TheDeathsPopUpComesHalfASecondLaterWithItsScrollAndPaysThen) {
    start();
    const size_t before = onStage();
    set("deaths", 1);
    g.runFor(480);
    EXPECT_EQ(onStage(), before);
    EXPECT_EQ(coins(), 0);
    g.step();  // 500 ms after the set
    ASSERT_EQ(onStage(), before + 1);
    const double shown = g.engine.clock().nowMs();
    EXPECT_EQ(coins(), 250);
    EXPECT_EQ(total(), 250);
    EXPECT_TRUE(isPlaying(g.engine, "cha_ching.wav"));

    const ObjectRef popUp = topOfStage(g.engine);
    auto& group = static_cast<engine::Group&>(*popUp);
    ASSERT_EQ(group.numChildren(), 4u);
    const ObjectRef dim = group.child(0), scroll = group.child(1), message = group.child(2), bonus = group.child(3);
    const double sw = g.fw.global("screenWidth").asNumber(), sh = g.fw.global("screenHeight").asNumber();
    EXPECT_STREQ(dim->typeName(), "rect");
    EXPECT_EQ(dim->x(), cx);
    EXPECT_EQ(dim->y(), cy);
    EXPECT_EQ(dim->width(), 3 * sw);
    EXPECT_EQ(dim->height(), 3 * sh);
    EXPECT_EQ(fillOf(dim), (std::vector<double>{0, 0, 0, 0.8}));
    EXPECT_STREQ(scroll->typeName(), "image");
    EXPECT_EQ(scroll->width(), 284);
    EXPECT_EQ(scroll->height(), 162);
    EXPECT_EQ(scroll->x(), cx);
    EXPECT_EQ(scroll->y(), cy);
    EXPECT_EQ(lines(message), std::vector<std::string>{"1 deaths! "});
    EXPECT_EQ(lines(bonus), std::vector<std::string>{"+250 coins! "});
    EXPECT_EQ(message->x(), cx);
    EXPECT_EQ(message->y(), cy - 25);
    EXPECT_EQ(bonus->x(), cx);
    EXPECT_EQ(bonus->y(), cy);
    for (const ObjectRef& p : {message, bonus}) {
        EXPECT_EQ(p->get("fontSize"), Value(12));
        EXPECT_EQ(p->get("lineHeight"), Value(1.5));
        EXPECT_EQ(p->get("format").asTable()->get("kerning"), Value(1.1));
        EXPECT_EQ(static_cast<engine::Group&>(*p).child(0)->get("kerningValue"), Value(1.1));
    }
    EXPECT_EQ(fillOf(static_cast<engine::Group&>(*message).child(0)), rgb(0, 0, 0));
    EXPECT_EQ(fillOf(static_cast<engine::Group&>(*bonus).child(0)), rgb(0xd1, 0xc0, 0x2e));

    // Grows in over the default 500 ms, holds a second, then shrinks half faded and is removed.
    EXPECT_LT(popUp->alpha(), 0.1);
    EXPECT_LT(popUp->xScale(), 0.91);
    until(shown + 530);
    EXPECT_EQ(popUp->alpha(), 1);
    EXPECT_EQ(popUp->xScale(), 1);
    until(shown + 1490);
    EXPECT_EQ(popUp->alpha(), 1);
    EXPECT_TRUE(popUp->isLive());
    until(shown + 2050);
    EXPECT_EQ(popUp->alpha(), 0.5);
    EXPECT_EQ(popUp->yScale(), 0.9);
    EXPECT_FALSE(popUp->isLive());

    // The fourth death is the next milestone.
    for (int n = 2; n <= 4; ++n) {
        set("deaths", n);
        g.runFor(510);
        EXPECT_EQ(coins(), n == 4 ? 500 : 250) << n;
    }
    EXPECT_EQ(lines(static_cast<engine::Group&>(*topOfStage(g.engine)).child(2)), std::vector<std::string>{"4 deaths! "});
}

TEST(Monitor, MilestonesPassedBeforeThisLaunchNeverFireAgain) {
    struct Case {
        const char* key;
        double stored;  // at launch
        double next;    // the first count above it that fires (0: none within the counts tried)
    };
    const Case cases[] = {
        {"deaths", 20, 28},
        {"deaths", 3, 4},
        {"adsCrushed", 14, 35},
        {"adsCrushed", 1570640819, 0},  // beyond the last threshold: nothing fires any more
        {"deaths", 825312275, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        GameHarness h;
        h.prepare();
        h.data().set(Value(c.key), Value(c.stored));
        engine::callValue(h.fw.require("com.zarbix.controller.monitor"), {});
        const double last = c.next ? c.next : c.stored + 5;
        for (double n = c.stored; n <= last; ++n) {
            h.data().set(Value(c.key), Value(n));
            if (std::string_view(c.key) == "deaths") h.runFor(510);  // its pop-up pays half a second later
            EXPECT_EQ(h.stored("coins"), Value(c.next && n == c.next ? 250 : 0)) << n;
        }
    }
}

TEST_F(MonitorTest, AJumpOverSeveralThresholdsFiresOnceAndMovesOnByOne) {
    start();
    // From 0 straight to 100: one pop-up, and the list stands at the second threshold (14), so
    // the next counts keep firing until the list catches up with them.
    std::vector<int> fired;
    for (int n = 100; n <= 106; ++n) {
        const double before = coins();
        set("adsCrushed", n);
        if (coins() > before) fired.push_back(n);
    }
    EXPECT_EQ(fired, (std::vector<int>{100, 101, 102, 103, 104}));  // 1, 14, 35, 40 and 84 used up
}

TEST_F(MonitorTest, AfterAResetTheNextAdAndDeathAreMilestonesOneAgainAndLoadsFireNothing) {
    start();
    set("adsCrushed", 1);
    set("deaths", 1);
    g.runFor(510);
    EXPECT_EQ(coins(), 500);

    // A load (as after a resume) sets the stored counts again: below the next thresholds.
    set("adsCrushed", 2);
    g.data().save();
    g.data().load();
    g.runFor(510);
    EXPECT_EQ(coins(), 500);

    g.data().reset();  // back to the defaults: 0 coins, counts 0
    g.runFor(510);
    EXPECT_EQ(coins(), 0);
    set("adsCrushed", 1);
    set("deaths", 1);
    g.runFor(510);
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(total(), 500);
}

TEST_F(MonitorTest, SubscribersAfterTheMonitorSeeAFiringRecordAlreadyStripped) {
    start();
    std::vector<std::string> seen;
    orbo::dispatcher(g.fw).subscribe(Value(orbo::events(g.fw).ns("DATA")), orbo::handler([&](const TableRef& r) {
        if (r->get("phase") == "set") seen.push_back(r->get("key").toText() + "=" + r->get("value").toText());
    }));
    set("adsCrushed", 1);  // fires: the coin sets are delivered inside this delivery
    set("adsCrushed", 2);  // does not fire
    EXPECT_EQ(seen, (std::vector<std::string>{"coins=250", "totalCollectedCoins=250", "nil=nil", "adsCrushed=2"}));
}

TEST_F(MonitorTest, ScreenshotsOfBothPopUps) {
    g.engine.display().setBackground({0.47, 0.74, 0.96, 1});
    start();
    set("deaths", 1);
    g.runFor(1200);  // shown, grown in, holding
    const auto deathsShot = GameHarness::screenshotPath("milestone-deaths");
    ASSERT_TRUE(g.screenshot("milestone-deaths")) << g.engine.display().lastError();
    g.runFor(1500);  // gone
    set("adsCrushed", 1);
    g.runFor(1000);  // risen, holding
    const auto adsShot = GameHarness::screenshotPath("milestone-ads");
    ASSERT_TRUE(g.screenshot("milestone-ads")) << g.engine.display().lastError();
    // Around the scroll the screen is dimmed to a fifth; the rising text is black on the sky.
    const auto deaths = testsupport::readPng(deathsShot), ads = testsupport::readPng(adsShot);
    ASSERT_TRUE(deaths && ads);
    const testsupport::Rgba sky{120, 189, 245, 255};
    const testsupport::Rgba corner = testsupport::pixel(deaths.get(), 4, 4);
    EXPECT_NEAR(corner.r, sky.r * 0.2, 2);
    EXPECT_NEAR(corner.b, sky.b * 0.2, 2);
    const testsupport::Rgba clear = testsupport::pixel(ads.get(), 4, 4);
    EXPECT_EQ(std::make_tuple(clear.r, clear.g, clear.b), std::make_tuple(sky.r, sky.g, sky.b));
    const double scale = g.engine.content().pixelWidth / g.engine.content().contentWidth;
    int black = 0;
    for (int x = 0; x < ads->w; ++x)
        for (int dy = -12; dy <= 12; ++dy) {
            const auto p = testsupport::pixel(ads.get(), x, static_cast<int>((cy - 20) * scale) + dy);
            black += p.r < 40 && p.g < 40 && p.b < 40;
        }
    EXPECT_GT(black, 100);
}

TEST(Monitor, StartUpStartsItOnceAfterTheScene) {
    GameHarness g;
    g.fw.require("main");
    const std::string data = orbo::events(g.fw).ns("DATA")->get("name").toText();
    const auto subscribed = [&](const std::string& label) {
        const auto labels = orbo::dispatcher(g.fw).subscriberLabels(data);
        return std::count(labels.begin(), labels.end(), label);
    };
    ASSERT_EQ(subscribed("start-up"), 1);  // waiting for the saved state
    EXPECT_EQ(subscribed("milestone monitor"), 0);
    const auto scene = [&] { return orbo::callField(g.fw.global("Stage"), "getCurrentScene", {}); };
    ASSERT_TRUE(scene().isNil());
    g.data().load();  // the first load: the scene, then the monitor
    EXPECT_EQ(subscribed("start-up"), 0) << "the start handler left itself subscribed";
    EXPECT_EQ(subscribed("milestone monitor"), 1);
    EXPECT_FALSE(scene().isNil()) << "the scene came first";
    g.data().set(Value("adsCrushed"), Value(1));
    EXPECT_EQ(g.stored("coins"), Value(250));
    g.data().save();
    g.data().load();  // a later load (after a resume) starts nothing again
    EXPECT_EQ(subscribed("milestone monitor"), 1);
    g.data().set(Value("adsCrushed"), Value(14));
    EXPECT_EQ(g.stored("coins"), Value(500));
    EXPECT_EQ(g.stored("totalCollectedCoins"), Value(500));
}
