// Save: every key the game keeps in the data store, named once with its type and its default.
// The persisted keys are the save file's members (start-up declares them with these defaults);
// the store flags live under "store" (read and written as the dotted "store.<item>"); a few keys
// are kept for the run only. The data store and the file stay as they are: this is only the
// typed way the game's code reads and writes them. Engine thread only; a write announces DATA
// `set` as every write does.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "com/orbo/Framework.h"
#include "engine/value/Table.h"

namespace zarbix::save {

template <class T>
struct Key {
    std::string_view name;
    T fallback;  // the default the save starts with; numbers also read as this when none is held
};

// --- persisted, in the save's order ----------------------------------------------------------
inline constexpr Key<std::string_view> userId{"userId", ""};
inline constexpr Key<double> coins{"coins", 0};
inline constexpr Key<double> bestRound{"bestRound", 0};
inline constexpr Key<double> deaths{"deaths", 0};
inline constexpr Key<double> adsCrushed{"adsCrushed", 0};
inline constexpr Key<double> totalCollectedCoins{"totalCollectedCoins", 0};
inline constexpr Key<double> volume{"volume", 1};
inline constexpr Key<bool> music{"music", true};
inline constexpr Key<bool> sfx{"sfx", true};
inline constexpr Key<double> nagIndex{"nagIndex", 1};  // the next reminder text, from 1
inline constexpr Key<double> nagTime{"nagTime", 0};    // when the pending reminder is due (s); starts at the first launch

// The store flags, in the save's order: gold coins are every player's from the start.
struct StoreFlag {
    std::string_view item;
    bool owned;
};
inline constexpr std::array<StoreFlag, 12> kStoreFlags{{
    {"bubble", false},
    {"double_jump", false},
    {"gold", true},
    {"nickel", false},
    {"dime", false},
    {"ruby", false},
    {"diamond", false},
    {"treasure", false},
    {"castle_upgrade", false},
    {"beat_the_game", false},
    {"candy", false},
    {"unlimited_candies", false},
}};

// --- kept for the run only --------------------------------------------------------------------
inline constexpr Key<bool> storeActive{"storeActive", false};        // the coin store is open
inline constexpr Key<std::string_view> musicPath{"musicPath", ""};   // the track playing
inline constexpr Key<bool> first{"first", false};                    // a first launch asks for a player id

// The dotted key of an item's store flag ("store.candy").
std::string storeFlag(std::string_view item);

// A number: what the store holds when it reads as one (a number, or a text of one), else the
// key's default.
double get(orbo::Framework& fw, const Key<double>& key);
// A switch or flag: whether the stored value counts as true.
bool get(orbo::Framework& fw, const Key<bool>& key);
// A text: the stored text, or the key's default when none is held.
std::string get(orbo::Framework& fw, const Key<std::string_view>& key);
void set(orbo::Framework& fw, const Key<double>& key, double value);
void set(orbo::Framework& fw, const Key<bool>& key, bool value);
void set(orbo::Framework& fw, const Key<std::string_view>& key, std::string_view value);

// Whether the player owns a store item (its flag is set); setOwned writes the flag.
bool owns(orbo::Framework& fw, std::string_view item);
void setOwned(orbo::Framework& fw, std::string_view item, bool owned);

// The persisted keys with their defaults, as start-up declares them (`nagTime` is the launch's
// whole second).
engine::TableRef persistedDefaults(double nowEpochSeconds);

}  // namespace zarbix::save
