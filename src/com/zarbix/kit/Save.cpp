/*
 * Maps typed keys onto the framework's data store and keeps no copy of its own. Item flags are
 * read and written by dotted name, while persistedDefaults declares them as a table nested under
 * "store", so both sides must use the same item names.
 */
#include "com/zarbix/kit/Save.h"

#include <cmath>

#include "com/orbo/data.h"

namespace zarbix::save {

using engine::Table;
using engine::Value;

std::string storeFlag(std::string_view item) { return "store." + std::string(item); }

double get(orbo::Framework& fw, const Key<double>& key) {
    // n counts only when the conversion succeeds; otherwise the fallback is returned, whatever
    // toNumber left in n.
    double n = key.fallback;
    return orbo::data(fw).get(Value(key.name)).toNumber(n) ? n : key.fallback;
}

// The key's fallback plays no part here: music and sfx start as true because persistedDefaults
// declares them so.
bool get(orbo::Framework& fw, const Key<bool>& key) { return orbo::data(fw).get(Value(key.name)).truthy(); }

std::string get(orbo::Framework& fw, const Key<std::string_view>& key) {
    const Value v = orbo::data(fw).get(Value(key.name));
    // A held empty text is returned as it is; nil alone gives the fallback.
    return v.isNil() ? std::string(key.fallback) : v.toText();
}

void set(orbo::Framework& fw, const Key<double>& key, double value) { orbo::data(fw).set(Value(key.name), Value(value)); }
void set(orbo::Framework& fw, const Key<bool>& key, bool value) { orbo::data(fw).set(Value(key.name), Value(value)); }
void set(orbo::Framework& fw, const Key<std::string_view>& key, std::string_view value) {
    orbo::data(fw).set(Value(key.name), Value(value));
}

bool owns(orbo::Framework& fw, std::string_view item) { return orbo::data(fw).get(Value(storeFlag(item))).truthy(); }

void setOwned(orbo::Framework& fw, std::string_view item, bool owned) {
    orbo::data(fw).set(Value(storeFlag(item)), Value(owned));
}

engine::TableRef persistedDefaults(double nowEpochSeconds) {
    auto store = Table::make();
    for (const StoreFlag& f : kStoreFlags) store->set(Value(f.item), Value(f.owned));
    auto defaults = Table::make();
    defaults->set(Value(userId.name), Value(userId.fallback));
    defaults->set(Value("store"), Value(store));
    for (const Key<double>* k : {&coins, &bestRound, &deaths, &adsCrushed, &totalCollectedCoins, &volume})
        defaults->set(Value(k->name), Value(k->fallback));
    defaults->set(Value(music.name), Value(music.fallback));
    defaults->set(Value(sfx.name), Value(sfx.fallback));
    defaults->set(Value(nagIndex.name), Value(nagIndex.fallback));
    // The key's own fallback is replaced by the launch time, rounded down: 1700.8 is stored as
    // 1700.
    defaults->set(Value(nagTime.name), Value(std::floor(nowEpochSeconds)));
    return defaults;
}

}  // namespace zarbix::save
