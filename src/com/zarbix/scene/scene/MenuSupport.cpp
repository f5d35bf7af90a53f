/*
 * Supplies the title menus with a hit test, corner buttons and the switching of button presses. A
 * corner button carries its controllers as data in its `_controller` field, while makeTitleButton
 * sets the `autoDim` and `delegate` fields on a button and subscribes it to Navigation. From then
 * on each Navigation phase other than `store` decides, through setPressHandling, whether the
 * button listens for touches.
 */
#include "com/zarbix/scene/scene/MenuSupport.h"

#include <vector>

#include "com/orbo/Atlas.h"
#include "com/orbo/DisplayExtension.h"
#include "com/orbo/DisplayMethods.h"
#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"
#include "com/orbo/content.h"
#include "com/zarbix/kit/Catalog.h"
#include "com/zarbix/kit/Decorated.h"
#include "com/zarbix/kit/GameEvents.h"
#include "com/zarbix/kit/Kit.h"
#include "engine/bindings/ObjectValue.h"

namespace zarbix::menus {

void playSelect(orbo::Framework& fw) { kit::playEffect(fw, catalog::Sfx::select); }

// With bounds from 0 to 40 on both axes, (39, 20) is inside and (40, 20) is not, so a point on the
// shared edge of two adjoining objects belongs to neither.
bool strictlyInside(const ObjectRef& o, double x, double y) {
    if (!o) return false;
    const engine::Bounds b = o->contentBounds();
    return x > b.xMin && x < b.xMax && y > b.yMin && y < b.yMax;
}

bool strictlyInside(const Value& object, double x, double y) { return strictlyInside(engine::toObject(object), x, y); }

void setPressHandling(const ObjectRef& button, bool on) {
    // The object is its own listener; the framework's wrapping of touch listeners stays in force.
    if (on) kit::addTouchListener(button, Value(button));
    else kit::removeTouchListener(button, Value(button));
}

void insert(orbo::Framework& fw, const ObjectRef& group, const ObjectRef& child) {
    const Value args[] = {Value(group), Value(child)};
    orbo::insertIntoGroup(fw, args);
}

Value cornerButton(orbo::Framework& fw, const char* still, const char* name, bool left, const char* controller) {
    const ObjectRef button = kit::sprites(fw).still(still, left ? 0 : 1, 0.5);
    // A missing frame ends the call here, before any property is set, and the error names the
    // frame.
    if (!button) throw orbo::Error(std::string("the global sprites hold no frame named ") + still);
    const orbo::ScreenMetrics& screen = orbo::screen(fw).metrics;
    button->setAlpha(0.7);
    // On a screen from 0 to 320 across with its bottom at 480, x becomes 20 or 300 and y becomes
    // 432.
    button->setX(left ? screen.screenLeft + 20 : screen.screenRight - 20);
    button->setY(0.9 * screen.screenBottom);
    button->set("name", name);
    button->set("z", 100);
    button->set("_controller", Value(engine::Table::list({"controller.cButton", controller})));
    return Value(button);
}

void makeTitleButton(orbo::Framework& fw, const Value& button, std::function<void(const Value& button)> onClick,
                     const char* label) {
    const ObjectRef object = engine::toObject(button);
    // Checked before anything is set or subscribed, so a wrong argument leaves no half-prepared
    // button; `label` tells which caller passed it.
    if (!object) throw orbo::Error(std::string(label) + ": expects the button's display object, got " + button.toText());
    object->set("autoDim", true);
    // The delegate is handed the button, so it holds no reference to it.
    object->set("delegate", orbo::op(
                                [onClick](engine::Args a) {
                                    const Value& self = engine::arg(a, 0);
                                    // Argument 0 is the button and argument 1 the event to be
                                    // judged; events that are not clicks are dropped. `onClick` is
                                    // called without a test, so it must not be empty.
                                    if (isClick(engine::toObject(self), engine::arg(a, 1))) onClick(self);
                                    return Value();
                                },
                                std::string(label) + " delegate"));
    // The subscription holds the button weakly, so it does not keep it alive; deliveries after the
    // button is gone return at once.
    std::weak_ptr<engine::DisplayObject> weak = object;
    ev::subscribe<ev::Navigation>(fw, [weak](const ev::Received<ev::Navigation>& e) {
        auto o = weak.lock();
        // Opening the store leaves the menu as it is: the store's closing turns it back on.
        if (!o || !o->isLive() || e.phase == ev::Navigation::store) return;
        // Only `title` turns presses on, and the other phases that get here turn them off. The
        // sequence play, store, title therefore gives off, unchanged, on.
        setPressHandling(o, e.phase == ev::Navigation::title);
    }, std::string(label) + " navigation");
}

}  // namespace zarbix::menus
