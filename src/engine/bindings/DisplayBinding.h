// The platform's `display` namespace as dynamic values, for code that addresses the display by
// name. Constructors take an optional parent group first (the new object goes into it, else onto
// the stage) and centre the object on the given point (anchors 0.5):
//   newGroup()                                   newRect([parent,] x, y, w, h)
//   newRoundedRect([parent,] x, y, w, h, r)      newCircle([parent,] x, y, r)
//   newLine([parent,] x1, y1, x2, y2, ...)       (a line's position is its first point)
//   newImage([parent,] path, [dir,] [x, y])      an image file at its own size, one pixel a point
//   newImageRect([parent,] path, [dir,] w, h)    an image file w x h points large, from the variant
//                                                file the screen's density calls for
//   newText(options) or newText([parent,] text, x, y, [w, h,] [font,] [fontSize])
//       options: text, x, y, width, height, font, fontSize, align ("left", "center", "right"),
//       parent. A font is a name (FontLibrary), or a table whose `name` is one.
//   newImageSheet(path, [dir,] options)          -> an image sheet value (a table whose
//       native<ImageSheet> is set; `numFrames`). options: `frames` = list of {x, y, width, height,
//       [sourceX, sourceY, sourceWidth, sourceHeight]} (pixels; source*: the trim inside the
//       untrimmed frame), or `width`, `height`, `numFrames` for a grid; plus `sheetContentWidth`,
//       `sheetContentHeight` (the content size the image maps to).
//   newSprite([parent,] sheet, sequences)        a sequence or a list of them: name, start, count
//       or frames (a list), time (ms for one pass), loopCount (0: without end)
//   newSnapshot([parent,] w, h)                  a group holding two groups, `group` and `canvas`
//   newImageGroup(sheet)                         a group
// Other operations: remove(obj) (nothing for nil or a removed object), getCurrentStage(),
// save(obj, filename, [dir]) or save(obj, {filename=, baseDir=}) (a PNG of the object at full
// resolution; dir defaults to the documents), capture(obj) (the same as a new image placed over
// the object), setStatusBar(style), setDefault("magTextureFilter" | "minTextureFilter",
// "nearest" | "linear") and setDefault("background", r, g, b).
// Values: contentWidth, contentHeight, contentCenterX, contentCenterY, screenOriginX,
// screenOriginY, contentScaleX, contentScaleY, pixelWidth, pixelHeight, viewableContentWidth,
// viewableContentHeight, actualContentWidth, actualContentHeight, statusBarHeight, fps,
// imageSuffix, and the status-bar styles HiddenStatusBar, DefaultStatusBar, TranslucentStatusBar,
// DarkStatusBar (texts of their own names).
// A folder value (`dir`) is a table whose native<BaseDir> is set.
// Binding also fills the display's method table (ObjectMethods.h) and its event sources
// (ObjectEvents.h). Bad input throws std::invalid_argument naming the operation and the input;
// a file that cannot be read throws std::runtime_error naming it.
#pragma once

#include <optional>
#include <vector>

#include "engine/app/Directories.h"
#include "engine/display/ImageSheet.h"
#include "engine/display/Sprite.h"
#include "engine/value/Table.h"

namespace engine {

class Engine;

void bindDisplay(Engine& engine, Table& ns);

// Image sheet values.
ImageSheetRef toImageSheet(const Value& v);
TableRef imageSheetValue(ImageSheetRef sheet);
// The folder a value stands for, if it is a folder value.
std::optional<BaseDir> toBaseDir(const Value& v);
// Sprite sequences from a sequence table or a list of them; throws std::invalid_argument.
std::vector<SpriteSequence> spriteSequences(const Value& data, const char* op = "newSprite");

}  // namespace engine
