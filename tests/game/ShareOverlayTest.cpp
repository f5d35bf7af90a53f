// The share overlay on the real framework, assets and the engine's share pop-ups: the picture in
// the temporary folder, the posts' texts, the reward for every post sent, the analytics events,
// the achievement, closing the panel, and the Android share sheet.
#include "engine/app/Engine.h"
#include "engine/display/PixelSupport.h"
#include "engine/system/SystemServices.h"
#include "game/ScreenHelpers.h"
#include "game/ShotPixels.h"

using namespace gametest;

namespace {

// requestsFor searches the whole logged request for this text, so it matches whichever field
// carries it.
constexpr const char* kBragging = "com.zarbix.achievement.braggingrights";

// One overlay session with its recorders already in place. The recorders' callbacks capture the
// address of this object or of its members, so it must stay where it was built and not be copied
// or moved.
struct ShareRun {
    GameHarness g;
    FlurryRecorder flurry;
    AdHocCounter closing;
    ObjectRef root;
    Value panel;
    std::vector<std::string> captions;  // the text of every share picture written

    // Members are initialised in declaration order, and the comma expression fits prepare() in
    // after g exists and before flurry looks up the game's Flurry table. Reordering the fields
    // would break that.
    explicit ShareRun(engine::EngineConfig config = device()) : g(std::move(config)), flurry((g.prepare(), g)), closing(g, "closing_share_menu") {
        // Sees the picture's caption as it is written (the picture leaves the display right after).
        const TableRef display = g.fw.engineNamespace("display");
        // The real save is fetched before it is replaced, so the wrapper can pass the call on and
        // the picture file is still written.
        const Value save = display->get("save");
        display->set("save", orbo::op([this, save](Args a) {
                         const ObjectRef picture = engine::toObject(engine::arg(a, 0));
                         const auto& kids = std::static_pointer_cast<engine::Group>(picture)->children();
                         // The caption is taken to be the second of exactly two children. Any
                         // other make-up records "?", which fails the caption comparison instead
                         // of indexing a child that may not exist.
                         captions.push_back(kids.size() == 2 ? textOf(Value(kids[1])) : "?");
                         return engine::callValue(save, {engine::arg(a, 0), engine::arg(a, 1)});
                     }));
    }
    // Values are stored before the render because the picture, with its caption, is written during
    // it. The final 150 ms outlast the fade-in, in which touches do nothing, so callers can tap at
    // once.
    void open(double best, double coins = 10, double total = 100) {
        g.data().set(Value("bestRound"), Value(best));
        g.data().set(Value("coins"), Value(coins));
        g.data().set(Value("totalCollectedCoins"), Value(total));
        auto [r, collection] = g.render(Value(Table::list({"gameOver.vShare"})));
        root = r;
        panel = collection->get(Value(1));
        g.runFor(150);
    }
    // Rows count from 1: Twitter is 1 and Facebook is 2.
    Value row(int i) { return orbo::getField(panel, "choices").asTable()->at(i); }
    // Null while no pop-up is showing, so tests assert on it before reading its fields.
    const engine::PanelSpec* popup() { return g.engine.system().panels.current(); }
    // Answers the pending pop-up, then runs a frame so that the game has reacted before coins or
    // events are read.
    void answer(bool sent) {
        g.engine.share().answer(sent);
        g.step();
    }
    // Counts the unlock requests made, not whether the achievement is held, so a second post
    // raises it to 2.
    int bragged() { return requestsFor(g, "unlockAchievement", kBragging); }
};

}  // namespace

