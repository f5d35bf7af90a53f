// Inventory: the counter store `inventory` (com.orbo.inventory): item names to counts (numbers)
// or flags (booleans). Every change sends a fresh ad-hoc record named "inventory" with `target`
// (the item), `value` ("added", "subtracted" or "removed"), `quantity` (the new value) and, for
// added and subtracted, `delta` (the amount passed). One instance per framework.
#pragma once

#include <string>

#include "com/orbo/Framework.h"

namespace orbo {

class Inventory {
public:
    explicit Inventory(Framework& fw) : fw_(fw), items_(Table::make()) {}

    // A nil amount means "none given"; `replace` sets the amount instead of adding it.
    void add(const std::string& item, const Value& amount = {}, bool replace = false);
    void subtract(const std::string& item, const Value& amount = {}, bool replace = false);
    void remove(const std::string& item, const Value& amount = {});
    void score(const Value& amount = {}, bool replace = false);
    void addLife(const Value& count = {});
    void loseLife(const Value& count = {});

    // The item's value, 0 when it holds none.
    Value get(const std::string& item) const;
    const TableRef& items() const { return items_; }
    void reset() { items_->clear(); }

private:
    void step(const std::string& item, const Value& amount, bool replace, int sign, const char* opName,
              const char* change);
    double number(const std::string& item, const Value& current, const char* opName) const;
    void announce(const std::string& item, const char* change, const Value& delta, bool withDelta);

    Framework& fw_;
    TableRef items_;
};

// The inventory of this framework, loading com.orbo.inventory first (so its body ran once).
Inventory& inventory(Framework& fw);

}  // namespace orbo
