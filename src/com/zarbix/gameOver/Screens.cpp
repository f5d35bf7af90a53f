/*
 * Builds labels, images, buttons and fades through typed framework calls, returning shared
 * pointers and transition handles where script values would otherwise be passed about. label and
 * still end by inserting into the parent if there is one, while imageButton leaves that to its
 * caller. Layout and controller choices are stored as underscore fields in the object's own table,
 * to be read from there.
 */
#include "com/zarbix/gameOver/Screens.h"

#include "com/orbo/Colour.h"
#include "com/orbo/DisplayDefs.h"
#include "com/orbo/Error.h"
#include "com/orbo/TouchBlocker.h"
#include "com/orbo/TransitionExtension.h"
#include "com/plugins/Text/TextFormat.h"
#include "com/zarbix/kit/Kit.h"
#include "engine/transition/Easing.h"

namespace zarbix::screens {

using engine::Table;

// `fx` and `fy` are fractions, so (0.5, 0.5) means the middle of the screen whatever its size.
void placeOnScreen(const ObjectRef& object, double fx, double fy) {
    engine::Table& fields = object->fields();
    fields.set("_orient", true);
    fields.set("_x", fx);
    fields.set("_y", fy);
}

std::shared_ptr<engine::Image> imageButton(orbo::Framework& fw, const std::string& file, double w, double h,
                                           double anchorX, double anchorY, double fx, double fy) {
    const auto button = orbo::newImageRect(fw, {.file = file, .width = w, .height = h});
    button->setAnchorX(anchorX);
    button->setAnchorY(anchorY);
    placeOnScreen(button, fx, fy);
    button->fields().set("_controller", Value(Table::list({kButtonController})));
    return button;
}

std::shared_ptr<orbo::BitmapText> label(orbo::Framework& fw, const GroupRef& parent, const TextSpec& spec) {
    const auto text = orbo::newBitmapText(fw, {.text = spec.text, .font = kit::pixelFont(fw), .fontSize = spec.fontSize,
                                               .kerning = spec.kerning, .shadowColor = {}});
    // A value that yields no colour skips the fill, which leaves the glyphs in the sheet's own
    // colours.
    if (const auto colour = orbo::colourFromValue(spec.colour)) text->setFillColor(*colour);
    // Anchor and position go on the row inside the text, while the text object itself is what
    // enters the parent; code that moves a label later has to keep the two apart.
    const GroupRef& row = text->row();
    row->setAnchorX(spec.anchorX);
    row->setAnchorY(spec.anchorY);
    row->setX(spec.x);
    row->setY(spec.y);
    if (parent) parent->insert(text);
    return text;
}

std::shared_ptr<engine::Image> still(orbo::Framework& fw, const GroupRef& parent, const std::string& name) {
    const auto image = kit::sprites(fw).still(name);
    // Thrown before the insert, so a missing frame leaves the parent unchanged.
    if (!image) throw orbo::Error("the game's sprite sheet has no frame " + name);
    if (parent) parent->insert(image);
    return image;
}

engine::TransitionHandle fadeTo(orbo::Framework& fw, const ObjectRef& object, double alpha, double ms,
                                std::string_view curve, std::function<void()> onComplete) {
    orbo::TransitionDef def{.alpha = alpha, .time = ms};
    if (!curve.empty()) def.transition = engine::easingByName(curve);
    // The wrapper drops the object argument that the transition passes, and is set only for a
    // callable `onComplete`, since calling an empty one would throw.
    if (onComplete) def.onComplete = [fn = std::move(onComplete)](const ObjectRef&) { fn(); };
    return orbo::transitionTo(fw, object, std::move(def));
}

const Value& killTouch(orbo::Framework& fw) { return orbo::touchBlocker(fw).killTouchOperation(); }

std::string thousands(const Value& value) { return orbo::text::thousands(value); }

}  // namespace zarbix::screens
