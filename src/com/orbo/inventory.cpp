// com.orbo.inventory: counts and flags for games with lives and scores. Loading it declares the
// namespace INVENTORY (add, remove); the changes themselves go out as "inventory" records.
#include <cmath>

#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"
#include "com/orbo/Inventory.h"
#include "com/orbo/Modules.h"

namespace orbo {

namespace {

// Holds each item as a flag or a count and turns script calls into changes of it. The operations
// check the item's name and pass on to Inventory, where add and subtract meet in step, while score
// and the life methods build on add and remove. A change is worked out first, then stored, then
// announced, so a type error leaves the item as it was and a receiver sees the new quantity. A
// missing amount counts as 1 in arithmetic; one that is not a number throws.
double amountOf(const Value& amount, const char* opName) {
    if (amount.isNil()) return 1;  // a count moves by one when no amount is given
    if (!amount.isNumber())
        throw Error(std::string("inventory.") + opName + ": the amount must be a number, got a " + amount.typeName());
    return amount.asNumber();
}

}  // namespace

// Callers deal with flags before they get here, so this rejects values such as a text that was
// stored through an earlier amount.
double Inventory::number(const std::string& item, const Value& current, const char* opName) const {
    if (!current.isNumber())
        throw Error(std::string("inventory.") + opName + ": item '" + item + "' holds a " + current.typeName() +
                    ", not a count");
    return current.asNumber();
}

// Reads the quantity back through get, so it must run after the new value is stored.
void Inventory::announce(const std::string& item, const char* change, const Value& delta, bool withDelta) {
    auto r = Table::make({{"name", "inventory"}, {"target", Value(item)}, {"value", change}, {"quantity", get(item)}});
    if (withDelta) r->set("delta", delta);
    dispatcher(fw_).send(r);
}

// A count of 3 becomes 5 with add 2, and 2 with subtract and no amount. A flag just turns true for
// add and false for subtract, whatever the amount.
void Inventory::step(const std::string& item, const Value& amount, bool replace, int sign, const char* opName,
                     const char* change) {
    const Value cur = items_->get(item);
    const bool up = sign > 0;
    Value next;
    if (cur.truthy()) {
        // Tested before the flag and count cases, so a replacing call overwrites either kind and
        // does not check the amount's type.
        if (replace)
            next = amount;
        else if (cur.isBool())
            next = up;
        else
            next = number(item, cur, opName) + sign * amountOf(amount, opName);
    } else {
        // With no truthy value to build on, the amount is stored as given, or a flag when there is
        // none.
        next = amount.isNil() ? Value(up) : amount;
    }
    items_->set(Value(item), next);
    announce(item, change, amount, true);
}

void Inventory::add(const std::string& item, const Value& amount, bool replace) {
    step(item, amount, replace, +1, "add", "added");
}

void Inventory::subtract(const std::string& item, const Value& amount, bool replace) {
    step(item, amount, replace, -1, "subtract", "subtracted");
}

// Differs from subtract when no amount is given: a count of 5 drops to 0, not to 4. With amount 2
// it becomes 3.
void Inventory::remove(const std::string& item, const Value& amount) {
    const Value cur = items_->get(item);
    Value next;
    if (cur.truthy()) {
        if (cur.isBool())
            next = false;
        else if (!amount.isNil())
            next = number(item, cur, "remove") - amountOf(amount, "remove");
        else
            next = 0;
    } else {
        next = amount.isNil() ? Value(false) : amount;
    }
    items_->set(Value(item), next);
    // The empty delta is left out of the record, unlike in step.
    announce(item, "removed", {}, false);
}

void Inventory::score(const Value& amount, bool replace) {
    // An explicit 1 makes the first score a count; add without an amount would store the flag
    // true.
    if (amount.isNil()) return add("score", 1);
    const double a = amountOf(amount, "score");
    // A score of 100 given -30 goes through remove with 30 and ends at 70, announced as "removed";
    // `replace` plays no part here.
    if (a < 0) return remove("score", std::fabs(a));
    add("score", amount, replace);
}

// The default of 1 matters in both methods: without it addLife would start a flag, and loseLife
// would drop all lives to 0.
void Inventory::addLife(const Value& count) { add("lives", count.isNil() ? Value(1) : count); }
void Inventory::loseLife(const Value& count) { remove("lives", count.isNil() ? Value(1) : count); }

// An unset item reads as 0, while a stored false stays false.
Value Inventory::get(const std::string& item) const {
    Value v = items_->get(item);
    return v.isNil() ? Value(0) : v;
}

Inventory& inventory(Framework& fw) { return fw.loaded<Inventory>("com.orbo.inventory"); }

namespace modules {

engine::Value orbo_inventory(Framework& fw) {
    orbo::events(fw).declare("inventory", {"add", "remove"});
    // The operations below capture this pointer, so they must not be called after the framework
    // has destroyed the inventory.
    Inventory* inv = &fw.emplace<Inventory>(fw);
    const auto item = [](Args a, const char* opName) {
        const Value& v = engine::arg(a, 0);
        if (!v.isString()) throw Error(std::string("inventory.") + opName + ": the item must be a name, got a " + v.typeName());
        return v.asString();
    };
    // Wraps a body without a result into an operation that yields nil.
    const auto change = [](std::function<void(Args)> body, const char* label) {
        return op(
            [body = std::move(body)](Args a) {
                body(a);
                return Value();
            },
            label);
    };
    using engine::arg;
    auto ops = Table::make();
    ops->set("add", change([=](Args a) { inv->add(item(a, "add"), arg(a, 1), arg(a, 2).truthy()); }, "inventory.add"));
    ops->set("subtract", change([=](Args a) { inv->subtract(item(a, "subtract"), arg(a, 1), arg(a, 2).truthy()); },
                                "inventory.subtract"));
    ops->set("remove", change([=](Args a) { inv->remove(item(a, "remove"), arg(a, 1)); }, "inventory.remove"));
    ops->set("score", change([=](Args a) { inv->score(arg(a, 0), arg(a, 1).truthy()); }, "inventory.score"));
    ops->set("addLife", change([=](Args a) { inv->addLife(arg(a, 0)); }, "inventory.addLife"));
    ops->set("loseLife", change([=](Args a) { inv->loseLife(arg(a, 0)); }, "inventory.loseLife"));
    ops->set("reset", change([=](Args) { inv->reset(); }, "inventory.reset"));
    // Without an item name the whole item table is returned.
    ops->set("get", op([=](Args a) { return arg(a, 0).isNil() ? Value(inv->items()) : inv->get(item(a, "get")); },
                       "inventory.get"));
    ops->set("getLives", op([=](Args) { return inv->get("lives"); }, "inventory.getLives"));
    ops->set("getScore", op([=](Args) { return inv->get("score"); }, "inventory.getScore"));
    return Value(ops);
}

}  // namespace modules

}  // namespace orbo
