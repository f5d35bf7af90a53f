// A started framework with the display extension loaded, and calls by name the way game code
// makes them: display.newRect(...), obj:fadeIn(...), touches through the engine's input.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/orbo/Access.h"
#include "com/orbo/DisplayExtension.h"
#include "com/orbo/DisplayMethods.h"
#include "engine/app/Engine.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/input/Input.h"
#include "framework/Harness.h"

namespace displaytest {

using engine::Args;
using engine::Table;
using engine::TableRef;
using engine::Value;

// The order matters: the framework is started, the extension is loaded, and then the display table
// is fetched for the calls below.
struct DisplayHarness : test::Harness {
    explicit DisplayHarness(engine::EngineConfig config = {}) : test::Harness(std::move(config)) {
        start();
        fw.require("com.orbo.display");
        display = fw.engineNamespace("display");
    }

    // The constructor is looked up at each call, so one replaced during a test is found. An
    // unknown name throws instead of calling nil.
    Value call(const char* name, std::vector<Value> args = {}) {
        const Value f = display->get(name);
        if (!f.isFunction()) throw std::logic_error(std::string("no display.") + name);
        return (*f.asFunction())(Args(args));
    }
    // obj:name(args...)
    static Value method(const Value& obj, const char* name, std::vector<Value> args = {}) {
        const Value f = orbo::getField(obj, name);
        if (!f.isFunction()) throw std::logic_error(std::string("no method ") + name);
        args.insert(args.begin(), obj);
        return (*f.asFunction())(Args(args));
    }
    // The fallback is far from real values, so an absent property cannot pass for 0.
    static double num(const Value& obj, const char* name) { return orbo::getField(obj, name).asNumber(-1e9); }
    static engine::ObjectRef object(const Value& v) { return engine::toObject(v); }

    // The engine step after the touch also moves the clock by one frame.
    void touch(engine::TouchPhase phase, double x, double y, int id = 0) {
        engine.input().touch(phase, x, y, id);
        engine.step();
    }
    // The time is absolute, not a duration. Whole frames are run, so the clock may end slightly
    // past it; the small tolerance keeps rounding from costing an extra frame.
    void runTo(double ms) {
        while (engine.clock().nowMs() + 1e-9 < ms) engine.step();
    }
    double now() { return engine.clock().nowMs(); }

    TableRef display;
};

// An operation that logs each event's phase under a name and answers with `answer`.
struct PhaseLog {
    std::vector<std::string> seen;
    // The operation keeps `this`, so the log has to live as long as the listener can be called. An
    // event without a phase is logged as "nil".
    Value fn(const std::string& who, Value answer = Value()) {
        return Value(engine::makeFunction([this, who, answer](Args a) {
            seen.push_back(who + ":" + orbo::getField(engine::arg(a, 0), "phase").toText());
            return answer;
        }));
    }
};

}  // namespace displaytest
