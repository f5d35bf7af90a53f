// The game-over screen on the real framework, assets and button controller: rendered by name as the
// scene renders it, driven with real touches, checking the rows it shows, the events its buttons
// send, the input shield during fades and overlays, the store and share overlays opened from it,
// the leaderboard report and the share button's blink.
#include "engine/app/Engine.h"
#include "engine/display/Display.h"
#include "game/FieldBuilder.h"
#include "game/ScreenHelpers.h"

using namespace gametest;

namespace {

// One prepared game whose game-over screen a test opens when it is ready. The harness is declared
// first, so it is destroyed last, after the handles into its display have been released.
struct GameOverRun {
    GameHarness g;
    // The group of the latest open(). Keeping the handle lets a test ask isLive() after the screen
    // has closed; a second open() replaces both it and the collection.
    ObjectRef root;
    TableRef screen;

    // `roundCoins`: the coins the round's HUD counted (its scene made of the game's HUD alone);
    // below zero, no play scene at all.
    explicit GameOverRun(double best = 0, double coins = 0, double total = 0, double roundCoins = -1,
                         engine::EngineConfig config = device())
        : g(std::move(config)) {
        // Preparing also loads the saved state, so the test's balances are set after it.
        g.prepare();
        g.data().set(Value("bestRound"), Value(best));
        g.data().set(Value("coins"), Value(coins));
        g.data().set(Value("totalCollectedCoins"), Value(total));
        // Below zero the constructor ends before any scene is rendered. Zero goes on and renders a
        // HUD whose counter stays at 0, which is a different case for the screen.
        if (roundCoins < 0) return;
        // The builder itself goes away with the constructor, but it holds just handles: the scene
        // it rendered stays the Stage's current one, where the round's count is found.
        FieldBuilder field(g, {"hud"});
        if (roundCoins > 0) g.send("COIN", "pickup", {{"x", 10}, {"y", 10}, {"coinValue", roundCoins}});
    }
    // Settling runs 520 ms, just past the 500 ms fade-in during which the shield takes touches.
    // Pass false to act inside the fade or to time something from the moment of opening.
    void open(bool settle = true) {
        auto [r, collection] = g.render(Value("gameOver"));
        root = r;
        screen = collection;
        if (settle) g.runFor(520);
    }
    Value entry(const char* name) { return screen->get(name); }
    // The three value rows belong to the `coinOverlay` entry, so they are reached through it and
    // not through the screen's own collection.
    Value row(const char* name) { return orbo::getField(entry("coinOverlay"), name); }
    double groupAlpha() { return orbo::getField(entry("gameOverGroup"), "alpha").asNumber(); }
};

// The one view of an overlay rendered from a one-entry list.
Value overlayView(const Value& root) { return orbo::getField(root, "collection").asTable()->get(Value(1)); }

}  // namespace

