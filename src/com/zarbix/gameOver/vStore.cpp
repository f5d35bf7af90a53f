// com.zarbix.gameOver.vStore: the coin store's view. A group placed at the middle of the screen
// holding the scroll, the paging arrows, the buy button and sold marker, the item's name,
// description and cost, the coin balance at the top of the screen and the close button; the
// controller gameOver.cStore gets them as a StoreView and draws the item picture itself.
#include "com/orbo/Access.h"
#include "com/orbo/DisplayDefs.h"
#include "com/orbo/content.h"
#include "com/orbo/data.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/gameOver/Screens.h"
#include "com/zarbix/gameOver/StoreLayout.h"
#include "com/zarbix/gameOver/StoreView.h"
#include "com/zarbix/kit/Decorated.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/kit/Save.h"

namespace zarbix {

using namespace gameover;
using namespace screens;

// Builds the parts in their resting state: title, description and cost are empty, and the buy
// button and sold marker are hidden. The controller's showItem fills them in for the current item
// when the stage reports a render. No touch listeners are attached here either; the controller
// adds them after its opening fade.
engine::Value modules::zarbix_gameOver_vStore(orbo::Framework& fw) {
    return orbo::op(
        [&fw](Args) {
            namespace L = layout;
            const orbo::ScreenMetrics& screen = orbo::screen(fw).metrics;
            auto v = std::make_shared<StoreView>();
            const GroupRef store = orbo::newGroup(fw, orbo::GroupDef{});
            // The controller reaches the root through lock(), so this is a weak link. The group
            // keeps the view parts, and a strong pointer back to it would make a cycle that never
            // frees.
            v->root = store;
            // Each part is also a field of the store, under its own name.
            const auto named = [&store](const char* name, auto part) {
                // The part is passed back with its concrete type, so one statement can create it,
                // publish it as a field and store it in the view.
                store->fields().set(name, Value(ObjectRef(part)));
                return part;
            };

            v->dimmer = named("dimmer", orbo::newRect(fw, {.parent = store, .width = screen.screenWidth, .height = screen.screenHeight}));
            // Not drawn, yet still hit by touches over the whole screen. The controller hangs its
            // touch-killing listener on it, and as the first child it lies behind the other parts.
            v->dimmer->setVisible(false);
            v->dimmer->setHitTestable(true);
            orbo::newImageRect(fw, {.parent = store, .file = "img/scroll.png", .width = L::kScrollWidth, .height = L::kScrollHeight});

            v->leftArrow = named("leftArrow", still(fw, store, "leftArrow"));
            v->leftArrow->setX(-L::kArrowX);
            v->leftArrow->setY(L::kPictureY);
            v->rightArrow = named("rightArrow", still(fw, store, "leftArrow"));
            // The right arrow is the left arrow's picture mirrored. The controller tells them
            // apart by comparing the touched object with leftArrow and pages forward for the other
            // one.
            v->rightArrow->setXScale(-1);
            v->rightArrow->setX(L::kArrowX);
            v->rightArrow->setY(L::kPictureY);

            v->buyButton = named("buyButton", orbo::newGroup(fw, {.parent = store}));
            orbo::newImageRect(fw, {.parent = v->buyButton, .file = "img/buyButton.png", .width = L::kBuyWidth, .height = L::kBuyHeight});
            v->buyButton->setY(L::kBuyY);
            // Buy button and sold marker share the same y, so they must not show together.
            // showItem sets their visibility to opposite values, depending on whether the item is
            // owned.
            v->buyButton->setVisible(false);

            v->soldButton = named("soldButton", orbo::newGroup(fw, {.parent = store}));
            const auto box = orbo::newRect(fw, {.parent = v->soldButton, .width = L::kBuyWidth - 2, .height = L::kBuyHeight - 2});
            kit::setFill(box, {0.55, 0.55, 0.55, 1});
            kit::setStroke(box, {0.3, 0.3, 0.3});
            box->setStrokeWidth(3);
            label(fw, v->soldButton, {.text = "sold", .fontSize = 24, .colour = "fff"});
            v->soldButton->setY(L::kBuyY);
            v->soldButton->setVisible(false);

            v->itemTitle = named("itemTitle", label(fw, store, {.text = "", .colour = L::kOrangeRed, .y = L::kTitleY}));
            auto format = engine::Table::make({{"font", fw.global("pixel")},
                                               {"fontSize", 12},
                                               {"align", "center"},
                                               {"lineHeight", 1.5},
                                               {"color", "000"}});
            v->itemDescription = orbo::BitmapParagraph::create(fw, Value(""), 20, Value(format));
            v->itemDescription->setY(L::kDescriptionY);
            // The paragraph was created without a parent, so it has to be inserted by hand. The
            // call after it just publishes the field, and its result is not needed.
            store->insert(v->itemDescription);
            named("itemDescription", v->itemDescription);

            v->coinIcon = named("coinIcon", still(fw, store, "uiCoin"));
            v->coinIcon->setX(L::kCostX);
            v->coinIcon->setY(L::kCostY);
            // Anchored at its left edge, 10 points right of the coin's position, so a longer price
            // grows away from the icon. For an item without a coin cost, showItem hides both.
            v->itemCoinCost = named("itemCoinCost", label(fw, store, {.text = "", .colour = "000", .anchorX = 0, .x = L::kCostX + 10,
                                                                      .y = L::kCostY}));

            // Coin and number are laid out rightwards from the group's own origin, and x is left
            // unset here. The controller's centreBalance shifts the group by half its width, for
            // example to x = -30 when it is 60 wide.
            v->totalCoinsGroup = named("totalCoinsGroup", orbo::newGroup(fw, {.parent = store}));
            still(fw, v->totalCoinsGroup, "uiCoin")->setAnchorX(0);
            // This is the balance at building time. Later changes reach the text through the
            // controller, after a purchase or free coins.
            v->totalCoins = named("totalCoins", label(fw, v->totalCoinsGroup, {.text = thousands(Value(save::get(fw, save::coins))),
                                                                             .fontSize = 11, .colour = "fff", .anchorX = 0, .x = 14}));
            // The store's origin is the middle of the screen, so the top edge is at minus half the
            // height: -240 on a screen 480 high, with the distance from the top added to that.
            v->totalCoinsGroup->setY(-screen.screenHeight / 2 + L::kBalanceFromTop);

            v->closeButton = named("closeButton", orbo::newImageRect(fw, {.parent = store, .file = "img/closeButton.png", .width = 123, .height = 40}));
            v->closeButton->setY(L::kCloseY);

            placeOnScreen(store, 0.5, 0.5);
            store->fields().set("_controller", "gameOver.cStore");
            // The controller fetches the parts back from the view as a StoreView, so this type
            // must match the one it asks for. The move leaves v empty, so every part has to be set
            // before this line.
            kit::keepParts(store, std::move(v));
            return Value(ObjectRef(store));
        },
        "gameOver.vStore");
}

}  // namespace zarbix
