// displayMethods (com.orbo.displayMethods, a lazy framework name): the decorator every
// framework-made display object passes through. Decorating adds, once per object:
//   distanceTo(x, y), angleTo(x, y), setPos(x, y), setScale(sx, [sy]), setSize(h, w), center(axis),
//   fadeIn([time], [onComplete]), fadeOut([time], [action], [removeFirst]), setStageFocus([id]),
//   removeStageFocus()  (each called with the object first),
// the fields `fader` (the running fade; an empty record until the first) and `listenerMap`, and
// replaces addEventListener/removeEventListener: "touch" listeners are wrapped so that a touch is
// consumed unless the listener returns exactly false, and "button" listeners hear "began",
// "enter", "leave" and "ended" of presses on the object. Methods injected with
// injectDisplayMethod go onto objects decorated from then on (the earlier value of the name kept
// as "cached" + name).
// The module also owns the app's single stage-focus holder: every focus request made through the
// stage's `setFocus` by name, setStageFocus or removeStageFocus tells the previous holder with a
// "focusLost" touch event.
// The standard methods live in one method table layered over the platform's (objects share it);
// the fields are per object. Game thread; may be called from listeners and transitions. Times
// are ms.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "com/orbo/Framework.h"
#include "engine/display/MethodTable.h"

namespace engine {
class DisplayObject;
}

namespace orbo {

struct DisplayMethodsState {
    Framework* fw = nullptr;
    std::shared_ptr<engine::MethodTable> layer;  // the standard methods, over the platform's
    std::vector<std::pair<std::string, Value>> injected;
    std::weak_ptr<engine::DisplayObject> focusHolder;
    Value platformAddListener, platformRemoveListener;
};

// Decorates the display object a value stands for (an object or a handle) and returns the value.
// Throws orbo::Error for a value that stands for no display object.
Value decorate(Framework& fw, const Value& object);
bool isDecorated(const engine::DisplayObject& object);

// Throws orbo::Error "Please pass a method to inject" when `method` is not an operation.
void injectDisplayMethod(Framework& fw, const std::string& name, const Value& method);

// A request for the stage's touch focus: the holder (if live) loses it with a "focusLost" notice,
// `object` (nil: nobody) becomes the holder, and the platform's focus follows for the touch id
// (no id: every touch).
void requestStageFocus(Framework& fw, const Value& object, std::optional<int> id = std::nullopt);
// removeStageFocus() of an object.
void removeStageFocus(Framework& fw, const Value& object);
// The object holding the stage's focus through this module, or null.
std::shared_ptr<engine::DisplayObject> stageFocusHolder(Framework& fw);

// The module's state, loading com.orbo.displayMethods first.
DisplayMethodsState& displayMethodsState(Framework& fw);

// Parts shared by the module's files.
namespace detail {
void installListenerMethods(DisplayMethodsState& st, engine::MethodTable& layer);
void installStageFocus(DisplayMethodsState& st);
}  // namespace detail

}  // namespace orbo
