// com.zarbix.gameOver.cStore: the coin store's controller. Pages through STORE_ITEMS one item at
// a time, sells the shown item for coins (or grants it when it has no cost), celebrates every
// `purchase` of STORE and records the item's flag, adds the coins of `freeCoins`, and closes on the
// close button or after the celebration of the last item, announcing "closing_store_menu" and
// removing the whole overlay it was rendered in. The controls live only from the end of the
// opening fade until closing starts.
#include <algorithm>
#include <cctype>
#include <memory>

#include "com/orbo/Access.h"
#include "com/orbo/DisplayDefs.h"
#include "com/orbo/Error.h"
#include "com/orbo/data.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/gameOver/Screens.h"
#include "com/zarbix/gameOver/StoreCelebration.h"
#include "com/zarbix/gameOver/StoreLayout.h"
#include "com/zarbix/gameOver/StoreView.h"
#include "com/zarbix/kit/Decorated.h"
#include "com/zarbix/kit/Kit.h"
#include "engine/app/Engine.h"

namespace zarbix {

using namespace gameover;
using namespace screens;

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
    Store(orbo::Framework& fw, std::shared_ptr<StoreView> view) : fw_(fw), v_(std::move(view)) {}

    void open() {
        std::weak_ptr<Store> weak = weak_from_this();
        stageSubscriber_ = kit::subscribe(fw_, "STAGE", [weak](const TableRef& r) {
            auto s = weak.lock();
            if (s && r->get("phase") == "render") s->showItem();
        }, "coin store: STAGE");
        storeSubscriber_ = kit::subscribe(fw_, "STORE", [weak](const TableRef& r) {
            if (auto s = weak.lock()) s->onStoreEvent(r);
        }, "coin store: STORE");

        const auto control = [weak](void (Store::*act)(const Value& target)) {
            return kit::touchListener([weak, act](const TableRef& event) {
                auto s = weak.lock();
                if (s && !s->closing_ && event->get("phase") == "ended") ((*s).*act)(event->get("target"));
                return Value(true);
            }, "coin store control");
        };
        closeListener_ = control(&Store::onClose);
        buyListener_ = control(&Store::onBuy);
        arrowListener_ = control(&Store::onArrow);

        root()->setAlpha(0);
        fadeTo(fw_, root(), 1, kOpenMs, "inQuad", [weak] {
            if (auto s = weak.lock()) s->comeAlive();
        });
    }

private:
    GroupRef root() const { return v_->root.lock(); }
    orbo::DataStore& data() { return orbo::data(fw_); }
    Value items() const { return fw_.global("STORE_ITEMS"); }

    void comeAlive() {
        if (closing_) return;
        kit::addTouchListener(v_->closeButton, closeListener_);
        v_->closeButton->fields().set("keyRole", "back");  // what Escape presses (the menu focus reads it)
        kit::addTouchListener(v_->buyButton, buyListener_);
        kit::addTouchListener(v_->leftArrow, arrowListener_);
        kit::addTouchListener(v_->rightArrow, arrowListener_);
        kit::addTouchListener(v_->dimmer, killTouch(fw_));
    }

    void centreBalance() {
        v_->totalCoinsGroup->setX(-v_->totalCoinsGroup->width() / 2);
    }

    bool owns(const std::string& id) {
        if (data().get(Value("store." + id)).truthy()) return true;
        return id == "candy" && data().get(Value("store.unlimited_candies")).truthy();
    }

    void showItem() {
        if (closing_) return;
        centreBalance();
        kit::remove(fw_, picture_);
        const TableRef list = items().asTable();
        if (!list || list->length() == 0) return;
        item_ = list->at(index_);
        const TableRef item = item_.asTable();
        const auto picture = orbo::newImageRect(fw_, {.parent = root(),
                                                      .file = "img/" + item->get("img").toText() + ".png",
                                                      .width = item->get("width").asNumber(),
                                                      .height = item->get("height").asNumber()});
        picture_ = Value(ObjectRef(picture));
        picture->setX(0);
        picture->setY(layout::kPictureY);

        v_->itemTitle->setText(Value(lowerCase(item->get("title").toText())));
        v_->itemTitle->row()->setX(0);
        // A paragraph's text has no typed setter: writing it lays the lines out again.
        v_->itemDescription->set("text", Value(lowerCase(item->get("description").toText())));

        const Value cost = item->get("coinCost");
        v_->coinIcon->setVisible(!cost.isNil());
        v_->itemCoinCost->row()->setVisible(!cost.isNil());
        if (!cost.isNil()) v_->itemCoinCost->setText(Value(thousands(cost)));

        const bool owned = owns(item->get("storeID").toText());
        v_->buyButton->setVisible(!owned);
        v_->soldButton->setVisible(owned);
        picture->setAlpha(owned ? 0.5 : 1);
    }

