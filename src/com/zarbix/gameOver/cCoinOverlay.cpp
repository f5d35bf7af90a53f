// com.zarbix.gameOver.cCoinOverlay: keeps the coin overlay's balance row current. On attach it
// shows the formatted `coins` and listens to DATA; every `set` of "coins" (a share reward, free
// coins, a purchase) replaces the figure at once. The overlay's `exit` ends the subscription.
#include <memory>

#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"
#include "com/orbo/data.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/gameOver/ScreenKit.h"
#include "engine/bindings/ObjectValue.h"

namespace zarbix {

using namespace gameover;

engine::Value modules::zarbix_gameOver_cCoinOverlay(orbo::Framework& fw) {
    return orbo::op(
        [&fw](Args a) {
            const Value overlay = engine::arg(a, 0);
            // Held weakly: the subscription lives in the dispatcher, the text on the overlay.
            std::weak_ptr<engine::DisplayObject> total = engine::toObject(orbo::getField(overlay, "totalValue"));
            const auto show = [&fw, total](const Value& coins) {
                if (auto t = total.lock()) orbo::setField(Value(t), "text", thousands(fw, coins));
            };
            show(orbo::data(fw).get(Value("coins")));
            const Value subscriber = orbo::handler(
                [show](const TableRef& r) {
                    if (r->get("phase") == "set" && r->get("key") == "coins") show(r->get("value"));
                },
                "coin overlay: DATA");
            const Value dataEvents(orbo::events(fw).ns("DATA"));
            orbo::dispatcher(fw).subscribe(dataEvents, subscriber);
            orbo::setField(overlay, "exit", orbo::op(
                                                [&fw, dataEvents, subscriber](Args) {
                                                    orbo::dispatcher(fw).unsubscribe(dataEvents, subscriber);
                                                    return Value();
                                                },
                                                "coin overlay exit"));
            return Value();
        },
        "gameOver.cCoinOverlay");
}

}  // namespace zarbix
