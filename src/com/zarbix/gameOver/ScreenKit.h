// The by-name calls the game-over screen, the coin store and the share overlay all make: the
// framework's constructors (decorated objects), sound effects, timers, transitions, touch
// listeners, event sends and number formats. Each is a thin wrapper over the global the game
// code would name (`display`, `audio`, `timer`, `transition`, `dispatcher`, `Text`, `SFX`), so
// the modules stay in the game's own terms. Engine thread; callable from listeners and timers.
// Times are milliseconds, positions content points.
#pragma once

#include <functional>
#include <string>

#include "com/orbo/Access.h"
#include "com/orbo/Framework.h"

namespace zarbix::gameover {

using engine::Args;
using engine::TableRef;
using engine::Value;

// display.newGroup(), display.newRect(...) and display.newImageRect(...), inserted into `parent`
// when one is given (anchor at the centre unless asked otherwise).
Value newGroup(orbo::Framework& fw, const Value& parent = {});
Value newRect(orbo::Framework& fw, const Value& parent, double x, double y, double w, double h);
Value newImageRect(orbo::Framework& fw, const Value& parent, const std::string& file, double w, double h);
// SPRITES:still(name), inserted into `parent` when one is given.
Value still(orbo::Framework& fw, const Value& parent, const std::string& name);

struct TextSpec {
    Value text;
    double fontSize = 12;
    Value colour;          // colour text or a list of channels; nil: the sheet's own colours
    double anchorX = 0.5, anchorY = 0.5;
    double x = 0, y = 0;
    double kerning = 0;    // the text's own extra spacing, in glyph units
};
// display.newBitmapText in the font `pixel`, coloured, anchored, placed and put into `parent`.
Value bitmapText(orbo::Framework& fw, const Value& parent, const TextSpec& spec);

// Inserts `child` into `group` through the group's insert.
void insert(const Value& group, const Value& child);

// audio.sfx(SFX[key]).
void playEffect(orbo::Framework& fw, const char* key);

// timer.performWithDelay(ms, fn, iterations); returns the timer handle (timer.cancel takes it).
Value after(orbo::Framework& fw, double ms, std::function<void()> fn, int iterations = 1);
void cancelTimer(orbo::Framework& fw, const Value& timer);

// transition.to(object, {alpha, time, transition = easing.<curve>, onComplete}); the curve is a
// name of the `easing` table, empty for linear.
Value fadeTo(orbo::Framework& fw, const Value& object, double alpha, double ms, const char* curve = "",
             std::function<void()> onComplete = {});

// object:addEventListener("touch", listener) / removeEventListener with the same listener.
void listenToTouches(const Value& object, const Value& listener);
void stopListeningToTouches(const Value& object, const Value& listener);
// A touch listener made from C++: called with the touch event; its result says whether the touch
// is handled (a listener registered through a decorated object consumes unless it says false).
Value touchListener(std::function<Value(const TableRef& event)> fn, std::string label);

// dispatcher.killTouch, the listener that swallows every touch not on an allowed object.
Value killTouch(orbo::Framework& fw);

// Sends an ad-hoc record whose `name` is the given name.
void sendAdHoc(orbo::Framework& fw, const char* name);
// Sends a declared event with one optional field.
void sendEvent(orbo::Framework& fw, const char* ns, const char* phase, const char* field = nullptr, Value value = {});

// Text.thousands(value).
std::string thousands(orbo::Framework& fw, const Value& value);

// Whether an object value still stands for a live display object.
bool isLive(const Value& object);
// display.remove(object), when it is still live.
void remove(orbo::Framework& fw, const Value& object);

}  // namespace zarbix::gameover

namespace zarbix::gameover {

// The shared press-button controller, as views name it in `_controller`.
inline constexpr const char* kButtonController = "controller.cButton";

// A press button made of an image file shown w x h, anchored at (anchorX, anchorY) and placed by
// Stage's screen-fraction layout at (fx, fy) of the screen; it carries the button controller.
Value imageButton(orbo::Framework& fw, const std::string& file, double w, double h, double anchorX, double anchorY,
                  double fx, double fy);

}  // namespace zarbix::gameover
