// Catalog: the game's fixed content, written once as constant data: the coin kinds and their
// values, the coin store's items, the sound effects and the milestone thresholds. Start-up fills
// the constants table (STORE_ITEMS, SFX) from it for code that reads them by name; the game's
// own code reads the catalog.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zarbix::catalog {

// --- coins -------------------------------------------------------------------------------------

// A kind of coin: the store flag that unlocks it (gold is every player's), how rare it is (a
// release draws a number and takes the rarest owned kind whose rarity is below it), its still in
// the sprite sheet and the coins a pickup of it adds.
struct CoinKind {
    std::string_view name;
    double rarity;
    std::string_view img;
    double value;
    std::string_view plural;  // as the store's descriptions name it
};

inline constexpr std::array<CoinKind, 5> kCoinKinds{{
    {"gold", 0, "coin_gold", 1, "gold coins"},
    {"nickel", 70, "coin_silver", 5, "nickels"},
    {"dime", 90, "coin_purple", 10, "dimes"},
    {"ruby", 100, "ruby", 25, "rubies"},
    {"diamond", 110, "diamond", 50, "diamonds"},
}};
inline constexpr const CoinKind& kGold = kCoinKinds[0];

constexpr const CoinKind* coinKind(std::string_view name) {
    for (const CoinKind& k : kCoinKinds)
        if (k.name == name) return &k;
    return nullptr;
}

// --- the coin store ----------------------------------------------------------------------------

// An item of the coin store, in the order the store pages through them. `coinCost` 0: granted
// without coins. An item that unlocks a coin kind names it; its description then tells that
// kind's value.
struct StoreItem {
    std::string_view id;  // the store flag the purchase sets
    std::string_view img;
    double width, height;
    std::string_view title;
    std::string_view description;  // for a coin item, what comes before the value
    double coinCost;
    std::string_view coinKind = {};
};

inline constexpr std::array<StoreItem, 11> kStoreItems{{
    {"candy", "storeCandy", 129, 56, "candy", "run faster \n jump higher.", 100},
    {"unlimited_candies", "storeCandyUnlimited", 111, 83, "unlimited candies", "permanent \n sugar rush!", 0},
    {"bubble", "storeBubble", 90, 90, "bubble (1 use)", "take 3 hits without being flattened", 2000},
    {"nickel", "storeNickel", 94, 94, "nickel", "stomped ads yield", 3000, "nickel"},
    {"dime", "storeDime", 94, 94, "dime", "stomped ads yield", 6000, "dime"},
    {"ruby", "storeRuby", 94, 115, "ruby", "stomped ads yield", 10000, "ruby"},
    {"diamond", "storeDiamond", 94, 84, "diamond", "stomped ads yield", 15000, "diamond"},
    {"double_jump", "storeJump", 105, 97, "double jump", "unlock the ability to double jump", 20000},
    {"treasure", "storeTreasure", 74, 109, "treasure", "more coins! more fun! (5x the loot)", 25000},
    {"castle_upgrade", "storeCastle", 64, 104, "castle upgrade", "generate 50 coins every second", 100000},
    {"beat_the_game", "storePrincess", 68, 74, "beat the game", "save the princess and beat the game", 1000000},
}};

// The items the game's code names.
inline constexpr std::string_view kCandy = "candy";
inline constexpr std::string_view kUnlimitedCandies = "unlimited_candies";
inline constexpr std::string_view kBubble = "bubble";
inline constexpr std::string_view kDoubleJump = "double_jump";
inline constexpr std::string_view kTreasure = "treasure";
inline constexpr std::string_view kCastleUpgrade = "castle_upgrade";
inline constexpr std::string_view kBeatTheGame = "beat_the_game";  // the last item: the ending

constexpr const StoreItem* storeItem(std::string_view id) {
    for (const StoreItem& i : kStoreItems)
        if (i.id == id) return &i;
    return nullptr;
}

// The item's description as the store shows it ("stomped ads yield nickels (+5)").
std::string description(const StoreItem& item);

// The coins every crushed ad gives with the treasure item, times the usual.
inline constexpr double kTreasureFactor = 5;

// --- sound effects -----------------------------------------------------------------------------

enum class Sfx { jump, crush, select, coin, ad, adLand, adLaunch, ohNo, chaChing };

struct SoundEffect {
    Sfx sfx;
    std::string_view key;  // its name in SFX
    std::string_view file;
};

inline constexpr std::array<SoundEffect, 9> kSoundEffects{{
    {Sfx::jump, "jump", "sfx/jump.wav"},
    {Sfx::crush, "crush", "sfx/crush.wav"},
    {Sfx::select, "select", "sfx/select.wav"},
    {Sfx::coin, "coin", "sfx/coin.wav"},
    {Sfx::ad, "ad", "sfx/ad_close.wav"},
    {Sfx::adLand, "adLand", "sfx/ad_land.wav"},
    {Sfx::adLaunch, "adLaunch", "sfx/ad_launch.wav"},
    {Sfx::ohNo, "ohNo", "sfx/oh_no.wav"},
    {Sfx::chaChing, "chaChing", "sfx/cha_ching.wav"},
}};

constexpr std::string_view sfxKey(Sfx s) { return kSoundEffects[static_cast<std::size_t>(s)].key; }

// --- milestones --------------------------------------------------------------------------------

// The stored counts of crushed ads and of deaths at which a pop-up congratulates the player and
// bonus coins are paid, ascending.
inline constexpr double kAdsCrushedThresholds[] = {
    1,        14,       35,       40,        84,        175,       355,       366,       734,
    1477,     1486,     2980,     5966,      5974,      5982,      11969,     47911,     47914,
    95832,    95837,    95844,    191692,    191704,    191708,    191721,    383445,    766898,
    766907,   1533818,  3067651,  12270612,  12270615,  24541236,  24541240,  24541246,  49082500,
    49082510, 49082513, 49082516, 49082521,  98165047,  785320407, 1570640819,
};

inline constexpr double kDeathsThresholds[] = {
    1,        4,        15,       20,       28,        35,        43,        90,        186,      375,
    753,      756,      1527,     1534,     1541,      1554,      1558,      3124,      3132,     3134,
    3138,     6279,     6284,     12584,    25174,     50355,     50358,     50363,     50367,    50369,
    201484,   402978,   805960,   805963,   1611928,   3223864,   6447735,   12895493,  25790989, 25790993,
    51581994, 51582000, 51582004, 51582008, 103164022, 206328063, 412656131, 412656134, 825312275,
};

// The coins a milestone, the return bonus and the first death pay.
inline constexpr double kBonusCoins = 250;

}  // namespace zarbix::catalog
