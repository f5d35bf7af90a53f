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
#include "com/zarbix/Modules.h"
#include "com/zarbix/gameOver/Screens.h"
#include "com/zarbix/gameOver/StoreCelebration.h"
#include "com/zarbix/gameOver/StoreLayout.h"
#include "com/zarbix/gameOver/StoreView.h"
#include "com/zarbix/kit/Catalog.h"
#include "com/zarbix/kit/Decorated.h"
#include "com/zarbix/kit/GameEvents.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/kit/Save.h"
#include "engine/app/Engine.h"

namespace zarbix {

using namespace gameover;
using namespace screens;

namespace {

constexpr double kOpenMs = 200, kCloseMs = 100, kFreeCoinsDelayMs = 250;

// Converts byte by byte. The unsigned char parameter matters, since std::tolower is undefined for
// negative char values.
std::string lowerCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return s;
}

// The achievement a purchase of that item earns beyond "You Figured It Out".
const char* extraAchievement(const std::string& id) {
    if (id == "unlimited_candies") return "Sugar High";
    if (id == "castle_upgrade") return "Living Large";
    if (id == catalog::kBeatTheGame) return "Ransom The Princess";
    return nullptr;
}

class Store : public std::enable_shared_from_this<Store> {
public:
    Store(orbo::Framework& fw, std::shared_ptr<StoreView> view) : fw_(fw), v_(std::move(view)) {}