TEST(GameOverScreen, ShowsTheRoundAsTheHudDidAndTheBestAndTotalWithSeparators) {
    struct Case {
        double roundCoins;  // below zero: no play scene
        double best, coins;
        const char *round, *bestShown, *totalShown;
    };
    // The round, the best and the total come from separate sources. In the third row 1234 coins
    // are picked up but no GAME `over` is sent, so nothing is banked and the total still reads
    // 9,876.
    const Case cases[] = {
        {-1, 0, 0, "0", "0", "0"},
        {0, 0, 0, "0", "0", "0"},
        {1234, 1234567, 9876, "1,234", "1,234,567", "9,876"},
        {52, 52, 1000000, "52", "52", "1,000,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.round);
        GameOverRun s(c.best, c.coins, 0, c.roundCoins);
        s.open();
        EXPECT_EQ(textOf(s.row("roundValue")), c.round);
        EXPECT_EQ(textOf(s.row("bestValue")), c.bestShown);
        EXPECT_EQ(textOf(s.row("totalValue")), c.totalShown);
    }
}

TEST(GameOverScreen, ReportsTheLifetimeCoinsToTheCoinsLeaderboard) {
    // Three different numbers, so that finding 4321 in the request shows the lifetime total was
    // sent and not the best round (10) or the balance (20).
    GameOverRun s(10, 20, 4321);
    s.open();
    const auto requests = networkRequests(s.g);
    int scores = 0;
    for (const auto& r : requests)
        if (r.value("request", "") == "setHighScore" && r.dump().find("com.zarbix.leaderboard.coins") != std::string::npos) {
            ++scores;
            EXPECT_NE(r.dump().find("4321"), std::string::npos) << r.dump();
        }
    // Exactly one also makes the test fail when no request matched, in which case the check inside
    // the loop would never have run.
    EXPECT_EQ(scores, 1);
}

TEST(GameOverScreen, RetryAndMainMenuSendOnceAfterTheFadeInAndCloseTheScreen) {
    struct Case {
        const char* button;
        const char* ns;
        const char* phase;
    };
    for (const Case& c : {Case{"retryButton", "GAME", "replay"}, Case{"menuButton", "NAVIGATION", "title"}}) {
        SCOPED_TRACE(c.button);
        GameOverRun s;
        s.g.record(c.ns);
        s.open(false);
        s.g.runFor(200);
        tapOn(s.g, s.entry(c.button));  // during the 500 ms fade-in: the shield takes it
        EXPECT_TRUE(s.g.events.empty());
        // With the 200 ms before and the two frames the tap itself takes, this ends after the 500
        // ms fade-in.
        s.g.runFor(320);
        tapOn(s.g, s.entry(c.button));
        EXPECT_EQ(s.g.events, std::vector<std::string>{c.phase});
        tapOn(s.g, s.entry(c.button));  // during the closing fade
        EXPECT_EQ(s.g.events, std::vector<std::string>{c.phase});
        EXPECT_TRUE(s.root->isLive());
        s.g.runFor(120);
        EXPECT_FALSE(s.root->isLive());
        // Counted after the screen has gone, so a row that still followed the balance and drew
        // itself anew on the stage would change the number.
        const size_t onStage = s.g.engine.display().stage()->children().size();
        s.g.data().set(Value("coins"), Value(77));  // the total row no longer listens
        EXPECT_EQ(s.g.engine.display().stage()->children().size(), onStage);
    }
}

TEST(GameOverScreen, APressReleasedOutsideTheButtonDoesNothing) {
    GameOverRun s;
    s.g.record("GAME");
    s.open();
    // The touch starts at the button's centre and is let go 30 points below its lower edge. All
    // three phases share the default touch id, so they form one press.
    const engine::Bounds b = boundsOf(s.entry("retryButton"));
    s.g.touch(engine::TouchPhase::Began, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    s.g.touch(engine::TouchPhase::Moved, (b.xMin + b.xMax) / 2, b.yMax + 30);
    s.g.touch(engine::TouchPhase::Ended, (b.xMin + b.xMax) / 2, b.yMax + 30);
    EXPECT_TRUE(s.g.events.empty());
    EXPECT_TRUE(s.root->isLive());
}

TEST(GameOverScreen, TheShareButtonBlinksGreyAndWhiteEveryThreeTenthsOfASecond) {
    GameOverRun s;
    s.open(false);
    // The first component is enough to tell the two colours apart: 0.7 is the grey, 1 the white.
    // The table counts from 1.
    const auto red = [&] {
        const Value c = orbo::callField(s.entry("shareButton"), "getFillColor", {s.entry("shareButton")});
        return c.asTable()->at(1).asNumber();
    };
    EXPECT_DOUBLE_EQ(red(), 0.7);
    // runFor rounds up to whole frames: 270 ms takes 17 of them, ending at about 283 ms, one frame
    // short of the tick.
    s.g.runFor(270);  // frames are 1000/60 ms: the 300 ms tick lands on the 18th
    EXPECT_DOUBLE_EQ(red(), 0.7);
    s.g.runFor(40);
    EXPECT_DOUBLE_EQ(red(), 1);
    // The clock goes from about 333 ms to 633 ms, past the second tick at 600 ms and well before
    // the third at 900 ms.
    s.g.runFor(300);
    EXPECT_DOUBLE_EQ(red(), 0.7);
}

TEST(GameOverScreen, TheStoreOpensOverTheHiddenScreenAndGivesItBackWhenClosed) {
    // The purchase below costs 100, so a balance of 150 leaves the 50 the total row must show.
    GameOverRun s(0, 150);
    s.g.record("GAME");
    s.open();
    EXPECT_TRUE(s.g.stored("storeActive").isNil());
    tapOn(s.g, s.entry("storeButton"));
    EXPECT_EQ(s.g.stored("storeActive"), Value(true));
    s.g.runFor(250);
    EXPECT_DOUBLE_EQ(s.groupAlpha(), 0);
    tapOn(s.g, s.entry("retryButton"));
    EXPECT_TRUE(s.g.events.empty()) << "the hidden screen's buttons take nothing";

    // The store is the newest root on the stage; buying there shows in the total row at once.
    const auto& kids = s.g.engine.display().stage()->children();
    // Held as a value so that its liveness can still be checked after the store has left the
    // stage.
    const Value storeRoot(kids.back());
    const Value store = overlayView(storeRoot);
    ASSERT_TRUE(live(store));
    tapOn(s.g, orbo::getField(store, "buyButton"));
    EXPECT_EQ(textOf(s.row("totalValue")), "50");
    s.g.runFor(150);
    s.g.tap(160, 240);  // dismiss the celebration
    s.g.runFor(150);
    tapOn(s.g, orbo::getField(store, "closeButton"));
    // The flag drops with the tap itself; the store's removal and the screen's return are checked
    // after the next 200 ms.
    EXPECT_EQ(s.g.stored("storeActive"), Value(false));
    s.g.runFor(200);
    EXPECT_DOUBLE_EQ(s.groupAlpha(), 1);
    EXPECT_FALSE(live(storeRoot));
    EXPECT_EQ(textOf(s.row("bestValue")), "0") << "only the total row follows the coins";
    tapOn(s.g, s.entry("retryButton"));
    EXPECT_EQ(s.g.events, std::vector<std::string>{"replay"});
}

TEST(GameOverScreen, BuyingTheEndingInItsStoreClosesTheStoreAndThenTheScreen) {
    // Enough for the ending, which is one step to the left of the item the store opens on.
    GameOverRun s(0, 1000000);
    s.g.record("NAVIGATION");
    s.open();
    tapOn(s.g, s.entry("storeButton"));
    s.g.runFor(250);
    const Value storeRoot(s.g.engine.display().stage()->children().back());
    const Value store = overlayView(storeRoot);
    tapOn(s.g, orbo::getField(store, "leftArrow"));
    tapOn(s.g, orbo::getField(store, "buyButton"));
    s.g.runFor(150);
    // Dismissing the celebration is the last touch here. The event and the cleared flag are
    // checked right after it, the removal of both roots once the fades have had 150 ms.
    s.g.tap(160, 240);
    EXPECT_EQ(s.g.events, std::vector<std::string>{"play_purchased_ending"});
    EXPECT_EQ(s.g.stored("storeActive"), Value(false));
    s.g.runFor(150);
    EXPECT_FALSE(live(storeRoot));
    EXPECT_FALSE(s.root->isLive());
    EXPECT_EQ(s.g.stored("store.beat_the_game"), Value(true));
}

TEST(GameOverScreen, TheShareOverlayBlocksTheScreenUntilItClosesAndItsRewardShowsAtOnce) {
    GameOverRun s(900, 10, 10);
    s.g.record("GAME");
    s.open();
    tapOn(s.g, s.entry("shareButton"));
    s.g.runFor(150);
    const Value shareRoot(s.g.engine.display().stage()->children().back());
    const Value panel = overlayView(shareRoot);
    tapOn(s.g, orbo::getField(panel, "choices").asTable()->at(1));
    // Answers the pending share as posted; the frame after it lets the game act on the answer. The
    // reward is 2000 coins, so 10 becomes 2,010.
    s.g.engine.share().answer(true);
    s.g.step();
    EXPECT_EQ(textOf(s.row("totalValue")), "2,010");
    s.g.tap(160, 460);  // the panel's dark area closes it
    s.g.runFor(150);
    EXPECT_FALSE(live(shareRoot));
    tapOn(s.g, s.entry("retryButton"));
    EXPECT_EQ(s.g.events, std::vector<std::string>{"replay"});
}

TEST(GameOverScreen, TheEndingAboutToPlayClosesTheScreenAndTheNextGameOverIsFresh) {
    GameOverRun s(0, 5);
    s.open();
    // Sent directly, without a store or a purchase, so the event alone must close the screen.
    s.g.send("NAVIGATION", "play_purchased_ending");
    s.g.runFor(150);
    EXPECT_FALSE(s.root->isLive());
    // Changed while no screen is open: the next one has to read the balance when it opens to show
    // 6.
    s.g.data().set(Value("coins"), Value(6));
    s.open();
    EXPECT_TRUE(s.root->isLive());
    EXPECT_EQ(textOf(s.row("totalValue")), "6");
    s.g.record("GAME");
    tapOn(s.g, s.entry("retryButton"));
    EXPECT_EQ(s.g.events, std::vector<std::string>{"replay"});
}

TEST(GameOverScreen, OnAndroidAShareSheetClosedWithoutPostingGivesTheScreenBack) {
    GameOverRun s(12, 10, 10, -1, device("android"));
    s.g.record("GAME");
    s.open();
    tapOn(s.g, s.entry("shareButton"));
    // Unlike the overlay test above, no choice is tapped first: the sheet must already be there
    // when the button's tap ends.
    ASSERT_TRUE(s.g.engine.system().panels.current()) << "the share sheet opens at once";
    s.g.engine.share().answer(false);
    s.g.step();
    // A share that was not posted earns nothing, so the balance stays at 10.
    EXPECT_EQ(textOf(s.row("totalValue")), "10");
    tapOn(s.g, s.entry("retryButton"));
    EXPECT_EQ(s.g.events, std::vector<std::string>{"replay"});
}

TEST(GameOverScreen, ScreensThatClosedAreNotKeptByTheNextGameOvers) {
    // One game for all four rounds, since leftovers can only add up within the same framework.
    GameOverRun s;
    std::vector<size_t> kept;
    for (int round = 0; round < 4; ++round) {
        s.open();
        tapOn(s.g, s.entry("retryButton"));
        s.g.runFor(150);
        ASSERT_FALSE(s.root->isLive());
        // Sampled after the closed screen has left the stage, so each count is taken at the same
        // point of its round.
        kept.push_back(s.g.fw.retiredCount());
    }
    // Whatever the first game over set up stays; the later ones leave nothing behind.
    EXPECT_EQ(kept.back(), kept.front());
}
