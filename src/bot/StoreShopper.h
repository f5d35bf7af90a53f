// StoreShopper: a player's visit to the coin store. It pages through the items from the first,
// presses buy on every one the store does not show as sold (the cheapest come first, the free
// unlimited candies second), dismisses the celebration a purchase brings, and closes the store
// after the last item. It reads only what the store shows (the sold marker) and acts by taps at
// the store's buttons. It remembers across visits what it has seen sold, so an item counts as
// bought once each time it goes from unsold to sold (a bubble used up and bought again counts
// again). Buying the last item ends the visit in the ending, which the game plays on its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace bot {

// What the store's list holds, in its order, as a player who has paged through it knows it.
inline constexpr const char* kStoreItems[] = {"candy",  "unlimited_candies", "bubble",      "nickel",
                                              "dime",   "ruby",              "diamond",     "double_jump",
                                              "treasure", "castle_upgrade",  "beat_the_game"};
inline constexpr int kStoreItemCount = sizeof(kStoreItems) / sizeof(kStoreItems[0]);

// Where to tap, in content coordinates, and whether the visit is over.
struct StoreStep {
    std::optional<std::pair<double, double>> tap;
    bool done = false;
    bool toEnding = false;  // the last item was bought: the store closed itself for the ending
};

class StoreShopper {
public:
    // A new visit: the store has just been opened and shows the first item.
    void begin();
    // One frame of the visit, `waited` frames after begin.
    StoreStep step(const engine::Engine& engine);
    // Whether the store last showed that item as sold (as far as this player has seen).
    bool owns(const char* item) const;
    // A round starts: a single candy is eaten by it.
    void roundStarted();
    // Items that turned sold since the last call, by name.
    std::vector<std::string> takeBought();

private:
    enum class Stage { Opening, Look, Bought, Next, Closing };
    std::optional<bool> shownSold(const engine::Engine& engine) const;
    void note(int item, bool sold);

    Stage stage_ = Stage::Opening;
    int item_ = 0;
    int wait_ = 0;
    bool tried_ = false;
    bool owned_[kStoreItemCount] = {};
    std::vector<std::string> bought_;
};

}  // namespace bot
