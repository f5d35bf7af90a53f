// com.zarbix.gameOver.cStore: the coin store's controller. Pages through STORE_ITEMS one item at
// a time, sells the shown item for coins (or grants it when it has no cost), celebrates every
// `purchase` of STORE and records the item's flag, adds the coins of `freeCoins`, and closes on the
// close button or after the celebration of the last item, announcing "closing_store_menu" and
// removing the whole overlay it was rendered in. The controls live only from the end of the
// opening fade until closing starts.
#include <algorithm>
#include <cctype>
#include <memory>

#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"
#include "com/orbo/data.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/gameOver/ScreenKit.h"
#include "com/zarbix/gameOver/StoreCelebration.h"
#include "com/zarbix/gameOver/StoreLayout.h"
#include "engine/app/Engine.h"
#include "engine/bindings/ObjectValue.h"

namespace zarbix {

using namespace gameover;

namespace {

constexpr double kOpenMs = 200, kCloseMs = 100, kFreeCoinsDelayMs = 250;
constexpr const char* kLastItem = "beat_the_game";

std::string lowerCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return s;
}

// The achievement a purchase of that item earns beyond "You Figured It Out".
const char* extraAchievement(const std::string& id) {
    if (id == "unlimited_candies") return "Sugar High";
    if (id == "castle_upgrade") return "Living Large";
    if (id == kLastItem) return "Ransom The Princess";
    return nullptr;
}

class Store : public std::enable_shared_from_this<Store> {
public:
    Store(orbo::Framework& fw, const Value& view) : fw_(fw), view_(engine::toObject(view)) {}

    void open() {
        std::weak_ptr<Store> weak = weak_from_this();
        stageSubscriber_ = orbo::handler([weak](const TableRef& r) {
            auto s = weak.lock();
            if (s && r->get("phase") == "render") s->showItem();
        }, "coin store: STAGE");
        storeSubscriber_ = orbo::handler([weak](const TableRef& r) {
            if (auto s = weak.lock()) s->onStoreEvent(r);
        }, "coin store: STORE");
        orbo::dispatcher(fw_).subscribe(Value(orbo::events(fw_).ns("STAGE")), stageSubscriber_);
        orbo::dispatcher(fw_).subscribe(Value(orbo::events(fw_).ns("STORE")), storeSubscriber_);

        const auto control = [weak](void (Store::*act)(const Value& target)) {
            return touchListener([weak, act](const TableRef& event) {
                auto s = weak.lock();
                if (s && !s->closing_ && event->get("phase") == "ended") ((*s).*act)(event->get("target"));
                return Value(true);
            }, "coin store control");
        };
        closeListener_ = control(&Store::onClose);
        buyListener_ = control(&Store::onBuy);
        arrowListener_ = control(&Store::onArrow);

        orbo::setField(view(), "alpha", 0);
        fadeTo(fw_, view(), 1, kOpenMs, "inQuad", [weak] {
            if (auto s = weak.lock()) s->comeAlive();
        });
    }

private:
    Value view() const {
        auto o = view_.lock();
        return o ? Value(o) : Value();
    }
    Value part(const char* name) const { return orbo::getField(view(), name); }
    orbo::DataStore& data() { return orbo::data(fw_); }
    Value items() const { return fw_.global("STORE_ITEMS"); }

    void comeAlive() {
        if (closing_) return;
        listenToTouches(part("closeButton"), closeListener_);
        orbo::setField(part("closeButton"), "keyRole", "back");  // what Escape presses
        listenToTouches(part("buyButton"), buyListener_);
        listenToTouches(part("leftArrow"), arrowListener_);
        listenToTouches(part("rightArrow"), arrowListener_);
        listenToTouches(part("dimmer"), killTouch(fw_));
    }

    void centreBalance() {
        const Value group = part("totalCoinsGroup");
        orbo::setField(group, "x", -orbo::getField(group, "width").asNumber() / 2);
    }

    bool owns(const std::string& id) {
        if (data().get(Value("store." + id)).truthy()) return true;
        return id == "candy" && data().get(Value("store.unlimited_candies")).truthy();
    }

    void showItem() {
        if (closing_) return;
        centreBalance();
        remove(fw_, picture_);
        const TableRef list = items().asTable();
        if (!list || list->length() == 0) return;
        item_ = list->at(index_);
        const TableRef item = item_.asTable();
        picture_ = newImageRect(fw_, view(), "img/" + item->get("img").toText() + ".png", item->get("width").asNumber(),
                                item->get("height").asNumber());
        orbo::setField(picture_, "x", 0);
        orbo::setField(picture_, "y", layout::kPictureY);

        const Value title = part("itemTitle");
        orbo::setField(title, "text", lowerCase(item->get("title").toText()));
        orbo::setField(title, "x", 0);
        orbo::setField(part("itemDescription"), "text", lowerCase(item->get("description").toText()));

        const Value cost = item->get("coinCost");
        orbo::setField(part("coinIcon"), "isVisible", !cost.isNil());
        orbo::setField(part("itemCoinCost"), "isVisible", !cost.isNil());
        if (!cost.isNil()) orbo::setField(part("itemCoinCost"), "text", thousands(fw_, cost));

        const bool owned = owns(item->get("storeID").toText());
        orbo::setField(part("buyButton"), "isVisible", !owned);
        orbo::setField(part("soldButton"), "isVisible", owned);
        orbo::setField(picture_, "alpha", owned ? 0.5 : 1);
    }

