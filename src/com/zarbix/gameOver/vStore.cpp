// com.zarbix.gameOver.vStore: the coin store's view. A group placed at the middle of the screen
// holding the scroll, the paging arrows, the buy button and sold marker, the item's name,
// description and cost, the coin balance at the top of the screen and the close button; the
// controller gameOver.cStore finds each under its field name and draws the item picture itself.
#include "com/orbo/data.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/gameOver/ScreenKit.h"
#include "com/zarbix/gameOver/StoreLayout.h"

namespace zarbix {

using namespace gameover;

engine::Value modules::zarbix_gameOver_vStore(orbo::Framework& fw) {
    return orbo::op(
        [&fw](Args) {
            namespace L = layout;
            const double w = fw.global("screenWidth").asNumber(), h = fw.global("screenHeight").asNumber();
            const Value store = newGroup(fw);
            const auto field = [&store](const char* name, const Value& v) {
                orbo::setField(store, name, v);
                return v;
            };

            const Value dimmer = field("dimmer", newRect(fw, store, 0, 0, w, h));
            orbo::setField(dimmer, "isVisible", false);
            orbo::setField(dimmer, "isHitTestable", true);
            newImageRect(fw, store, "img/scroll.png", L::kScrollWidth, L::kScrollHeight);

            const Value left = field("leftArrow", still(fw, store, "leftArrow"));
            orbo::setField(left, "x", -L::kArrowX);
            orbo::setField(left, "y", L::kPictureY);
            orbo::setField(left, "dir", -1);
            const Value right = field("rightArrow", still(fw, store, "leftArrow"));
            orbo::setField(right, "xScale", -1);
            orbo::setField(right, "x", L::kArrowX);
            orbo::setField(right, "y", L::kPictureY);
            orbo::setField(right, "dir", 1);

            const Value buy = field("buyButton", newGroup(fw, store));
            newImageRect(fw, buy, "img/buyButton.png", L::kBuyWidth, L::kBuyHeight);
            orbo::setField(buy, "y", L::kBuyY);
            orbo::setField(buy, "isVisible", false);

            const Value sold = field("soldButton", newGroup(fw, store));
            const Value box = newRect(fw, sold, 0, 0, L::kBuyWidth - 2, L::kBuyHeight - 2);
            orbo::callField(box, "setFillColor", {box, 0.55, 0.55, 0.55});
            orbo::callField(box, "setStrokeColor", {box, 0.3, 0.3, 0.3});
            orbo::setField(box, "strokeWidth", 3);
            bitmapText(fw, sold, {.text = "sold", .fontSize = 24, .colour = "fff"});
            orbo::setField(sold, "y", L::kBuyY);
            orbo::setField(sold, "isVisible", false);

            field("itemTitle", bitmapText(fw, store, {.text = "", .colour = L::kOrangeRed, .y = L::kTitleY}));
            auto format = engine::Table::make({{"font", fw.global("pixel")},
                                               {"fontSize", 12},
                                               {"align", "center"},
                                               {"lineHeight", 1.5},
                                               {"color", "000"}});
            const Value description = orbo::callField(Value(fw.engineNamespace("display")), "newBitmapParagraph",
                                                      {"", 20, Value(format)});
            orbo::setField(description, "y", L::kDescriptionY);
            insert(store, description);
            field("itemDescription", description);

            const Value icon = field("coinIcon", still(fw, store, "uiCoin"));
            orbo::setField(icon, "x", L::kCostX);
            orbo::setField(icon, "y", L::kCostY);
            field("itemCoinCost", bitmapText(fw, store, {.text = "", .colour = "000", .anchorX = 0, .x = L::kCostX + 10,
                                                          .y = L::kCostY}));

            const Value balance = field("totalCoinsGroup", newGroup(fw, store));
            const Value balanceCoin = still(fw, balance, "uiCoin");
            orbo::setField(balanceCoin, "anchorX", 0);
            field("totalCoins", bitmapText(fw, balance, {.text = thousands(fw, orbo::data(fw).get(Value("coins"))), .fontSize = 11, .colour = "fff", .anchorX = 0, .x = 14}));
            orbo::setField(balance, "y", -h / 2 + L::kBalanceFromTop);

            const Value close = field("closeButton", newImageRect(fw, store, "img/closeButton.png", 123, 40));
            orbo::setField(close, "y", L::kCloseY);

            orbo::setField(store, "_orient", true);
            orbo::setField(store, "_x", 0.5);
            orbo::setField(store, "_y", 0.5);
            orbo::setField(store, "_controller", "gameOver.cStore");
            return store;
        },
        "gameOver.vStore");
}

}  // namespace zarbix
