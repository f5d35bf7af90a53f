// The real scene script in the whole game started as the program starts it: the crown's
// re-render, a second `over`, the screen shake, the replay's track, the pause music, the title
// store's bookkeeping and both hand-overs to the ending and back.
#include "game/GameRun.h"

#include "engine/audio/Audio.h"

using namespace gametest;

namespace {

// The game in a round: the intro played, `init` of GAME sent, the knight started.
struct InRound : GameRun {
    explicit InRound(engine::EngineConfig config = device()) : GameRun(std::move(config)) {
        start();
        send("NAVIGATION", "play");
        runFor(3500);
    }
    Value knight() { return scene().knight; }
    double knightField(const char* f) { return orbo::getField(knight(), f).asNumber(-1e9); }
    Value knightSprite() { return orbo::getField(knight(), "sprite"); }
};

}  // namespace

TEST(SceneScript, LosingTheCrownRerendersAnUncrownedKnightWhereHeStoodUnlessTheRoundEnded) {
    struct Case {
        const char* name;
        bool overBeforeRerender;
    };
    for (const Case c : {Case{"in play", false}, Case{"the round ended at once", true}}) {
        SCOPED_TRACE(c.name);
        InRound g;
        g.data().set("store.beat_the_game", true);
        ASSERT_FALSE(g.knight().isNil());
        g.send("PLAYER", "lostCrown", {{"x", 100}, {"y", 300}, {"xScale", -1}});
        EXPECT_TRUE(g.knight().isNil());  // the crowned knight is gone at once
        if (c.overBeforeRerender) g.send("GAME", "over");
        g.runFor(20);  // the re-render is due 10 ms after the loss
        if (c.overBeforeRerender) {
            // No knight comes back over the game-over screen, and none is left in the round's place.
            EXPECT_TRUE(g.knight().isNil());
            EXPECT_TRUE(g.scene().knightGroup.isNil());
            g.runFor(300);
            EXPECT_TRUE(g.knight().isNil());
            continue;
        }
        ASSERT_FALSE(g.knight().isNil());
        EXPECT_NEAR(g.knightField("x"), 100, 1);
        EXPECT_NEAR(g.knightField("y"), 300, 3);  // less a frame's fall: 300 is in mid-air
        EXPECT_EQ(orbo::getField(g.knightSprite(), "xScale").asNumber(), -1);
        EXPECT_FALSE(orbo::getField(g.knight(), "wearingCrown").truthy());
    }
}
