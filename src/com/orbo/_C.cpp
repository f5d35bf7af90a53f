// com.orbo._C: the constants table. Game code writes `_C.sfx = x` and reads `SFX` (through the
// global resolution) or `_C.SFX`; calling `_C` with a table freezes that table.
#include <algorithm>
#include <cctype>

#include "com/orbo/Constants.h"
#include "com/orbo/Modules.h"
#include "com/orbo/Orbo.h"
#include "com/orbo/TableExtension.h"

namespace orbo {

namespace {

// The bytes pass through unsigned char because std::toupper is undefined for negative values,
// which a plain char can hold for non-ASCII text.
std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// A number is accepted and stands for its text form; nil, booleans and tables throw.
std::string keyText(const Value& key) {
    if (key.isString() || key.isNumber()) return key.toText();
    throw Error(std::string("constant names are texts, got a ") + key.typeName());
}

}  // namespace

std::string constantChangeMessage(const std::string& key, const Value& old, const Value& value) {
    return "Attempting to change constant " + key + " from " + old.toText() + " to " + value.toText();
}

// Values assigned through the public table are kept in store_, not in table_ itself, so that
// assignments reach set() with its upper-casing and its check. The index handler looks a key up as
// written: after `_C.sfx = x`, `_C.SFX` finds the value there and `_C.sfx` does not.
Constants::Constants(Framework& fw) : fw_(fw), table_(Table::make()), store_(Table::make()) {
    auto b = std::make_shared<Table::Behaviour>();
    b->index = [store = store_](Table&, const Value& key) { return store->get(key); };
    // This handler and the next two capture `this`, so the Constants object must live as long as
    // the table is used.
    b->newIndex = [this](Table&, const Value& key, const Value& value) {
        set(key, value);
        return true;
    };
    b->toText = [this](const Table&) { return describe(); };
    b->call = [this](Table&, Args args) -> Value {
        const Value& t = engine::arg(args, 0);
        if (!t.isTable()) throw Error(std::string("_C freezes a table, got a ") + t.typeName());
        return Value(freeze(t.asTable()));
    };
    table_->behaviour = std::move(b);
}

Value Constants::get(const Value& key) const {
    Value direct = table_->get(key);
    return direct.isNil() ? store_->get(key) : direct;
}

// A truthy value is final: even assigning the same value again throws. While the stored value is
// nil or false it can be replaced, so X = false followed by X = true works and a third assignment
// throws. `sfx` and `Sfx` name one constant.
void Constants::set(const Value& key, const Value& value) {
    const std::string k = upper(keyText(key));
    Value old = store_->get(k);
    if (old.truthy()) throw Error(constantChangeMessage(k, old, value));
    store_->set(Value(k), value);
}

void Constants::putDirect(std::string_view name, Value value) { table_->set(Value(name), std::move(value)); }

// Moves the entries to a private copy that the handlers share and empties t, so that reads and
// writes of t go through them. t is changed in place, so references already held see the frozen
// form. Keys keep their spelling here, and new ones can still be added.
TableRef Constants::freeze(const TableRef& t) {
    extend(fw_, {"table"});
    // The copy must be taken before clear(), or there would be nothing left to freeze.
    TableRef store = copyTable(*t);
    t->clear();
    auto b = std::make_shared<Table::Behaviour>();
    b->index = [store](Table&, const Value& key) { return store->get(key); };
    b->newIndex = [store](Table&, const Value& key, const Value& value) {
        Value old = store->get(key);
        if (old.truthy()) throw Error(constantChangeMessage(key.toText(), old, value));
        store->set(key, value);
        return true;
    };
    b->toText = [store](const Table&) {
        std::string text;
        store->forEach([&](const Value& k, const Value& v) { text += k.toText() + ": " + v.toText() + "\t"; });
        return text;
    };
    t->behaviour = std::move(b);
    return t;
}

// Has a side effect: the entries are written to the framework's output here, and just the heading
// is returned.
std::string Constants::describe() const {
    store_->forEach([&](const Value& k, const Value& v) { fw_.write(k.toText() + "\t" + v.toText()); });
    return "\n\t::CONSTANTS::\n";
}

Constants& constants(Framework& fw) { return fw.loaded<Constants>("com.orbo._C"); }

namespace modules {

engine::Value orbo_C(Framework& fw) { return Value(fw.emplace<Constants>(fw).table()); }

}  // namespace modules

}  // namespace orbo