    void onArrow(const Value& arrow) {
        playEffect(fw_, "select");
        const long count = static_cast<long>(items().asTable()->length());
        long next = static_cast<long>(index_) + static_cast<long>(orbo::getField(arrow, "dir").asNumber());
        if (next > count) next = 1;
        if (next < 1) next = count;
        index_ = static_cast<size_t>(next);
        showItem();
    }

    void onBuy(const Value&) {
        const TableRef item = item_.asTable();
        if (!item) return;
        const Value id = item->get("storeID");
        const Value cost = item->get("coinCost");
        if (cost.isNil()) {
            sendEvent(fw_, "STORE", "purchase", "target", id);
            return;
        }
        const double balance = data().get(Value("coins")).asNumber();
        if (cost.asNumber() > balance) return;
        // The item and the coins go into the save together, or the player is not charged.
        if (!record(id.toText())) return;
        const double newBalance = balance - cost.asNumber();
        orbo::setField(part("totalCoins"), "text", thousands(fw_, newBalance));
        data().set(Value("coins"), Value(newBalance));
        data().save();
        sendEvent(fw_, "STORE", "purchase", "target", id);
        showItem();
    }

    void onStoreEvent(const TableRef& record) {
        const Value phase = record->get("phase");
        if (phase == "purchase") {
            purchased(record->get("target"));
        } else if (phase == "freeCoins") {
            const double amount = record->get("amount").asNumber();
            data().set(Value("coins"), Value(data().get(Value("coins")).asNumber() + amount));
            std::weak_ptr<Store> weak = weak_from_this();
            after(fw_, kFreeCoinsDelayMs, [weak] {
                auto s = weak.lock();
                if (!s || s->closing_) return;
                orbo::setField(s->part("totalCoins"), "text", thousands(s->fw_, s->data().get(Value("coins"))));
                s->centreBalance();
                playEffect(s->fw_, "coin");
                s->showItem();
            });
        }
    }

    void purchased(const Value& target) {
        TableRef match;
        if (const TableRef list = items().asTable())
            for (const Value& item : list->items())
                if (item.isTable() && item.asTable()->get("storeID") == target) {
                    match = item.asTable();
                    break;
                }
        const std::string id = target.toText();
        std::weak_ptr<Store> weak = weak_from_this();
        orbo::Framework* f = &fw_;
        celebrate(fw_, match ? match->get("title").toText() : std::string("an item"), [weak, f, id] {
            if (id != kLastItem) return;
            if (auto s = weak.lock()) s->close();
            sendEvent(*f, "NAVIGATION", "play_purchased_ending");
        });
        playEffect(fw_, "chaChing");
        const Value leaderboard = fw_.global("Leaderboard");
        orbo::callField(leaderboard, "achieve", {"You Figured It Out"});
        if (match && record(id)) {
            if (const char* extra = extraAchievement(id)) orbo::callField(leaderboard, "achieve", {extra});
        }
        data().save();
    }

    // Marks the item as owned; false, said in the log, when the saved purchases cannot hold it (a
    // `store` that is not a table).
    bool record(const std::string& id) {
        try {
            data().set(Value("store." + id), true);
            return true;
        } catch (const orbo::Error& e) {
            fw_.engine().log().info("coin store: the purchase of \"" + id + "\" cannot be recorded (" + e.what() +
                                    "); nothing was charged");
            return false;
        }
    }

    void onClose(const Value&) { close(); }

    void close() {
        if (closing_) return;
        closing_ = true;
        playEffect(fw_, "select");
        stopListeningToTouches(part("closeButton"), closeListener_);
        stopListeningToTouches(part("buyButton"), buyListener_);
        stopListeningToTouches(part("leftArrow"), arrowListener_);
        stopListeningToTouches(part("rightArrow"), arrowListener_);
        stopListeningToTouches(part("dimmer"), killTouch(fw_));
        orbo::dispatcher(fw_).unsubscribe(Value(orbo::events(fw_).ns("STAGE")), stageSubscriber_);
        orbo::dispatcher(fw_).unsubscribe(Value(orbo::events(fw_).ns("STORE")), storeSubscriber_);
        stageSubscriber_ = storeSubscriber_ = Value();
        sendAdHoc(fw_, "closing_store_menu");
        orbo::Framework* f = &fw_;
        const engine::ObjectRef store = view_.lock();
        const Value overlay = store && store->parent() ? Value(engine::ObjectRef(store->parent())) : view();
        fadeTo(fw_, view(), 0, kCloseMs, "inQuad", [f, overlay] { remove(*f, overlay); });
    }

    orbo::Framework& fw_;
    std::weak_ptr<engine::DisplayObject> view_;  // the view owns this controller
    size_t index_ = 1;
    Value item_, picture_;
    bool closing_ = false;
    Value stageSubscriber_, storeSubscriber_;
    Value closeListener_, buyListener_, arrowListener_;
};

}  // namespace

engine::Value modules::zarbix_gameOver_cStore(orbo::Framework& fw) {
    return orbo::op(
        [&fw](Args a) {
            auto store = std::make_shared<Store>(fw, engine::arg(a, 0));
            store->open();
            // Kept in the view's `_controllerReference`, so the controller lives as long as the view.
            auto reference = engine::Table::make();
            reference->setNative(store);
            return Value(reference);
        },
        "gameOver.cStore");
}

}  // namespace zarbix
