// Constants: the write-once constants table `_C` (com.orbo._C) and the frozen tables it makes.
// Writes upper-case the key and refuse to replace a value other than nil or false; reads use the
// key exactly as written, after any entry put straight into the table under that exact name
// (the font registry stores its fonts so). One instance per framework, owned by it.
#pragma once

#include <string>

#include "com/orbo/Framework.h"

namespace orbo {

class Constants {
public:
    explicit Constants(Framework& fw);

    // The `_C` table itself (the module's value).
    const TableRef& table() const { return table_; }

    // Reads as game code does: a direct entry under the exact name, else the store by exact key.
    Value get(const Value& key) const;
    // Writes as game code does: upper-cased key, write-once. Throws orbo::Error
    // "Attempting to change constant KEY from OLD to NEW".
    void set(const Value& key, const Value& value);
    // Puts an entry straight into the table under its exact name, without the write-once rule.
    void putDirect(std::string_view name, Value value);

    // Freezes t in place (its pairs move into a hidden store of its own, keys keep their case)
    // and returns it.
    TableRef freeze(const TableRef& t);

    // The text form: writes "KEY\tvalue" per stored pair to the output, yields the marker line.
    std::string describe() const;

private:
    Framework& fw_;
    TableRef table_;
    TableRef store_;
};

// The constants of this framework, loading com.orbo._C first (so its body ran once).
Constants& constants(Framework& fw);

// "Attempting to change constant " + key + " from " + old + " to " + new.
std::string constantChangeMessage(const std::string& key, const Value& old, const Value& value);

}  // namespace orbo
