// The save file ("orbo_persistent") read by the data store: whatever bytes the file holds, the
// store loads and carries on. A file it cannot decode is moved aside byte for byte, and the file
// written in its place parses as a JSON object.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "com/orbo/Framework.h"
#include "com/orbo/data.h"
#include "engine/app/Engine.h"

namespace fs = std::filesystem;

namespace {

std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

engine::TableRef defaults() {
    auto store = engine::Table::make({{"candy", false}, {"beat_the_game", false}});
    return engine::Table::make({{"coins", 0}, {"store", store}, {"music", true}});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Engine engine;
    static orbo::Framework fw(engine);
    static int silence = (fw.output = [](const std::string&) {}, engine.log().setSink([](const std::string&) {}), 0);
    (void)silence;
    const fs::path docs = engine.dirs().documents;
    fs::remove_all(docs);
    fs::create_directories(docs);
    const std::string bytes = fuzz::text(data, size);
    const fs::path file = docs / orbo::DataStore::kFileName;
    std::ofstream(file, std::ios::binary) << bytes;

    orbo::DataStore store(fw);
    store.persist(defaults());
    const engine::TableRef loaded = store.load();
    fuzz::require(loaded != nullptr, "no table loaded");

    const fs::path aside = docs / (std::string(orbo::DataStore::kFileName) + ".unreadable-1");
    if (fs::exists(aside)) fuzz::require(fileText(aside) == bytes, "the unreadable save was not kept byte for byte");
    else fuzz::require(fileText(file) == bytes, "a readable save was changed by loading it");
    const auto now = nlohmann::json::parse(fileText(file), nullptr, false);
    fuzz::require(!now.is_discarded() && now.is_object(), "the save left behind does not parse as an object");
    return 0;
}
