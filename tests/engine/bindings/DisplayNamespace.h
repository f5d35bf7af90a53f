// A fresh headless engine with the platform's `display` namespace and `Runtime` bound, and calls by
// name the way code that addresses the platform makes them (object first for methods).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/bindings/DisplayBinding.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/bindings/RuntimeBinding.h"
#include "engine/input/Input.h"

namespace displaytest {

using engine::Args;
using engine::Table;
using engine::TableRef;
using engine::Value;

// The constructor body runs after every member is built, so both tables exist by the time they are
// bound. Members are destroyed in reverse order, which keeps the engine alive until the two tables
// have let go.
struct Platform {
    explicit Platform(engine::EngineConfig config = {}) : engine(std::move(config)) {
        engine::bindDisplay(engine, *display);
        engine::bindRuntime(engine, *runtime);
    }
    // Clears the runtime's events while engine and tables still exist, since this body runs before
    // the members are destroyed; a null result is skipped.
    ~Platform() {
        if (auto r = engine::runtimeEvents(Value(runtime))) r->clear();
    }

    // Passes the arguments as they are, with no receiver in front. A missing name throws with that
    // name in the text.
    Value call(const char* name, std::initializer_list<Value> args = {}) {
        const Value f = display->get(name);
        if (!f.isFunction()) throw std::logic_error(std::string("no display.") + name);
        return f.asFunction()->call(args);
    }
    // obj:method(args...)
    static Value method(const Value& obj, const char* name, std::initializer_list<Value> args = {}) {
        const Value f = engine::fieldOf(obj, name);
        if (!f.isFunction()) throw std::logic_error(std::string("no method ") + name);
        std::vector<Value> all{obj};
        // The receiver becomes argument 0: method(obj, "f", {1}) calls f with obj and 1.
        all.insert(all.end(), args.begin(), args.end());
        return (*f.asFunction())(Args(all));
    }
    Value runtimeCall(const char* name, std::initializer_list<Value> args) {
        std::vector<Value> all{Value(runtime)};
        all.insert(all.end(), args.begin(), args.end());
        return (*runtime->get(name).asFunction())(Args(all));
    }
    // Each call runs a whole step, so a Began and an Ended sent through here fall into different
    // steps.
    void touch(engine::TouchPhase phase, double x, double y, int id = 0) {
        engine.input().touch(phase, x, y, id);
        engine.step();
    }
    // Both phases are queued before the one step, so a single frame has to handle press and
    // release.
    void tap(double x, double y) {
        engine.input().touch(engine::TouchPhase::Began, x, y);
        engine.input().touch(engine::TouchPhase::Ended, x, y);
        engine.step();
    }

    engine::Engine engine;
    TableRef display = Table::make();
    TableRef runtime = Table::make();
};

// An operation that records every event it receives and answers with `answer`.
struct EventRecorder {
    std::vector<TableRef> events;
    Value answer;
    Value fn() {
        // The function captures this recorder's address, so the recorder must stay in place and
        // outlive it. `answer` is read at each call and can be changed between events.
        return Value(engine::makeFunction([this](Args a) {
            events.push_back(engine::arg(a, 0).asTable());
            return answer;
        }));
    }
    std::vector<std::string> phases() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e->get("phase").toText());
        return out;
    }
};

}  // namespace displaytest
