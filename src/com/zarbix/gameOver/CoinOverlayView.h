// The coin overlay's parts, built by gameOver.vCoinOverlay and handed to its controller
// gameOver.cCoinOverlay and to the game-over screen (kept on the overlay's group). The view also
// names the three value texts as fields (`roundValue`, `bestValue`, `totalValue`), for readers by
// name.
#pragma once

#include <functional>
#include <memory>

#include "com/orbo/BitmapText.h"

namespace zarbix::gameover {

struct CoinOverlayView {
    std::shared_ptr<orbo::BitmapText> roundValue, bestValue, totalValue;
    // Set by the controller: ends its watch of the balance (the screen calls it on closing).
    std::function<void()> exit;
};

}  // namespace zarbix::gameover
