// A fresh headless engine with one platform namespace bound to a table, and a way to call its
// operations by name the way code that addresses the platform does.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/value/Table.h"

namespace bindtest {

using engine::Args;
using engine::Table;
using engine::TableRef;
using engine::Value;

struct Namespace {
    explicit Namespace(void (*bind)(engine::Engine&, Table&)) { bind(engine, *ns); }

    Value call(const char* name, std::initializer_list<Value> args = {}) {
        const Value f = ns->get(name);
        if (!f.isFunction()) throw std::logic_error(std::string("no operation ") + name);
        return f.asFunction()->call(args);
    }
    // Runs frames until the engine clock has reached ms.
    void runTo(double ms) {
        while (engine.clock().nowMs() + 1e-9 < ms) engine.step();
    }
    double now() { return engine.clock().nowMs(); }

    engine::Engine engine;
    TableRef ns = Table::make();
};

// An operation that records the arguments of every call.
struct Recorder {
    std::vector<std::vector<Value>> calls;
    Value fn() {
        return Value(engine::makeFunction([this](Args a) {
            calls.emplace_back(a.begin(), a.end());
            return Value();
        }));
    }
};

}  // namespace bindtest
