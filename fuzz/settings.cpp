// The game's settings (settings.json): any text gives settings or an error naming the file.
#include "FuzzSupport.h"
#include "com/zarbix/GameSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const zarbix::GameSettings s = zarbix::parseGameSettings(fuzz::text(data, size), "settings.json");
        fuzz::require(s.analyticsKeys && s.analyticsKeys->hashSize() == 4, "analytics keys missing");
    } catch (const orbo::Error& e) {
        fuzz::require(std::string(e.what()).starts_with("settings.json: "), "an error that does not name the file");
    }
    return 0;
}
