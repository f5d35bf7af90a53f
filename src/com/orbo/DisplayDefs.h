// The framework's typed constructors: each takes a definition struct with defaults and returns
// the typed object, decorated with the display object methods, anchored (0.5, 0.5 unless the
// definition says otherwise) and put into its parent through the parent's own `insert` (so a
// scene group's insert runs), else left on the stage. Shapes, sized images and texts carry the
// framework's colour setters, groups the group insert. The by-name constructors of the `display`
// namespace (DisplayExtension.h) read their arguments into these definitions and call these.
//   orbo::newRect(fw, {.parent = g, .x = 10, .width = 50, .height = 8, .anchorX = 0})
// Units are points. Each call loads com.orbo.display first. Game thread only; callable from
// listeners. Bad input throws std::invalid_argument / std::runtime_error naming it.
#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/orbo/Framework.h"
#include "engine/app/Directories.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/ImageSheet.h"
#include "engine/display/Shapes.h"
#include "engine/display/Sprite.h"
#include "engine/display/Text.h"

namespace orbo {

// Where a new object goes: a group, or a value standing for one (a table whose own `insert` is
// called); empty: the stage.
struct Parent {
    Value value;
    Parent() = default;
    Parent(Value v) : value(std::move(v)) {}
    template <class T>
        requires std::derived_from<T, engine::DisplayObject>
    Parent(const std::shared_ptr<T>& object) : value(engine::ObjectRef(object)) {}
};

struct GroupDef {
    Parent parent{};
    std::vector<Value> children{};  // inserted in this order; nil entries are skipped
};

// Anchored at (anchorX, anchorY) on the point (x, y).
struct RectDef {
    Parent parent{};
    double x = 0, y = 0, width = 0, height = 0;
    double anchorX = 0.5, anchorY = 0.5;
};

struct RoundedRectDef {
    Parent parent{};
    double x = 0, y = 0, width = 0, height = 0, cornerRadius = 0;
    double anchorX = 0.5, anchorY = 0.5;
};

struct CircleDef {
    Parent parent{};
    double x = 0, y = 0, radius = 0;
    double anchorX = 0.5, anchorY = 0.5;
};

// A line from (x1, y1) to (x2, y2); its position is its first point.
struct LineDef {
    Parent parent{};
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double anchorX = 0.5, anchorY = 0.5;
};

// An image file at its own size. Without a folder the file follows the resource path rule (a
// leading "/" dropped, else BASE_DIRECTORY in front) and comes from the resources.
struct ImageDef {
    Parent parent{};
    std::string file{};
    std::optional<engine::BaseDir> dir{};
    double x = 0, y = 0;
    double anchorX = 0.5, anchorY = 0.5;
};

// An image file shown width x height points large (the variant for the screen's density), at the
// origin until moved. The file follows the same rule as ImageDef's.
struct ImageRectDef {
    Parent parent{};
    std::string file{};
    std::optional<engine::BaseDir> dir{};
    double width = 380, height = 570;
    double anchorX = 0.5, anchorY = 0.5;
};

struct SpriteDef {
    Parent parent{};
    engine::ImageSheetRef sheet{};
    std::vector<engine::SpriteSequence> sequences{};
    double anchorX = 0.5, anchorY = 0.5;
};

// A system-font text. `font` is a font name or a font record (`name`, `xOffset`, `yOffset`, made
// by fonts.init), whose offsets shift where the text is drawn while x and y read as given.
struct TextDef {
    Parent parent{};
    std::string text{};
    double x = 0, y = 0;
    double width = 0, height = 0;  // the box; 0: the text's own extent
    Value font{};
    double fontSize = engine::TextDef{}.fontSize;
    std::string align = "left";      // in a box: "left", "center" or "right"
    engine::GroupRef platformParent{};  // where the platform puts the text before `parent` takes it
    double anchorX = 0.5, anchorY = 0.5;
};

engine::GroupRef newGroup(Framework& fw, const GroupDef& def);
std::shared_ptr<engine::Rect> newRect(Framework& fw, const RectDef& def);
std::shared_ptr<engine::RoundedRect> newRoundedRect(Framework& fw, const RoundedRectDef& def);
std::shared_ptr<engine::Circle> newCircle(Framework& fw, const CircleDef& def);
std::shared_ptr<engine::Line> newLine(Framework& fw, const LineDef& def);
std::shared_ptr<engine::Image> newImage(Framework& fw, const ImageDef& def);
std::shared_ptr<engine::Image> newImageRect(Framework& fw, const ImageRectDef& def);
engine::SpriteRef newSprite(Framework& fw, const SpriteDef& def);
std::shared_ptr<engine::Text> newText(Framework& fw, const TextDef& def);

}  // namespace orbo
