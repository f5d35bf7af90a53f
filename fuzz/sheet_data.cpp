// Sheet data (img/NAME.json): the frame list is read as the loader and the atlas read it; any
// text either gives frames or is refused with an error, never undefined behaviour.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "com/orbo/Error.h"
#include "com/orbo/SheetData.h"
#include "engine/system/JsonValue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const nlohmann::json j = engine::parseJson(fuzz::text(data, size));
        if (!j.is_object() || !j.contains("frames") || !j["frames"].is_array()) return 0;
        const orbo::SheetFrames frames = orbo::sheetFramesFrom(engine::jsonToValue(j["frames"]), "sheet fuzz");
        fuzz::require(frames.names.size() == frames.frames.size(), "names and frames differ in number");
    } catch (const engine::JsonError&) {
    } catch (const orbo::Error&) {
    }
    return 0;
}
