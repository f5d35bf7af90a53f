// A fresh headless engine and framework per test, with everything the framework prints caught.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "com/orbo/Framework.h"
#include "engine/app/Engine.h"

namespace test {

using engine::Table;
using engine::TableRef;
using engine::Value;

inline engine::EngineConfig deviceConfig(const std::string& environment, const std::string& platformName = "iPhone OS",
                                         const std::string& model = "iPhone") {
    engine::EngineConfig c;
    c.device.environment = environment;
    c.device.platformName = platformName;
    c.device.model = model;
    return c;
}

struct Harness {
    explicit Harness(engine::EngineConfig config = {}) : engine(std::move(config)), fw(engine) {
        fw.output = [this](const std::string& s) { out.push_back(s); };
    }

    // Starts the framework (com.orbo.init) and returns `orbo`.
    TableRef start() { return fw.start(); }

    std::string printed() const {
        std::string all;
        for (const auto& s : out) all += s + "\n";
        return all;
    }
    bool printedContains(const std::string& s) const { return printed().find(s) != std::string::npos; }

    // Calls an operation held by a table field.
    Value call(const Value& holder, const char* field, std::initializer_list<Value> args = {}) {
        Value f = holder[Value(field)];
        if (!f.isFunction()) throw std::runtime_error(std::string("no operation ") + field);
        return f.asFunction()->call(args);
    }

    engine::Engine engine;
    orbo::Framework fw;
    std::vector<std::string> out;
};

// The message of what f throws, or "(no error)".
inline std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace test
