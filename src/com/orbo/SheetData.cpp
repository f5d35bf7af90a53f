/*
 * Connects sheet files in the resources to the module loader and converts frame lists into the
 * engine's frame records. The loader rule turns a module path back into a file name and, when the
 * files are there, returns a body that parses the JSON and wraps its frame list in a table.
 * Separately, sheetFramesFrom checks such a list record by record and fails at the first bad one,
 * so a caller gets all frames or an error.
 */
#include "com/orbo/SheetData.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "com/orbo/Error.h"
#include "com/orbo/Framework.h"
#include "engine/app/Engine.h"
#include "engine/system/Files.h"
#include "engine/system/JsonValue.h"

namespace orbo {

namespace {

// Undoes sheetDataModulePath as long as the sheet path has no dot of its own, since each dot
// becomes a slash here.
std::string assetFileOf(const std::string& modulePath) {
    std::string file = modulePath;
    std::replace(file.begin(), file.end(), '.', '/');
    return file;
}

// Answering false instead of throwing lets the loader rule decline such a path.
bool isResource(Framework& fw, const std::string& name) {
    try {
        return fw.engine().files().exists(name);
    } catch (const std::invalid_argument&) {  // a name that would leave the resources
        return false;
    }
}

Value sheetDataModule(Framework& fw, const std::string& file) {
    nlohmann::json json;
    try {
        json = engine::parseJson(fw.engine().files().read(file));
    } catch (const engine::JsonError& e) {
        throw Error("sheet data " + file + " is not valid JSON: " + e.what());
    }
    if (!json.is_object() || !json.contains("frames") || !json["frames"].is_array())
        throw Error("sheet data " + file + " holds no frame list (\"frames\")");
    // The table is built once and captured, so every call of getSpriteSheetData returns the same
    // one and shares changes made to it.
    auto data = Table::make({{"frames", engine::jsonToValue(json["frames"])}});
    return Value(Table::make({{"getSpriteSheetData", op([data](Args) { return Value(data); }, "getSpriteSheetData")}}));
}

// A frame's measure in pixels: a whole number an image can have (a missing one counts as 0).
int whole(const Value& record, const char* field, const std::string& which) {
    const Value v = record[Value(field)];
    if (v.isNil()) return 0;
    if (!v.isNumber()) throw Error(which + ": " + field + " is not a number (" + v.typeName() + ")");
    const double d = v.asNumber();
    constexpr double kLimit = 1 << 24;
    // The range test is written as a negation so that NaN, which fails both comparisons, is
    // refused too; it also keeps the cast to int in range. 12.5 fails because its floor is 12.
    if (!(d >= -kLimit && d <= kLimit) || d != std::floor(d))
        throw Error(which + ": " + field + " " + v.toText() + " is not a whole number of pixels within " +
                    std::to_string(static_cast<int>(kLimit)));
    return static_cast<int>(d);
}

}  // namespace

std::string sheetDataModulePath(const std::string& sheetPath) {
    std::string path = sheetPath;
    std::replace(path.begin(), path.end(), '/', '.');
    return path;
}

void addSheetDataRule(Framework& fw) {
    fw.loader().addRule([&fw](const std::string& path) -> ModuleLoader::Body {
        const std::string base = assetFileOf(path);
        // An empty body declines the path; both files are needed, so a JSON file without an image
        // is not taken for sheet data.
        if (!isResource(fw, base + ".json") || !isResource(fw, base + ".png")) return {};
        return [file = base + ".json"](Framework& f) { return sheetDataModule(f, file); };
    });
}

SheetFrames sheetFramesFrom(const Value& list, const std::string& where) {
    if (!list.isTable()) throw Error(where + ": the frame list is not a list (" + list.typeName() + ")");
    SheetFrames out;
    const auto& items = list.asTable()->items();
    out.names.reserve(items.size());
    out.frames.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const Value& f = items[i];
        const std::string which = where + ": frame " + std::to_string(i + 1);
        if (!f["name"].isString()) throw Error(which + " has no name");
        const Value rect = f["textureRect"];
        if (!rect.isTable()) throw Error(which + " (" + f["name"].asString() + ") has no textureRect");
        engine::SheetFrame frame;
        frame.texture = {whole(rect, "x", which), whole(rect, "y", which), whole(rect, "width", which),
                         whole(rect, "height", which)};
        const Value colour = f["spriteColorRect"];
        frame.trimX = whole(colour, "x", which);
        frame.trimY = whole(colour, "y", which);
        const Value source = f["spriteSourceSize"];
        frame.sourceWidth = whole(source, "width", which);
        frame.sourceHeight = whole(source, "height", which);
        frame.rotated = f["textureRotated"].truthy();
        // Both lists grow together once the frame has passed its checks, so one index serves both.
        out.names.push_back(f["name"].asString());
        out.frames.push_back(frame);
    }
    return out;
}

}  // namespace orbo
