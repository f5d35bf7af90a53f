#include "bot/StoreShopper.h"

#include "engine/app/Engine.h"
#include "engine/display/Display.h"
#include "engine/display/Group.h"

#include <string_view>
#include <utility>

namespace bot {

namespace {

// The store's buttons, from the middle of the screen where the store stands.
constexpr double kArrowX = 108, kArrowY = -48, kBuyY = 98, kCloseY = 184;
constexpr int kOpenFrames = 30;       // the store fades in; its buttons wake at the end
constexpr int kCelebrateFrames = 20;  // a purchase's celebration fades in before it takes a tap
constexpr int kPageFrames = 8;

// The store's group: the one that names its sold marker.
engine::ObjectRef findStore(const engine::ObjectRef& o) {
    if (!o || !o->isLive()) return nullptr;
    if (o->get("soldButton").isObject()) return o;
    if (!o->isGroup()) return nullptr;
    for (const auto& child : static_cast<const engine::Group&>(*o).children())
        if (auto found = findStore(child)) return found;
    return nullptr;
}

}  // namespace

void StoreShopper::begin() {
    stage_ = Stage::Opening;
    item_ = 0;
    wait_ = kOpenFrames;
    tried_ = false;
}

std::optional<bool> StoreShopper::shownSold(const engine::Engine& constEngine) const {
    auto& engine = const_cast<engine::Engine&>(constEngine);  // only read
    const auto store = findStore(engine.display().stage());
    if (!store) return std::nullopt;
    return store->get("soldButton").asObject()->isVisible();
}

void StoreShopper::note(int item, bool sold) {
    if (sold && !owned_[item]) bought_.emplace_back(kStoreItems[item]);
    owned_[item] = sold;
}

bool StoreShopper::owns(const char* item) const {
    for (int i = 0; i < kStoreItemCount; ++i)
        if (std::string_view(kStoreItems[i]) == item) return owned_[i];
    return false;
}

void StoreShopper::roundStarted() {
    if (!owns("unlimited_candies")) owned_[0] = false;
}

std::vector<std::string> StoreShopper::takeBought() { return std::exchange(bought_, {}); }

StoreStep StoreShopper::step(const engine::Engine& engine) {
    StoreStep s;
    if (wait_ > 0) {
        --wait_;
        return s;
    }
    const auto& c = engine.content();
    const double cx = c.contentWidth / 2, cy = c.contentHeight / 2;
    switch (stage_) {
        case Stage::Opening: stage_ = Stage::Look; [[fallthrough]];
        case Stage::Look: {
            const auto sold = shownSold(engine);
            if (!sold) {  // the store is gone (closed from elsewhere): nothing left to do here
                s.done = true;
                return s;
            }
            note(item_, *sold);
            if (!*sold && !tried_) {
                s.tap = {cx, cy + kBuyY};
                tried_ = true;
                stage_ = Stage::Bought;
                wait_ = kCelebrateFrames;
                return s;
            }
            stage_ = Stage::Next;
            return step(engine);
        }
        case Stage::Bought: {
            // A purchase celebrates over everything; a tap anywhere dismisses it, and with none
            // the tap lands on the store's dimmer, which swallows it.
            const bool last = item_ == kStoreItemCount - 1;
            if (const auto sold = shownSold(engine)) note(item_, *sold);
            s.tap = {cx, c.screenOriginY + 12};
            if (last && owned_[item_]) {
                s.toEnding = true;
                s.done = true;
                return s;
            }
            stage_ = Stage::Next;
            wait_ = kCelebrateFrames;
            return s;
        }
        case Stage::Next:
            tried_ = false;
            if (++item_ >= kStoreItemCount) {
                s.tap = {cx, cy + kCloseY};
                stage_ = Stage::Closing;
                wait_ = 20;
                return s;
            }
            s.tap = {cx + kArrowX, cy + kArrowY};
            stage_ = Stage::Look;
            wait_ = kPageFrames;
            return s;
        case Stage::Closing: s.done = true; return s;
    }
    return s;
}

}  // namespace bot
