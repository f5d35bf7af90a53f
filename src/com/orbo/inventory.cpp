// com.orbo.inventory: counts and flags for games with lives and scores. Loading it declares the
// namespace INVENTORY (add, remove); the changes themselves go out as "inventory" records.
#include <cmath>

#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"
#include "com/orbo/Inventory.h"
#include "com/orbo/Modules.h"

namespace orbo {

namespace {

double amountOf(const Value& amount, const char* opName) {
    if (amount.isNil()) return 1;  // a count moves by one when no amount is given
    if (!amount.isNumber())
        throw Error(std::string("inventory.") + opName + ": the amount must be a number, got a " + amount.typeName());
    return amount.asNumber();
}

}  // namespace

double Inventory::number(const std::string& item, const Value& current, const char* opName) const {
    if (!current.isNumber())
        throw Error(std::string("inventory.") + opName + ": item '" + item + "' holds a " + current.typeName() +
                    ", not a count");
    return current.asNumber();
}

void Inventory::announce(const std::string& item, const char* change, const Value& delta, bool withDelta) {
    auto r = Table::make({{"name", "inventory"}, {"target", Value(item)}, {"value", change}, {"quantity", get(item)}});
    if (withDelta) r->set("delta", delta);
    dispatcher(fw_).send(r);
}

void Inventory::step(const std::string& item, const Value& amount, bool replace, int sign, const char* opName,
                     const char* change) {
    const Value cur = items_->get(item);
    const bool up = sign > 0;
    Value next;
    if (cur.truthy()) {
        if (replace)
            next = amount;
        else if (cur.isBool())
            next = up;
        else
            next = number(item, cur, opName) + sign * amountOf(amount, opName);
    } else {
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
    announce(item, "removed", {}, false);
}

void Inventory::score(const Value& amount, bool replace) {
    if (amount.isNil()) return add("score", 1);
    const double a = amountOf(amount, "score");
    if (a < 0) return remove("score", std::fabs(a));
    add("score", amount, replace);
}

void Inventory::addLife(const Value& count) { add("lives", count.isNil() ? Value(1) : count); }
void Inventory::loseLife(const Value& count) { remove("lives", count.isNil() ? Value(1) : count); }

Value Inventory::get(const std::string& item) const {
    Value v = items_->get(item);
    return v.isNil() ? Value(0) : v;
}

Inventory& inventory(Framework& fw) { return fw.loaded<Inventory>("com.orbo.inventory"); }

namespace modules {

engine::Value inventory(Framework& fw) {
    orbo::events(fw).declare("inventory", {"add", "remove"});
    Inventory* inv = &fw.emplace<Inventory>(fw);
    const auto item = [](Args a, const char* opName) {
        const Value& v = engine::arg(a, 0);
        if (!v.isString()) throw Error(std::string("inventory.") + opName + ": the item must be a name, got a " + v.typeName());
        return v.asString();
    };
    auto ops = Table::make();
    ops->set("add", op([=](Args a) { inv->add(item(a, "add"), engine::arg(a, 1), engine::arg(a, 2).truthy()); return Value(); }, "inventory.add"));
    ops->set("subtract", op([=](Args a) { inv->subtract(item(a, "subtract"), engine::arg(a, 1), engine::arg(a, 2).truthy()); return Value(); }, "inventory.subtract"));
    ops->set("remove", op([=](Args a) { inv->remove(item(a, "remove"), engine::arg(a, 1)); return Value(); }, "inventory.remove"));
    ops->set("score", op([=](Args a) { inv->score(engine::arg(a, 0), engine::arg(a, 1).truthy()); return Value(); }, "inventory.score"));
    ops->set("addLife", op([=](Args a) { inv->addLife(engine::arg(a, 0)); return Value(); }, "inventory.addLife"));
    ops->set("loseLife", op([=](Args a) { inv->loseLife(engine::arg(a, 0)); return Value(); }, "inventory.loseLife"));
    ops->set("get", op([=](Args a) { return a.empty() || a[0].isNil() ? Value(inv->items()) : inv->get(item(a, "get")); }, "inventory.get"));
    ops->set("getLives", op([=](Args) { return inv->get("lives"); }, "inventory.getLives"));
    ops->set("getScore", op([=](Args) { return inv->get("score"); }, "inventory.getScore"));
    ops->set("reset", op([=](Args) { inv->reset(); return Value(); }, "inventory.reset"));
    return Value(ops);
}

}  // namespace modules

}  // namespace orbo
