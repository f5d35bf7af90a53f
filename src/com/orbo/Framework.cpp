#include "com/orbo/Framework.h"

#include <malloc.h>

#include <cstdio>

#include "com/orbo/Modules.h"
#include "com/plugins/Plugins.h"

namespace orbo {

Framework::Framework(engine::Engine& engine) : engine_(engine), loader_(*this), globals_(Table::make()) {
    output = [](const std::string& s) {
        std::fwrite(s.data(), 1, s.size(), stdout);
        std::fputc('\n', stdout);
    };
    registerFrameworkModules(loader_);
    registerPluginModules(loader_);
}

Framework::~Framework() = default;

Value Framework::global(std::string_view name) { return globals_->index(Value(name)); }

void Framework::setGlobal(std::string_view name, Value v) { globals_->set(Value(name), std::move(v)); }

TableRef Framework::start() { return require("com.orbo.init").asTable(); }

double Framework::memoryInUseKB() {
    struct mallinfo2 mi = mallinfo2();
    return static_cast<double>(mi.uordblks + mi.hblkhd) / 1024.0;
}

}  // namespace orbo
