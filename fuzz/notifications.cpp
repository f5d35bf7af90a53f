// The reminders' store ("notifications.json"): whatever it holds, the service starts; a store it
// cannot read is moved aside byte for byte, and the ids it hands out next are sound.
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "engine/app/Directories.h"
#include "engine/system/Files.h"
#include "engine/system/Notifications.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::Directories dirs = engine::Directories::forTest();
    // Statics are destroyed in reverse order, so this runs at exit while dirs still exists. With
    // the error_code overload a failed removal is reported there instead of thrown out of the
    // destructor.
    static const struct Cleanup {
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(dirs.scratchRoot, ec);
        }
    } cleanup;
    static engine::EngineLog log = [] {
        engine::EngineLog l;
        l.setSink([](const std::string&) {});
        return l;
    }();
    // Emptied for each input: a store moved aside for an earlier one would otherwise be found
    // below and compared with the wrong bytes.
    fs::remove_all(dirs.documents);
    fs::create_directories(dirs.documents);
    const std::string bytes = fuzz::text(data, size);
    const fs::path store = dirs.documents / engine::Notifications::kStoreFile;
    // The temporary stream closes the file here, before the service reads it.
    std::ofstream(store, std::ios::binary) << bytes;

    const engine::Files files(dirs);
    engine::Notifications n(files, [] { return 1.7e9; }, log);
    const fs::path aside = dirs.documents / (std::string(engine::Notifications::kStoreFile) + ".unreadable-1");
    if (fs::exists(aside)) {
        std::ifstream in(aside, std::ios::binary);
        fuzz::require(std::string(std::istreambuf_iterator<char>(in), {}) == bytes, "the unreadable store was not kept");
        fuzz::require(n.pending().empty(), "reminders kept from an unreadable store");
    }
    // With nothing pending this stays 0 and the new id must be above 0; with ids 3 and 8 pending
    // it must be above 8.
    engine::NotificationId last = 0;
    for (const auto& p : n.pending()) last = std::max(last, p.id);
    const engine::NotificationId next = n.scheduleIn(60, {"fuzz", ""});
    fuzz::require(next > last && next != 0, "a new reminder got an id already taken");
    return 0;
}
