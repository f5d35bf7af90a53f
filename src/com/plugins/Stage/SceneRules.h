// The rules Stage applies to scene descriptions before anything is built: where a class name's
// module lives, which element a typed entry makes, and where the orientation layout puts an
// object that follows the screen edges.
#pragma once

#include <optional>
#include <string>

#include "engine/value/Table.h"

namespace orbo::stage {

// "/a.b.c" -> "a.b.c"; "~vNav" -> the current scene's path + ".vNav"; anything else -> the
// package prefix ("com." when none is given) + the name.
std::string classPath(const std::string& className, const std::string& currentScenePath, const std::string& package);
// The module path of a scene name: "/x.y" -> "x.y", N -> package + "scene." + N.
std::string scenePath(const std::string& sceneName, const std::string& package);
// The module path of a description given by name: "/x.y" -> "x.y", N -> package + N.
std::string descriptionPath(const std::string& name, const std::string& package);

// The element type of a typed entry: its `type`, else the first match of path/sheet -> "image",
// radius -> "circle", text -> "bitmapText" (bitmap font: a table with `sheet`) or "text",
// width and height -> "rect" (one of them, or cornerRadius alone -> skipped silently),
// isGroup -> "group". nullopt: skipped silently; "" : skipped with the "No type detected" notice.
std::optional<std::string> inferType(const engine::Table& entry);

struct ScreenEdges {
    double left, right, top, bottom, width, height;
};
struct LayoutFields {
    double fx = 0, fy = 0;  // _x, _y: fractions of the screen
    double ox = 0, oy = 0;  // _X, _Y: offsets in content units
    bool fromRight = false, fromBottom = false;
};
// The position of an object with `_orient`; with the default orientation off the axes swap.
std::pair<double, double> orientedPosition(const LayoutFields& f, const ScreenEdges& s, bool defaultOrientation);

}  // namespace orbo::stage
