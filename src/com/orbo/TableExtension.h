// The table extension (com.orbo.table): list and table helpers added to the engine's `table`
// namespace. Positions count from 1; "equal" is raw equality (identity for tables and operations).
#pragma once

#include "com/orbo/Framework.h"

namespace engine {
class Random;
}

namespace orbo {

// Shuffles the list part in place: 20 x n swaps of two positions drawn independently and
// uniformly from 1..n with the engine's generator. Returns the same list.
const TableRef& shuffleList(engine::Random& rng, const TableRef& list);
// The first key, in iteration order, whose value equals v; nil when there is none.
Value searchTable(const Table& t, const Value& v);
// A shallow copy: list positions 1..n first, then every other pair; nested tables are shared.
TableRef copyTable(const Table& t);
// How many of the positions 1..n hold v.
size_t countInstances(const Table& list, const Value& v);

}  // namespace orbo