    void open() {
        std::weak_ptr<Store> weak = weak_from_this();
        stageSubscriber_ = ev::subscribe<ev::Stage>(fw_, [weak](const ev::Received<ev::Stage>& e) {
            auto s = weak.lock();
            if (s && e.phase == ev::Stage::render) s->showItem();
        }, "coin store: STAGE");
        storeSubscriber_ = ev::subscribe<ev::Store>(fw_, [weak](const ev::Received<ev::Store>& e) {
            if (auto s = weak.lock()) s->onStoreEvent(e);
        }, "coin store: STORE");

        const auto control = [weak](void (Store::*act)(const Value& target)) {
            return kit::touchListener([weak, act](const kit::Touch& touch) {
                auto s = weak.lock();
                if (s && !s->closing_ && touch.is(engine::TouchPhase::Ended)) ((*s).*act)(touch.target);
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

    // A celebration can close the store without any control being touched, possibly during the
    // opening fade. Attaching listeners then would put back what close() has just taken off. Each
    // listener added here has its removal in close(), so the two lists must stay in step.
    void comeAlive() {
        if (closing_) return;
        kit::addTouchListener(v_->closeButton, closeListener_);
        v_->closeButton->fields().set("keyRole", "back");  // what Escape presses (the menu focus reads it)
        kit::addTouchListener(v_->buyButton, buyListener_);
        kit::addTouchListener(v_->leftArrow, arrowListener_);
        kit::addTouchListener(v_->rightArrow, arrowListener_);
        kit::addTouchListener(v_->dimmer, killTouch(fw_));
    }

    // The store's origin is the screen's middle, so a balance 80 points wide goes to x = -40. It
    // has to run again whenever the text changes width.
    void centreBalance() {
        v_->totalCoinsGroup->setX(-v_->totalCoinsGroup->width() / 2);
    }

    bool owns(const std::string& id) {
        if (save::owns(fw_, id)) return true;
        return id == catalog::kCandy && save::owns(fw_, catalog::kUnlimitedCandies);
    }

    void showItem() {
        if (closing_) return;
        centreBalance();
        kit::remove(fw_, picture_);
        const catalog::StoreItem& item = shown();
        const auto picture = orbo::newImageRect(fw_, {.parent = root(),
                                                      .file = "img/" + std::string(item.img) + ".png",
                                                      .width = item.width,
                                                      .height = item.height});
        picture_ = Value(ObjectRef(picture));
        picture->setX(0);
        picture->setY(layout::kPictureY);

        v_->itemTitle->setText(Value(lowerCase(std::string(item.title))));
        v_->itemTitle->row()->setX(0);
        // A paragraph's text has no typed setter: writing it lays the lines out again.
        v_->itemDescription->set("text", Value(lowerCase(catalog::description(item))));

        const bool forCoins = item.coinCost > 0;
        v_->coinIcon->setVisible(forCoins);
        v_->itemCoinCost->row()->setVisible(forCoins);
        if (forCoins) v_->itemCoinCost->setText(Value(thousands(Value(item.coinCost))));

        const bool owned = owns(std::string(item.id));
        v_->buyButton->setVisible(!owned);
        v_->soldButton->setVisible(owned);
        picture->setAlpha(owned ? 0.5 : 1);
    }

    void onArrow(const Value& arrow) {
        kit::playEffect(fw_, catalog::Sfx::select);
        const long count = static_cast<long>(catalog::kStoreItems.size());
        const long dir = engine::toObject(arrow) == v_->leftArrow ? -1 : 1;
        long next = static_cast<long>(index_) + dir;
        if (next > count) next = 1;
        if (next < 1) next = count;
        index_ = static_cast<size_t>(next);
        showItem();
    }

    void onBuy(const Value&) {
        const catalog::StoreItem& item = shown();
        const std::string id(item.id);
        if (item.coinCost <= 0) {
            ev::send(fw_, ev::StorePurchase{.target = id});
            return;
        }
        const double balance = save::get(fw_, save::coins);
        if (item.coinCost > balance) return;
        // The item and the coins go into the save together, or the player is not charged.
        if (!record(id)) return;
        const double newBalance = balance - item.coinCost;
        v_->totalCoins->setText(Value(thousands(Value(newBalance))));
        save::set(fw_, save::coins, newBalance);
        kit::saveProgress(fw_);
        ev::send(fw_, ev::StorePurchase{.target = id});
        showItem();
    }

    void onStoreEvent(const ev::Received<ev::Store>& e) {
        if (const auto purchase = e.as<ev::StorePurchase>()) {
            purchased(purchase->target);
        } else if (const auto free = e.as<ev::StoreFreeCoins>()) {
            const double amount = free->amount;
            save::set(fw_, save::coins, save::get(fw_, save::coins) + amount);
            kit::saveProgress(fw_);  // the reminder that paid them is gone already
            std::weak_ptr<Store> weak = weak_from_this();
            kit::after(fw_, kFreeCoinsDelayMs, [weak] {
                auto s = weak.lock();
                if (!s || s->closing_) return;
                s->v_->totalCoins->setText(Value(thousands(Value(save::get(s->fw_, save::coins)))));
                s->centreBalance();
                kit::playEffect(s->fw_, catalog::Sfx::coin);
                s->showItem();
            });
        }
    }

    void purchased(const std::string& id) {
        const catalog::StoreItem* match = catalog::storeItem(id);
        std::weak_ptr<Store> weak = weak_from_this();
        orbo::Framework* f = &fw_;
        celebrate(fw_, match ? std::string(match->title) : std::string("an item"), [weak, f, id] {
            if (id != catalog::kBeatTheGame) return;
            if (auto s = weak.lock()) s->close();
            ev::send<ev::Navigation>(*f, ev::Navigation::play_purchased_ending);
        });
        kit::playEffect(fw_, catalog::Sfx::chaChing);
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
            save::setOwned(fw_, id, true);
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
        kit::playEffect(fw_, catalog::Sfx::select);
        kit::removeTouchListener(v_->closeButton, closeListener_);
        kit::removeTouchListener(v_->buyButton, buyListener_);
        kit::removeTouchListener(v_->leftArrow, arrowListener_);
        kit::removeTouchListener(v_->rightArrow, arrowListener_);
        kit::removeTouchListener(v_->dimmer, killTouch(fw_));
        ev::unsubscribe<ev::Stage>(fw_, stageSubscriber_);
        ev::unsubscribe<ev::Store>(fw_, storeSubscriber_);
        stageSubscriber_ = storeSubscriber_ = Value();
        ev::sendClosing(fw_, ev::Closing::storeMenu);
        orbo::Framework* f = &fw_;
        const GroupRef store = root();
        const Value overlay = store && store->parent() ? Value(ObjectRef(store->parent())) : (store ? Value(ObjectRef(store)) : Value());
        fadeTo(fw_, store, 0, kCloseMs, "inQuad", [f, overlay] { kit::remove(*f, overlay); });
    }

    orbo::Framework& fw_;
    std::shared_ptr<StoreView> v_;  // the view owns this controller and its parts
    const catalog::StoreItem& shown() const { return catalog::kStoreItems[index_ - 1]; }

    size_t index_ = 1;  // the item shown, from 1
    Value picture_;
    bool closing_ = false;
    Value stageSubscriber_, storeSubscriber_;
    // Kept because removing a listener takes the same value that was added.
    Value closeListener_, buyListener_, arrowListener_;
};

}  // namespace

engine::Value modules::zarbix_gameOver_cStore(orbo::Framework& fw) {
    return orbo::op(
        [&fw](Args a) {
            // The shared_ptr has to exist before open(), which takes weak pointers to the
            // controller.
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
