// The coin store's parts, built by gameOver.vStore and handed to its controller gameOver.cStore
// (kept on the store's group). The view also names each part as a field of the group, for
// readers by name.
#pragma once

#include <memory>

#include "com/orbo/BitmapParagraph.h"
#include "com/orbo/BitmapText.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"

namespace zarbix::gameover {

struct StoreView {
    std::weak_ptr<engine::Group> root;              // the store (weak: the store keeps this struct)
    std::shared_ptr<engine::Rect> dimmer;           // catches touches around the scroll
    std::shared_ptr<engine::Image> leftArrow, rightArrow;
    engine::GroupRef buyButton, soldButton;
    std::shared_ptr<orbo::BitmapText> itemTitle;
    std::shared_ptr<orbo::BitmapParagraph> itemDescription;
    std::shared_ptr<engine::Image> coinIcon;
    std::shared_ptr<orbo::BitmapText> itemCoinCost;
    engine::GroupRef totalCoinsGroup;               // the balance at the top of the screen
    std::shared_ptr<orbo::BitmapText> totalCoins;
    std::shared_ptr<engine::Image> closeButton;
};

}  // namespace zarbix::gameover
