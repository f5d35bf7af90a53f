// com.zarbix.gameOver.cCoinOverlay: keeps the coin overlay's balance row current. On attach it
// shows the formatted `coins` and listens to DATA; every `set` of "coins" (a share reward, free
// coins, a purchase) replaces the figure at once. The overlay's `exit` ends the subscription.
#include <memory>

#include "com/orbo/data.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/gameOver/CoinOverlayView.h"
#include "com/zarbix/gameOver/Screens.h"
#include "com/zarbix/kit/GameEvents.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/kit/Save.h"

namespace zarbix {

using namespace gameover;
using namespace screens;

engine::Value modules::zarbix_gameOver_cCoinOverlay(orbo::Framework& fw) {
    return orbo::op(
        [&fw](Args a) {
            const std::shared_ptr<CoinOverlayView> v = kit::partsOf<CoinOverlayView>(engine::arg(a, 0), "gameOver.cCoinOverlay");
            // Held weakly: the subscription lives in the dispatcher, the text on the overlay.
            std::weak_ptr<orbo::BitmapText> total = v->totalValue;
            const auto show = [total](const Value& coins) {
                if (auto t = total.lock()) t->setText(Value(thousands(coins)));
            };
            show(Value(save::get(fw, save::coins)));
            const Value subscriber = ev::subscribe<ev::Data>(
                fw,
                [show](const ev::Received<ev::Data>& e) {
                    if (const auto set = e.as<ev::DataSet>(); set && set->key == save::coins.name) show(set->value);
                },
                "coin overlay: DATA");
            v->exit = [&fw, subscriber] { ev::unsubscribe<ev::Data>(fw, subscriber); };
            return Value();
        },
        "gameOver.cCoinOverlay");
}

}  // namespace zarbix
