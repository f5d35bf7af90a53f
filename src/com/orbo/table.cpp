// com.orbo.table: adds shuffle, search, find (the same operation as search), copy and instances
// to the engine's `table` namespace.
#include "com/orbo/Modules.h"
#include "com/orbo/Orbo.h"
#include "com/orbo/TableExtension.h"
#include "engine/app/Engine.h"
#include "engine/app/Random.h"

namespace orbo {

// Swaps two random positions 20 times per element, so a list of 3 gets 60 swaps and draws 120
// numbers from the shared generator. It works in place and returns the same list; an empty list
// draws nothing.
const TableRef& shuffleList(engine::Random& rng, const TableRef& list) {
    const long n = static_cast<long>(list->length());
    for (long i = 0; i < 20 * n; ++i) {
        const long a = rng.range(1, n);
        const long b = rng.range(1, n);
        // Held aside because the next line overwrites position a; drawing the same position twice
        // leaves the list as it was.
        Value va = list->at(static_cast<size_t>(a));
        list->set(Value(a), list->at(static_cast<size_t>(b)));
        list->set(Value(b), std::move(va));
    }
    return list;
}

// The walk has no early exit, so the nil test keeps the first key met. Named fields are searched
// too, and nil means no match.
Value searchTable(const Table& t, const Value& v) {
    Value found;
    t.forEach([&](const Value& k, const Value& item) {
        if (found.isNil() && item == v) found = k;
    });
    return found;
}

// Copies the top level: nested tables are shared with the source, and its behaviour isn't carried
// over.
TableRef copyTable(const Table& t) {
    auto out = Table::make();
    t.forEach([&](const Value& k, const Value& v) { out->set(k, v); });
    return out;
}

// Counts positions 1 to length, leaving out named fields: 3 in {3, 5, 3} gives 2.
size_t countInstances(const Table& list, const Value& v) {
    size_t n = 0;
    for (size_t i = 1; i <= list.length(); ++i) n += list.at(i) == v;
    return n;
}

namespace {

// The index counts from 0 but the message from 1, so i = 0 is reported as argument 1.
const TableRef& tableArg(Args args, size_t i, const char* opName) {
    const Value& v = engine::arg(args, i);
    if (!v.isTable())
        throw Error(std::string("table.") + opName + ": argument " + std::to_string(i + 1) + " must be a table, got a " +
                    v.typeName());
    return v.asTable();
}

}  // namespace

namespace modules {

engine::Value orbo_table(Framework& fw) {
    auto ops = Table::make();
    ops->set("shuffle", op([&fw](Args a) { return Value(shuffleList(fw.engine().random(), tableArg(a, 0, "shuffle"))); },
                           "table.shuffle"));
    // One operation serves both names, so errors from `find` also say table.search.
    Value search = op([](Args a) { return searchTable(*tableArg(a, 0, "search"), engine::arg(a, 1)); }, "table.search");
    ops->set("search", search);
    ops->set("find", search);
    ops->set("copy", op([](Args a) { return Value(copyTable(*tableArg(a, 0, "copy"))); }, "table.copy"));
    ops->set("instances",
             op([](Args a) { return Value(countInstances(*tableArg(a, 0, "instances"), engine::arg(a, 1))); },
                "table.instances"));
    return addToEngineNamespace(fw, "table", ops);
}

}  // namespace modules

}  // namespace orbo
