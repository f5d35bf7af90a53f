// What the game-over screen, the coin store and the share overlay build alike, beyond the kit:
// image press buttons placed by Stage's screen-fraction layout, labels in the pixel font and fades
// (touch listening and colours are the kit's, kit/Decorated.h). Engine thread; callable from
// listeners, timers and transitions. Times are milliseconds, positions content points.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "com/orbo/BitmapText.h"
#include "com/orbo/Framework.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/transition/Transitions.h"

namespace zarbix::screens {

using engine::Args;
using engine::GroupRef;
using engine::ObjectRef;
using engine::TableRef;
using engine::Value;

// The shared press-button controller, as views name it in `_controller`.
inline constexpr const char* kButtonController = "controller.cButton";

// Marks the object for Stage's screen-fraction layout: it follows the screen at (fx, fy) of its
// size, in the orientation of the screen.
void placeOnScreen(const ObjectRef& object, double fx, double fy);

// A press button made of an image file shown w x h, anchored at (anchorX, anchorY) and placed by
// the screen-fraction layout at (fx, fy); it carries the button controller.
std::shared_ptr<engine::Image> imageButton(orbo::Framework& fw, const std::string& file, double w, double h,
                                           double anchorX, double anchorY, double fx, double fy);

struct TextSpec {
    Value text;
    double fontSize = 12;
    Value colour;          // colour text or a list of channels; nil: the sheet's own colours
    double anchorX = 0.5, anchorY = 0.5;
    double x = 0, y = 0;
    double kerning = 0;    // the text's own extra spacing, in glyph units
};
// A bitmap text in the font `pixel`, coloured, anchored and placed (on its row), then put into
// `parent` when one is given.
std::shared_ptr<orbo::BitmapText> label(orbo::Framework& fw, const GroupRef& parent, const TextSpec& spec);

// An image of the game's sheet `SPRITES`, put into `parent` when one is given; throws orbo::Error
// when the sheet has no such frame.
std::shared_ptr<engine::Image> still(orbo::Framework& fw, const GroupRef& parent, const std::string& name);

// Moves the object's alpha over ms along the named easing curve (empty: linear), then calls
// onComplete (not for a cancelled fade or a removed object).
engine::TransitionHandle fadeTo(orbo::Framework& fw, const ObjectRef& object, double alpha, double ms,
                                std::string_view curve = "", std::function<void()> onComplete = {});

// The dispatcher's killTouch, the listener that swallows every touch not on an allowed object.
const Value& killTouch(orbo::Framework& fw);

// A value as the game shows amounts of coins: "12,500".
std::string thousands(const Value& value);

}  // namespace zarbix::screens
