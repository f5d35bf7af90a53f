// The framework's typed constructors (DisplayDefs.h): the platform's object, then what the
// framework adds to it. The by-name constructors in display.cpp end here.
#include "com/orbo/Access.h"
#include "com/orbo/DisplayDefs.h"
#include "com/orbo/DisplayExtension.h"
#include "com/orbo/DisplayMethods.h"
#include "engine/app/Engine.h"
#include "engine/display/Display.h"

namespace orbo {

namespace {

engine::Display& platformDisplay(Framework& fw) {
    displayExtension(fw);  // the module's body ran: setters, group insert and decoration exist
    return fw.engine().display();
}

void anchor(const Value& obj, double anchorX, double anchorY) {
    setField(obj, "anchorX", anchorX);
    setField(obj, "anchorY", anchorY);
}

// Anchors, the parent's insert (by name, so a scene group's own insert runs), decoration.
void finish(Framework& fw, const Value& obj, const Parent& parent, double anchorX, double anchorY) {
    anchor(obj, anchorX, anchorY);
    // The parent is passed as the first argument because insert is called as a plain operation.
    // With a nil parent the object stays where the platform put it.
    if (!parent.value.isNil()) callField(parent.value, "insert", {parent.value, obj});
    decorate(fw, obj);
}

void shapeFinish(Framework& fw, const Value& obj, const Parent& parent, double anchorX, double anchorY, bool fill) {
    // The setters go on before finish, so they are already there when the parent's insert and the
    // decoration run. Lines pass false and get the stroke setter only.
    if (fill) installFillSetter(fw, obj);
    installStrokeSetter(fw, obj);
    finish(fw, obj, parent, anchorX, anchorY);
}

// For shapes the platform makes at the origin: anchored, then moved to (x, y).
void anchoredThenMoved(const Value& obj, double x, double y, double anchorX, double anchorY) {
    // shapeFinish later sets the same anchors again, which changes nothing; what matters here is
    // that they are in place before x and y are written.
    anchor(obj, anchorX, anchorY);
    setField(obj, "x", x);
    setField(obj, "y", y);
}

std::string imageFile(Framework& fw, const std::string& file, const std::optional<engine::BaseDir>& dir) {
    // With a directory given, the file name is used as it is. Without one, resourcePath works out
    // the path and the callers pair it with the Resource directory.
    return dir ? file : resourcePath(fw, file);
}

// The platform's font name for a font value: nil (or a number, which the platform reads as the
// size) gives the default face.
std::string platformFontName(const Value& font) {
    if (font.isNil() || font.isNumber()) return {};
    if (font.isString()) return font.asString();
    // A table counts only when its name is a string; otherwise control falls through to the throw,
    // which then reports a table.
    if (font.isTable())
        if (Value n = font.asTable()->get("name"); n.isString()) return n.asString();
    throw std::invalid_argument(std::string("display.newText: the font must be a font name, got a ") + font.typeName());
}

}  // namespace

engine::GroupRef newGroup(Framework& fw, const GroupDef& def) {
    const engine::GroupRef group = platformDisplay(fw).newGroup();
    const Value g(engine::ObjectRef{group});
    // Must come before the loop, which calls this insert by name for each child.
    installGroupInsert(fw, g);
    // Nil entries are skipped, so a list with gaps is accepted. The children go in before the
    // group itself joins its parent, and decoration comes last, when the group is complete.
    for (const Value& child : def.children)
        if (!child.isNil()) callField(g, "insert", {g, child});
    if (!def.parent.value.isNil()) callField(def.parent.value, "insert", {def.parent.value, g});
    decorate(fw, g);
    return group;
}

std::shared_ptr<engine::Rect> newRect(Framework& fw, const RectDef& def) {
    // The platform makes the rectangle at its final position and only the anchors follow, unlike
    // the rounded rectangle and the circle, which start at 0, 0 and are moved once anchored.
    auto rect = platformDisplay(fw).newRect(def.x, def.y, def.width, def.height);
    shapeFinish(fw, Value(engine::ObjectRef{rect}), def.parent, def.anchorX, def.anchorY, true);
    return rect;
}

std::shared_ptr<engine::RoundedRect> newRoundedRect(Framework& fw, const RoundedRectDef& def) {
    auto rect = platformDisplay(fw).newRoundedRect(0, 0, def.width, def.height, def.cornerRadius);
    const Value obj(engine::ObjectRef{rect});
    anchoredThenMoved(obj, def.x, def.y, def.anchorX, def.anchorY);
    shapeFinish(fw, obj, def.parent, def.anchorX, def.anchorY, true);
    return rect;
}

std::shared_ptr<engine::Circle> newCircle(Framework& fw, const CircleDef& def) {
    auto circle = platformDisplay(fw).newCircle(0, 0, def.radius);
    const Value obj(engine::ObjectRef{circle});
    anchoredThenMoved(obj, def.x, def.y, def.anchorX, def.anchorY);
    shapeFinish(fw, obj, def.parent, def.anchorX, def.anchorY, true);
    return circle;
}

std::shared_ptr<engine::Line> newLine(Framework& fw, const LineDef& def) {
    auto line = platformDisplay(fw).newLine(def.x1, def.y1, def.x2, def.y2);
    shapeFinish(fw, Value(engine::ObjectRef{line}), def.parent, def.anchorX, def.anchorY, false);
    return line;
}

std::shared_ptr<engine::Image> newImage(Framework& fw, const ImageDef& def) {
    auto& d = platformDisplay(fw);
    auto img = d.newImage(imageFile(fw, def.file, def.dir), def.dir.value_or(engine::BaseDir::Resource));
    const Value obj(engine::ObjectRef{img});
    // Position is written before finish sets the anchors, so x and y are those of the anchor
    // point. No fill setter is installed here, unlike in newImageRect.
    setField(obj, "x", def.x);
    setField(obj, "y", def.y);
    finish(fw, obj, def.parent, def.anchorX, def.anchorY);
    return img;
}

std::shared_ptr<engine::Image> newImageRect(Framework& fw, const ImageRectDef& def) {
    auto& d = platformDisplay(fw);
    auto img = d.newImageRect(imageFile(fw, def.file, def.dir), def.dir.value_or(engine::BaseDir::Resource), def.width,
                              def.height);
    const Value obj(engine::ObjectRef{img});
    installFillSetter(fw, obj);
    // Only size and anchors are applied; this constructor writes no x or y, so placing the image
    // is left to the caller.
    finish(fw, obj, def.parent, def.anchorX, def.anchorY);
    return img;
}

engine::SpriteRef newSprite(Framework& fw, const SpriteDef& def) {
    // Checked before the platform is asked for anything, so a missing sheet leaves no sprite
    // behind.
    if (!def.sheet) throw std::invalid_argument("display.newSprite: expects an image sheet, got none");
    auto sprite = platformDisplay(fw).newSprite(def.sheet, def.sequences);
    finish(fw, Value(engine::ObjectRef{sprite}), def.parent, def.anchorX, def.anchorY);
    return sprite;
}

std::shared_ptr<engine::Text> newText(Framework& fw, const TextDef& def) {
    Value fontName = def.font;
    double xOffset = 0, yOffset = 0;
    if (def.font.isTable()) {
        // A font record is reduced to its name and its two offsets. A record without a name gives
        // nil here, which platformFontName turns into the default face.
        fontName = def.font.asTable()->get("name");
        xOffset = def.font.asTable()->get("xOffset").asNumber(0);
        yOffset = def.font.asTable()->get("yOffset").asNumber(0);
    }
    // This check and platformFontName both throw before the platform makes the text, so a bad
    // align or font leaves no half-built object on the display.
    if (def.align != "left" && def.align != "center" && def.align != "right")
        throw std::invalid_argument("display.newText: align must be \"left\", \"center\" or \"right\", got \"" + def.align + "\"");
    engine::TextDef platformDef{def.text, def.x, def.y, def.width, def.height, platformFontName(fontName), def.fontSize,
                                def.align};
    // There are two kinds of parent: platformParent goes straight to the platform's constructor,
    // while def.parent is served at the end through its own insert.
    auto text = platformDisplay(fw).newText(platformDef, def.platformParent);
    const Value obj(engine::ObjectRef{text});
    // Decoration comes first here, not last as in finish, so the field writes below act on an
    // object that is already decorated.
    decorate(fw, obj);
    installFillSetter(fw, obj);
    anchor(obj, def.anchorX, def.anchorY);
    setField(obj, "x", def.x);
    setField(obj, "y", def.y);
    // The field holds the font's name, not the record it came from; the record's offsets are kept
    // in the two fields that follow.
    setField(obj, "font", fontName);
    setField(obj, "xOffset", xOffset);
    setField(obj, "yOffset", yOffset);
    // The offsets shift where the text is drawn; its x and y stay as the caller set them.
    text->setDrawShift(xOffset, yOffset);
    // Inserted last, so a parent with its own insert receives the text with its anchors, position,
    // font fields and draw shift already set.
    if (!def.parent.value.isNil()) callField(def.parent.value, "insert", {def.parent.value, obj});
    return text;
}

}  // namespace orbo
