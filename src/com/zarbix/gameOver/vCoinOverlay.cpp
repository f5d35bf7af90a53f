// com.zarbix.gameOver.vCoinOverlay: the game-over screen's three number rows, centred at 42 % of
// the screen height: the round's coins (as the play HUD showed them) beside a coin, the best
// round and the coin balance. The overlay hands its value texts to its controller cCoinOverlay
// (which keeps the balance current) as a CoinOverlayView.
#include "com/orbo/Access.h"
#include "com/orbo/DisplayDefs.h"
#include "com/orbo/data.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/gameOver/CoinOverlayView.h"
#include "com/zarbix/gameOver/Screens.h"
#include "com/zarbix/gameOver/StoreLayout.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/kit/Save.h"

namespace zarbix {

using namespace gameover;
using namespace screens;

namespace {

// The text of the play HUD's coin counter in the current scene ("0" when there is none). The
// scene, its collection and the HUD's counter are reached by the names the round gives them.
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
            auto v = std::make_shared<CoinOverlayView>();
            const GroupRef overlay = orbo::newGroup(fw, orbo::GroupDef{});
            const auto named = [&overlay](const char* name, std::shared_ptr<orbo::BitmapText> text) {
                overlay->fields().set(name, Value(ObjectRef(text)));
                return text;
            };
            const auto coin = still(fw, overlay, "uiCoin");
            coin->setAnchorX(1);
            coin->setX(-10);
            v->roundValue = named("roundValue", label(fw, overlay, {.text = hudCoinText(fw), .fontSize = 20, .colour = "fff", .anchorX = 0, .x = 10}));
            constexpr double kBestY = 40, kTotalY = kBestY + 22;
            label(fw, overlay, {.text = "best", .colour = L::kBlue, .anchorX = 1, .x = -8, .y = kBestY});
            v->bestValue = named("bestValue", label(fw, overlay, {.text = thousands(Value(save::get(fw, save::bestRound))), .colour = "fff",
                                                                 .anchorX = 0, .x = 8, .y = kBestY}));
            label(fw, overlay, {.text = "total", .colour = L::kGreen, .anchorX = 1, .x = -8, .y = kTotalY});
            v->totalValue = named("totalValue", label(fw, overlay, {.text = "", .colour = "fff", .anchorX = 0, .x = 8, .y = kTotalY}));
            overlay->setAnchorChildren(true);
            placeOnScreen(overlay, 0.5, 0.42);
            overlay->fields().set("_controller", true);
            kit::keepParts(overlay, std::move(v));
            return Value(ObjectRef(overlay));
        },
        "gameOver.vCoinOverlay");
}

}  // namespace zarbix
