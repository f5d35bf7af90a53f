// The display extension (com.orbo.display): the framework's constructors in the `display`
// namespace, each taking an optional parent group first and the anchor point last (0.5, 0.5 when
// omitted), decorating what it makes (displayMethods) and, for shapes, sized images and texts,
// giving it the framework's colour setters:
//   newGroup(child, ...)                           newSnapshot(platform's arguments)
//   newRect([parent,] x, y, w, h, [ax, ay])        the anchor point lies at (x, y)
//   newRoundedRect([parent,] x, y, w, h, r, [ax, ay])
//   newCircle([parent,] x, y, r, [ax, ay])         newLine([parent,] x1, y1, x2, y2, [ax, ay])
//   newImage([parent,] path, [dir,] [x, y], [ax, ay])
//   newImageRect([parent,] path, [dir,] [w, h], [ax, ay])   380 x 570 by default, at the origin
//   newSprite([parent,] sheet, sequences, [ax, ay])
//   newText(options) or newText([parent,] text, x, y, [w, h,] font, fontSize, [ax, ay])
//   newParagraph(text, width, format)              (Paragraph.h)
//   remove(obj, ...)                               skips what is missing or already removed
// A path without a folder value after it follows the resource rule: a leading "/" is dropped,
// else the global BASE_DIRECTORY (when set) goes in front. The platform's own constructors and
// removal stay in `display.cache`. Colour setters take hexadecimal colour text or channels where a
// value above 1 counts on the 0-255 scale (Colour.h), and leave getFillColor/getStrokeColor behind.
// Groups made here get the group insert: insert(group, [position], child, ..., [reset]).
// Each C++ operation loads the module first. Game thread; errors are orbo::Error or the
// platform's std::invalid_argument / std::runtime_error naming the input.
#pragma once

#include <optional>
#include <string>

#include "com/orbo/Colour.h"
#include "com/orbo/Framework.h"

namespace orbo {

struct DisplayExtensionState {
    TableRef cache;      // the platform's constructors and removal, as they were at load
    Value fillSetter;    // the framework's setFillColor (one operation for every object)
    Value strokeSetter;  // the framework's setStrokeColor
    Value groupInsert;   // the group insert
};

DisplayExtensionState& displayExtension(Framework& fw);

// The constructors and removal, called with the arguments the namespace operations take.
Value newGroup(Framework& fw, Args children);
Value newSnapshot(Framework& fw, Args args);
Value newRect(Framework& fw, Args args);
Value newRoundedRect(Framework& fw, Args args);
Value newCircle(Framework& fw, Args args);
Value newLine(Framework& fw, Args args);
Value newImage(Framework& fw, Args args);
Value newImageRect(Framework& fw, Args args);
Value newSprite(Framework& fw, Args args);
Value newText(Framework& fw, Args args);
void removeObjects(Framework& fw, Args objects);

// The group insert: insert(group, [position], child, ..., [reset]).
void insertIntoGroup(Framework& fw, Args args);
// Gives a group (any object standing for one) the group insert.
void installGroupInsert(Framework& fw, const Value& group);
// Gives an object the framework's fill or stroke setter.
void installFillSetter(Framework& fw, const Value& object);
void installStrokeSetter(Framework& fw, const Value& object);
// What the setters do: convert, hand the colour to the platform and remember it for
// getFillColor / getStrokeColor. Nothing happens for arguments that give no colour.
std::optional<Colour> setFillColour(const Value& object, Args colourArgs);
std::optional<Colour> setStrokeColour(const Value& object, Args colourArgs);

// A resource path after the path rule (leading "/" dropped, else BASE_DIRECTORY in front).
std::string resourcePath(Framework& fw, const std::string& path);

}  // namespace orbo
