// What a send to 10 subscribers costs, and proof that it allocates nothing: the program counts
// every call of the global operator new while the sends run.
#include <benchmark/benchmark.h>

#include "QuietFramework.h"

#include "CountingAllocator.h"
#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"

using benchsupport::allocations;

namespace {

using engine::Table;
using engine::Value;

struct Bus : benchsupport::QuietFramework {
    orbo::Dispatcher* d = nullptr;
    engine::TableRef record;
    long delivered = 0;

    explicit Bus(bool tableSubscribers) {
        d = &orbo::dispatcher(fw);
        record = orbo::events(fw).record("DATA", "set");
        for (int i = 0; i < 10; ++i) {
            // Subscribers that only count, so the figure is the bus's own cost.
            Value h = orbo::handler([this](const engine::TableRef&) { ++delivered; });
            if (tableSubscribers) {
                auto t = Table::make({{"data_event", orbo::op([this](engine::Args a) {
                                           delivered += a.size() == 2;
                                           return Value();
                                       })}});
                h = Value(t);
            }
            d->subscribe("data_event", h);
        }
    }
};

void run(benchmark::State& state, bool tableSubscribers, bool setFields) {
    Bus bus(tableSubscribers);
    const Value key("key"), value("value"), coins("coins");
    bus.record->set(key, coins);
    bus.d->send(bus.record);  // the record's storage reaches its size here
    double n = 0;
    {
        // The counter must see allocations at all, or a zero below would prove nothing.
        const unsigned long probe = allocations.load();
        benchmark::DoNotOptimize(Table::make());
        if (allocations.load() == probe) state.SkipWithError("the allocation counter sees nothing");
    }
    const unsigned long before = allocations.load();
    for (auto _ : state) {
        if (setFields) {
            bus.record->set(key, coins);
            bus.record->set(value, Value(n));
        }
        bus.d->send(bus.record);
        n += 1;
    }
    const unsigned long allocated = allocations.load() - before;
    state.counters["allocations_per_send"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
    state.counters["subscribers"] = 10;
    if (bus.delivered != static_cast<long>(10 * (state.iterations() + 1))) state.SkipWithError("a delivery went missing");
    if (allocated != 0) state.SkipWithError("a send allocated memory");
}

void BM_SendTo10Operations(benchmark::State& s) { run(s, false, false); }
void BM_SendTo10OperationsWithFields(benchmark::State& s) { run(s, false, true); }
void BM_SendTo10TableSubscribers(benchmark::State& s) { run(s, true, true); }

}  // namespace

BENCHMARK(BM_SendTo10Operations);
BENCHMARK(BM_SendTo10OperationsWithFields);
BENCHMARK(BM_SendTo10TableSubscribers);
BENCHMARK_MAIN();
