// com.zarbix.gameOver.vCoinOverlay: the game-over screen's three number rows, centred at 42 % of
// the screen height: the round's coins (as the play HUD showed them) beside a coin, the best
// round and the coin balance. The overlay keeps its value texts as `roundValue`, `bestValue` and
// `totalValue`; its controller cCoinOverlay keeps the balance current.
#include "com/orbo/data.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/gameOver/ScreenKit.h"
#include "com/zarbix/gameOver/StoreLayout.h"

namespace zarbix {

using namespace gameover;

namespace {

// The text of the play HUD's coin counter in the current scene ("0" when there is none).
Value hudCoinText(orbo::Framework& fw) {
    const Value scene = orbo::callField(fw.global("Stage"), "getCurrentScene", {});
    const Value hud = orbo::getField(orbo::getField(scene, "collection"), "hud");
    Value counter = orbo::getField(hud, "coinCount");
    if (counter.isNil()) counter = orbo::getField(orbo::getField(hud, "collection"), "coinCount");
    const Value text = orbo::getField(counter, "text");
    return text.isNil() ? Value("0") : text;
}

}  // namespace

engine::Value modules::zarbix_gameOver_vCoinOverlay(orbo::Framework& fw) {
    return orbo::op(
        [&fw](Args) {
            namespace L = layout;
            const Value overlay = newGroup(fw);
            const Value coin = still(fw, overlay, "uiCoin");
            orbo::setField(coin, "anchorX", 1);
            orbo::setField(coin, "x", -10);
            orbo::setField(overlay, "roundValue",
                           bitmapText(fw, overlay, {.text = hudCoinText(fw), .fontSize = 20, .colour = "fff", .anchorX = 0, .x = 10}));
            constexpr double kBestY = 40, kTotalY = kBestY + 22;
            bitmapText(fw, overlay, {.text = "best", .colour = L::kBlue, .anchorX = 1, .x = -8, .y = kBestY});
            orbo::setField(overlay, "bestValue",
                           bitmapText(fw, overlay, {.text = thousands(fw, orbo::data(fw).get(Value("bestRound"))), .colour = "fff",
                                                    .anchorX = 0, .x = 8, .y = kBestY}));
            bitmapText(fw, overlay, {.text = "total", .colour = L::kGreen, .anchorX = 1, .x = -8, .y = kTotalY});
            orbo::setField(overlay, "totalValue",
                           bitmapText(fw, overlay, {.text = "", .colour = "fff", .anchorX = 0, .x = 8, .y = kTotalY}));
            orbo::setField(overlay, "anchorChildren", true);
            orbo::setField(overlay, "_orient", true);
            orbo::setField(overlay, "_x", 0.5);
            orbo::setField(overlay, "_y", 0.42);
            orbo::setField(overlay, "_controller", true);
            return overlay;
        },
        "gameOver.vCoinOverlay");
}

}  // namespace zarbix
