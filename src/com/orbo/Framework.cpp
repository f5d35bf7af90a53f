#include "com/orbo/Framework.h"

#include <cstdio>

#include "com/orbo/EngineNamespaces.h"
#include "com/orbo/Modules.h"
#include "com/orbo/SheetData.h"
#include "engine/app/Engine.h"
#include "engine/system/Memory.h"

namespace orbo {

Framework::Framework(engine::Engine& engine) : engine_(engine), loader_(*this), globals_(Table::make()) {
    output = [](const std::string& s) {
        std::fwrite(s.data(), 1, s.size(), stdout);
        std::fputc('\n', stdout);
    };
    registerFrameworkModules(loader_);
    addSheetDataRule(*this);  // sheet data modules ("img.spritesGlobal@2x") come from the resources
    installEngineNamespaces(*this);
}

Framework::~Framework() {
    uninstallEngineNamespaces(*this);
    // Module values and globals may hold operations that refer to each other through tables;
    // emptying the global table and the module cache first breaks such cycles.
    globals_->behaviour.reset();
    globals_->clear();
    loader_.clearCache();
    services_.clear();
    retired_.clear();
}

Value Framework::global(std::string_view name) { return globals_->index(Value(name)); }

void Framework::setGlobal(std::string_view name, Value v) { globals_->set(Value(name), std::move(v)); }

TableRef Framework::engineNamespace(std::string_view name) {
    Value v = globals_->get(name);
    // A name that holds something other than a table is overwritten with a new table below.
    if (v.isTable()) return v.asTable();
    auto t = Table::make();
    globals_->set(Value(name), Value(t));
    return t;
}

TableRef Framework::start() { return require("com.orbo.init").asTable(); }

const TableRef& Framework::directoryValue(engine::BaseDir d) {
    // Each folder's table is made on first request and then reused; the BaseDir stored in it is
    // what `toBaseDir` reads back.
    TableRef& t = directories_[static_cast<int>(d)];
    if (!t) {
        t = Table::make();
        t->setNative(std::make_shared<engine::BaseDir>(d));
    }
    return t;
}

engine::BaseDir Framework::toBaseDir(const Value& v, engine::BaseDir fallback) {
    if (v.isTable())
        if (auto d = v.asTable()->native<engine::BaseDir>()) return *d;
    return fallback;
}

double Framework::memoryInUseKB() { return engine::heapInUseKB(); }

}  // namespace orbo
