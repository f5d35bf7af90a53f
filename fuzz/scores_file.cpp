// The scores file ("scores.json") read by the desktop's score book: whatever bytes it holds, the
// book reads what it can and carries on. A file with anything it cannot read is moved aside byte
// for byte; the file it writes afterwards reads back whole, members it does not know included.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/app/EngineLog.h"
#include "engine/app/Directories.h"
#include "engine/system/Files.h"
#include "engine/system/ScoreBook.h"

namespace fs = std::filesystem;

namespace {

std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::Directories dirs = engine::Directories::forTest();
    static const engine::Files files(dirs);
    fs::remove_all(dirs.documents);
    fs::create_directories(dirs.documents);
    const std::string bytes = fuzz::text(data, size);
    const fs::path file = dirs.documents / engine::ScoreBook::kFile;
    std::ofstream(file, std::ios::binary) << bytes;

    engine::EngineLog log;
    log.setSink([](const std::string&) {});
    auto now = [] { return 1'798'243'200.0; };
    {
        engine::ScoreBook book(files, now, log);
        book.best("Coins");  // the first use reads the file
        const fs::path aside = dirs.documents / (std::string(engine::ScoreBook::kFile) + ".unreadable-1");
        if (fs::exists(aside)) fuzz::require(fileText(aside) == bytes, "the unreadable scores were not kept byte for byte");
        else fuzz::require(fileText(file) == bytes, "readable scores were changed by reading them");
        book.record("Coins", 12);
        book.unlock("First Blood");
    }
    const std::string written = fileText(file);
    const auto j = nlohmann::json::parse(written, nullptr, false);
    fuzz::require(!j.is_discarded() && j.is_object(), "the scores written do not parse as an object");
    // What was written reads back as it is: nothing more is set aside, nothing is lost.
    engine::ScoreBook again(files, now, log);
    fuzz::require(again.best("Coins").value_or(0) >= 12, "the best value written was not read back");
    fuzz::require(again.unlockedOn("First Blood").has_value(), "the unlock written was not read back");
    fuzz::require(fileText(file) == written, "reading the written scores changed them");
    fuzz::require(!fs::exists(dirs.documents / (std::string(engine::ScoreBook::kFile) + ".unreadable-2")),
                  "the scores the book wrote could not be read back");
    return 0;
}