    void onArrow(const Value& arrow) {
        kit::playEffect(fw_, "select");
        const long count = static_cast<long>(items().asTable()->length());
        const long dir = engine::toObject(arrow) == v_->leftArrow ? -1 : 1;
        long next = static_cast<long>(index_) + dir;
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
            kit::send(fw_, "STORE", "purchase", {{"target", id}});
            return;
        }
        const double balance = data().get(Value("coins")).asNumber();
        if (cost.asNumber() > balance) return;
        // The item and the coins go into the save together, or the player is not charged.
        if (!record(id.toText())) return;
        const double newBalance = balance - cost.asNumber();
        v_->totalCoins->setText(Value(thousands(Value(newBalance))));
        data().set(Value("coins"), Value(newBalance));
        kit::saveProgress(fw_);
        kit::send(fw_, "STORE", "purchase", {{"target", id}});
        showItem();
    }

    void onStoreEvent(const TableRef& record) {
        const Value phase = record->get("phase");
        if (phase == "purchase") {
            purchased(record->get("target"));
        } else if (phase == "freeCoins") {
            const double amount = record->get("amount").asNumber();
            data().set(Value("coins"), Value(data().get(Value("coins")).asNumber() + amount));
            kit::saveProgress(fw_);  // the reminder that paid them is gone already
            std::weak_ptr<Store> weak = weak_from_this();
            kit::after(fw_, kFreeCoinsDelayMs, [weak] {
                auto s = weak.lock();
                if (!s || s->closing_) return;
                s->v_->totalCoins->setText(Value(thousands(s->data().get(Value("coins")))));
                s->centreBalance();
                kit::playEffect(s->fw_, "coin");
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
            kit::send(*f, "NAVIGATION", "play_purchased_ending");
        });
        kit::playEffect(fw_, "chaChing");
        const Value leaderboard = fw_.global("Leaderboard");
        orbo::callField(leaderboard, "achieve", {"You Figured It Out"});
        if (match && record(id)) {
            if (const char* extra = extraAchievement(id)) orbo::callField(leaderboard, "achieve", {extra});
        }
        kit::saveProgress(fw_);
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
        kit::playEffect(fw_, "select");
        kit::removeTouchListener(v_->closeButton, closeListener_);
        kit::removeTouchListener(v_->buyButton, buyListener_);
        kit::removeTouchListener(v_->leftArrow, arrowListener_);
        kit::removeTouchListener(v_->rightArrow, arrowListener_);
        kit::removeTouchListener(v_->dimmer, killTouch(fw_));
        kit::unsubscribe(fw_, "STAGE", stageSubscriber_);
        kit::unsubscribe(fw_, "STORE", storeSubscriber_);
        stageSubscriber_ = storeSubscriber_ = Value();
        kit::sendAdHoc(fw_, "closing_store_menu");
        orbo::Framework* f = &fw_;
        const GroupRef store = root();
        const Value overlay = store && store->parent() ? Value(ObjectRef(store->parent())) : (store ? Value(ObjectRef(store)) : Value());
        fadeTo(fw_, store, 0, kCloseMs, "inQuad", [f, overlay] { kit::remove(*f, overlay); });
    }

    orbo::Framework& fw_;
    std::shared_ptr<StoreView> v_;  // the view owns this controller and its parts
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
            auto store = std::make_shared<Store>(fw, kit::partsOf<StoreView>(engine::arg(a, 0), "gameOver.cStore"));
            store->open();
            // Kept in the view's `_controllerReference`, so the controller lives as long as the view.
            auto reference = engine::Table::make();
            reference->setNative(store);
            return Value(reference);
        },
        "gameOver.cStore");
}

}  // namespace zarbix
