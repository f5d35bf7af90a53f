/*
 * Reads a file through the engine and returns its text or the decoded JSON, turning read and parse
 * failures into the framework's Error type.
 */
#include "com/tandro/io/load.h"

#include <nlohmann/json.hpp>

#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"
#include "engine/app/Engine.h"
#include "engine/system/Files.h"
#include "engine/system/JsonValue.h"

namespace orbo::tandro {

engine::Value load(Framework& fw, const std::string& path, engine::BaseDir base) {
    std::string text;
    try {
        text = fw.engine().files().read(path, base);
    } catch (const std::exception& e) {
        throw Error(e.what());
    }
    // The size test keeps the subtraction from wrapping on short paths. The match is
    // case-sensitive and needs no dot: "a.json" is decoded, while "a.JSON" comes back as text.
    if (path.size() >= 4 && path.compare(path.size() - 4, 4, "json") == 0) {
        try {
            return engine::jsonToValue(engine::parseJson(text));
        } catch (const engine::JsonError& e) {
            throw Error(path + ": not valid JSON: " + e.what());
        }
    }
    return engine::Value(text);
}

}  // namespace orbo::tandro

namespace orbo::modules {

// The module's value: the loader as an operation (path, folder).
engine::Value tandro_io_load(Framework& fw) {
    Framework* fwp = &fw;
    return op([fwp](engine::Args a) {
        return tandro::load(*fwp, engine::arg(a, 0).toText(), Framework::toBaseDir(engine::arg(a, 1)));
    }, "com.tandro.io.load");
}

}  // namespace orbo::modules
