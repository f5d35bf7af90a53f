// Framework: one instance of the orbo framework over one engine. It owns the module loader and its
// cache, the global namespace through which game code looks names up (with the framework's lazy
// resolution installed by com.orbo.init), the output sink of `print`, and the typed state behind
// the framework's modules (registry, dispatcher, store, loops, ...). Nothing here is global: a test
// makes a fresh engine and a fresh framework.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "com/orbo/Error.h"
#include "com/orbo/ModuleLoader.h"
#include "engine/app/Directories.h"
#include "engine/value/Table.h"

namespace engine {
class Engine;
}

namespace orbo {

using engine::Args;
using engine::FunctionRef;
using engine::Table;
using engine::TableRef;
using engine::Value;

class Framework {
public:
    explicit Framework(engine::Engine& engine);
    ~Framework();
    Framework(const Framework&) = delete;
    Framework& operator=(const Framework&) = delete;

    engine::Engine& engine() { return engine_; }
    ModuleLoader& loader() { return loader_; }

    // Loads a module through the cache (one run per path until it is forgotten).
    Value require(const std::string& path) { return loader_.require(path); }

    // The global namespace. Reading goes through `global`, which consults the lookup behaviour
    // that com.orbo.init installs for names that are not defined.
    const TableRef& globals() const { return globals_; }
    Value global(std::string_view name);
    void setGlobal(std::string_view name, Value v);
    // The engine namespace of that name (`math`, `string`, `table`, `network`, `display`, ...):
    // the global table extensions add to, created empty when it does not exist yet.
    TableRef engineNamespace(std::string_view name);

    // Loads com.orbo.init once (the framework's start) and returns the table `orbo`.
    TableRef start();

    // Where `print` writes: one call per output operation. Defaults to standard output.
    std::function<void(const std::string&)> output;
    void write(const std::string& text) {
        if (output) output(text);
    }

    // The platform's folder values (resources, documents, temporary): one table each, standing
    // for its folder, so operations that take a folder accept them.
    const TableRef& directoryValue(engine::BaseDir d);
    static engine::BaseDir toBaseDir(const Value& v, engine::BaseDir fallback = engine::BaseDir::Resource);

    // Memory in use, in kilobytes (the allocator's statistics).
    static double memoryInUseKB();

    // Typed state of the framework's modules, created on first use and owned here. A module that
    // is loaded again after `unrequire` makes a new instance; the one it replaces is kept until
    // the framework ends, so operations that still point to it stay valid.
    template <class T, class... A>
    T& emplace(A&&... args) {
        auto p = std::make_shared<T>(std::forward<A>(args)...);
        T& ref = *p;
        auto& slot = services_[std::type_index(typeid(T))];
        if (slot) retired_.push_back(std::move(slot));
        slot = std::move(p);
        return ref;
    }
    // How many replaced instances are kept (for tests that a module does not pile them up).
    size_t retiredCount() const { return retired_.size(); }
    // The typed state of a module, loading the module first so that its body ran once.
    template <class T>
    T& loaded(const std::string& path) {
        require(path);
        T* t = find<T>();
        if (!t) throw Error("module '" + path + "' keeps no state of that kind");
        return *t;
    }
    template <class T>
    T* find() {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    engine::Engine& engine_;
    ModuleLoader loader_;
    TableRef globals_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::shared_ptr<void>> retired_;
    TableRef directories_[3];
};

// Builds a Value holding an operation.
inline Value op(engine::Function::Body body, std::string label = {}) {
    return Value(engine::makeFunction(std::move(body), std::move(label)));
}

}  // namespace orbo
