// Sheet data: the frame list the asset build writes beside each sheet image
// (img/spritesGlobal@2x.json beside img/spritesGlobal@2x.png). The module system serves it as a
// data module named after the sheet with every "/" replaced by "." ("img.spritesGlobal@2x"): its
// value is a table whose operation `getSpriteSheetData` returns {frames = list of frame records}.
// Frame records have `name`, `textureRect` {x, y, width, height}, `spriteColorRect` {x, y, ...},
// `spriteSourceSize` {width, height}, `spriteTrimmed` and `textureRotated`, in whole pixels.
#pragma once

#include <string>
#include <vector>

#include "engine/display/ImageSheet.h"
#include "engine/value/Value.h"

namespace orbo {

class Framework;

// Adds the loader rule that serves sheet data modules: an unregistered path P is sheet data when
// the resources hold both P-with-"/"-for-"." plus ".json" and the same plus ".png". Loading it
// reads the JSON once; a file that is not JSON or has no frame list fails naming the file.
void addSheetDataRule(Framework& fw);

// "img/spritesGlobal@2x" -> "img.spritesGlobal@2x".
std::string sheetDataModulePath(const std::string& sheetPath);

// A frame list as the platform's image sheet takes it, with the frames' names in the same order.
struct SheetFrames {
    std::vector<std::string> names;
    std::vector<engine::SheetFrame> frames;
};
// Throws orbo::Error naming `where` and the frame number when the list is not a list of frame
// records, or a record has no text `name` or no `textureRect`.
SheetFrames sheetFramesFrom(const engine::Value& list, const std::string& where);

}  // namespace orbo