TEST(ShareOverlay, EveryPostSentFromThePanelPaysAndBragsAgain) {
    ShareRun s;
    s.open(1234);
    EXPECT_EQ(s.captions, (std::vector<std::string>{"i collected 1234 coins"}));
    auto picture = testsupport::readPng(s.g.engine.dirs().path("highscore.png", engine::BaseDir::Temporary));
    ASSERT_TRUE(picture) << "highscore.png in the temporary folder";
    EXPECT_NEAR(picture->w, s.g.engine.content().pixelWidth, 2) << "as wide as the screen, at full resolution";
    {
        // The share graphic: sky above, the grass across, the caption in brown ink along the bottom.
        const int w = picture->w, h = picture->h;
        // The fraction of pixels, over the full width of rows y0 up to but not including y1, that
        // satisfy the test. Bands are given as percentages of the height to suit any resolution:
        // with h = 1000 the grass band is rows 760 to 769. The band must hold at least one row, as
        // its size is the divisor.
        const auto share = [&](int y0, int y1, auto wanted) {
            int n = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = 0; x < w; ++x) n += wanted(testsupport::pixel(picture.get(), x, y)) ? 1 : 0;
            return static_cast<double>(n) / ((y1 - y0) * w);
        };
        EXPECT_GT(share(h * 30 / 100, h * 33 / 100, [](const testsupport::Rgba& c) { return c.b > c.r + 40; }), 0.6) << "sky";
        EXPECT_GT(share(h * 76 / 100, h * 77 / 100, grassGreen), 0.6) << "grass";
        const testsupport::Rgba ink{105, 77, 14, 255};
        // Thin letters cover little of their band, so the share asked for is far lower than for
        // sky or grass; the tolerance of 30 admits shades close to the ink.
        EXPECT_GT(share(h * 92 / 100, h * 98 / 100, [&](const testsupport::Rgba& c) { return c.near(ink, 30); }), 0.08)
            << "the caption";
    }
    EXPECT_EQ(orbo::getField(s.row(1), "shareName"), Value("twitter"));
    EXPECT_EQ(orbo::getField(s.row(2), "shareName"), Value("facebook"));

    tapOn(s.g, s.row(1));
    ASSERT_TRUE(s.popup());
    EXPECT_EQ(s.popup()->message, "I did something important in @zarbixgame! https://zarbix.example/play");
    // The coins logged are the round's 1234, not the 10 in the wallet.
    EXPECT_EQ(s.flurry.lines, (std::vector<std::string>{"Twitter Share opened coins=1234"}));
    s.answer(true);
    // Each sent post adds 2000 to both figures: 10 becomes 2010 and then 4010, while the total
    // goes from 100 to 2100 and 4100.
    EXPECT_EQ(s.g.stored("coins"), Value(2010));
    EXPECT_EQ(s.g.stored("totalCollectedCoins"), Value(2100));
    EXPECT_EQ(s.bragged(), 1);

    tapOn(s.g, s.row(2));
    ASSERT_TRUE(s.popup());
    // The Facebook text stops before the address, which travels in the separate link field; the
    // Twitter message carries it inline.
    EXPECT_EQ(s.popup()->message, "I did something important in ZARBIX. FREE on IOS & Android. Find out more at ");
    EXPECT_EQ(s.popup()->link, "https://zarbix.example/play");
    s.answer(true);
    EXPECT_EQ(s.g.stored("coins"), Value(4010));
    EXPECT_EQ(s.g.stored("totalCollectedCoins"), Value(4100));
    EXPECT_EQ(s.bragged(), 2);
    // The whole list is compared, which also shows that Facebook logs no "opened" event.
    EXPECT_EQ(s.flurry.lines, (std::vector<std::string>{"Twitter Share opened coins=1234", "Twitter Share sent", "Facebook Share sent"}));
    // Longer than the 100 ms closing fade, so a close started by either post would have shown by
    // now.
    s.g.runFor(300);
    EXPECT_TRUE(s.root->isLive()) << "the panel stays open after a post";
    EXPECT_EQ(s.closing.count, 0);
}

TEST(ShareOverlay, ACancelledPostPaysNothingAndTheFacebookLayerGoes) {
    struct Case {
        int row;
        const char* logged;
    };
    for (const Case& c : {Case{1, "Twitter Share cancelled"}, Case{2, "Facebook Share cancelled"}}) {
        ShareRun s;
        s.open(0);
        EXPECT_EQ(s.captions, (std::vector<std::string>{"i collected 0 coins"}));
        // The child count before the tap is the baseline; the extra layer is detected only as one
        // child more, expected for row 2.
        const size_t panelParts = std::static_pointer_cast<engine::Group>(engine::toObject(s.panel))->children().size();
        tapOn(s.g, s.row(c.row));
        const size_t pending = std::static_pointer_cast<engine::Group>(engine::toObject(s.panel))->children().size();
        EXPECT_EQ(pending, panelParts + (c.row == 2 ? 1 : 0)) << "a dark layer only while Facebook is pending";
        s.answer(false);
        // Only the last line is compared, because a Twitter post logs "opened" before its outcome.
        EXPECT_EQ(s.flurry.lines.back(), c.logged);
        EXPECT_EQ(s.g.stored("coins"), Value(10));
        EXPECT_EQ(s.g.stored("totalCollectedCoins"), Value(100));
        EXPECT_EQ(s.bragged(), 0);
        s.g.runFor(250);
        EXPECT_EQ(std::static_pointer_cast<engine::Group>(engine::toObject(s.panel))->children().size(), panelParts);
        EXPECT_TRUE(s.root->isLive());
    }
}

TEST(ShareOverlay, TheDarkAreaAndTheCrossCloseThePanelButARowDoesNot) {
    struct Case {
        const char* what;
        double x, y;
    };
    for (const Case& c : {Case{"the dark area", 160, 450}, Case{"the x", 296, 24}}) {
        SCOPED_TRACE(c.what);
        ShareRun s;
        s.open(5);
        // Using a row and cancelling comes first, to show that this alone does not start a close.
        tapOn(s.g, s.row(1));
        s.answer(false);
        EXPECT_EQ(s.closing.count, 0);
        s.g.tap(c.x, c.y);
        EXPECT_EQ(s.closing.count, 0) << "after the 100 ms fade";
        s.g.tap(c.x, c.y);  // during the fade: nothing more
        // Together with the tap above, this passes the end of the fade: the event arrives once,
        // not once per tap.
        s.g.runFor(120);
        EXPECT_EQ(s.closing.count, 1);
        EXPECT_FALSE(s.root->isLive());
    }
}

TEST(ShareOverlay, TouchesDuringTheFadeInReachNothing) {
    ShareRun s;
    s.g.data().set(Value("bestRound"), Value(3));
    // Rendered directly, since open() would wait until the fade-in was over.
    auto [root, collection] = s.g.render(Value(Table::list({"gameOver.vShare"})));
    const Value panel = collection->get(Value(1));
    tapOn(s.g, orbo::getField(panel, "choices").asTable()->at(1));
    EXPECT_FALSE(s.popup());
    // The same point closes the panel in the test above once the fade-in is done; the 200 ms that
    // follow would reveal a close that had merely been delayed.
    s.g.tap(160, 450);
    s.g.runFor(200);
    EXPECT_EQ(s.closing.count, 0);
    EXPECT_TRUE(root->isLive());
}

TEST(ShareOverlay, OnAndroidTheShareSheetOpensAtOnceAndEndsTheOverlayEitherWay) {
    struct Case {
        bool sent;
        double coins;
        const char* logged;
    };
    for (const Case& c : {Case{true, 2010, "Facebook Share sent"}, Case{false, 10, "Facebook Share cancelled"}}) {
        ShareRun s(device("android"));
        s.g.data().set(Value("bestRound"), Value(77));
        s.g.data().set(Value("coins"), Value(10));
        // open() is avoided here too: its 150 ms wait would hide whether the sheet appears with
        // the render itself.
        auto [root, collection] = s.g.render(Value(Table::list({"gameOver.vShare"})));
        EXPECT_EQ(s.captions, (std::vector<std::string>{"i collected 77 coins"}));
        ASSERT_TRUE(s.popup());
        EXPECT_EQ(s.popup()->link, "https://zarbix.example/play");
        EXPECT_EQ(s.closing.count, 0);
        s.answer(c.sent);
        // Only the single frame inside answer() has run, so the overlay ends here without the
        // panel's fade. A sent post takes the coins from 10 to 2010, a cancelled one leaves 10.
        EXPECT_EQ(s.closing.count, 1);
        EXPECT_EQ(s.g.stored("coins"), Value(c.coins));
        EXPECT_EQ(s.flurry.lines, (std::vector<std::string>{c.logged}));
        EXPECT_EQ(s.bragged(), 0) << "only posts from the panel brag";
        EXPECT_FALSE(root->isLive());
    }
}
