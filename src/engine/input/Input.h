// Input: touches and keys. Events are queued (from the window's mouse, touch screen and keyboard,
// or injected by a script or a test) and delivered at the input point of the next engine frame.
// A touch goes to the object holding the stage's touch focus for its id, if any; otherwise to the
// objects under its point with touch listeners, front to back (a group after its children), until
// one reports it handled, then to the stage's own listeners and the stage-level (runtime)
// listeners. Multi-touch is off until switched on, as on a phone: then only one touch is under
// way at a time and other fingers' touches are dropped until it ends. Hit-testing skips invisible and fully transparent objects (and everything in such
// groups) unless they are hit-testable. Points are content units; times engine milliseconds.
// Owned by the engine; engine thread; listeners may add, remove and inject freely.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Clock.h"
#include "engine/display/Geometry.h"
#include "engine/input/HandlerList.h"
#include "engine/input/TouchEvent.h"

namespace engine {

class Display;
class DisplayObject;
using ObjectRef = std::shared_ptr<DisplayObject>;

class Input {
public:
    Input(Display& display, const Clock& clock) : display_(display), clock_(clock) {}

    // Queues a touch at a content point; id 0 is the mouse, fingers count from 1.
    void touch(TouchPhase phase, double x, double y, int id = 0);
    // Queues a key event; the native code follows from the name (KeyNames).
    void key(bool down, const std::string& keyName);
    void key(bool down, const std::string& keyName, int nativeKeyCode);
    // Delivers what was queued before this call (by the engine, once a frame).
    void dispatchQueued();
    size_t pending() const { return queue_.size(); }

    ListenerId addRuntimeTouchListener(TouchListener fn) { return runtimeTouch_.add(std::move(fn)); }
    bool removeRuntimeTouchListener(ListenerId id) { return runtimeTouch_.remove(id); }
    ListenerId addKeyListener(KeyListener fn) { return keys_.add(std::move(fn)); }
    bool removeKeyListener(ListenerId id) { return keys_.remove(id); }
    // The engine's own overlays drawn over the game (notices) are offered every touch and key
    // first, before the touch focus, the stage and the key listeners; one that takes it (returns
    // true) ends its delivery.
    void addOverlayListener(TouchListener touch, KeyListener key) {
        overlayTouch_.add(std::move(touch));
        overlayKeys_.add(std::move(key));
    }

    // Off (the default): while a touch is under way, touches of other ids are not delivered.
    void setMultitouch(bool on) { multitouch_ = on; }
    bool multitouch() const { return multitouch_; }

    // Gives the object the focus of touch `id`, or of every touch without an id. A null object
    // releases the focus of that id, or without an id every focus there is.
    void setFocus(const ObjectRef& object, std::optional<int> id = std::nullopt);
    // The live object that holds the focus for the touch id (its own, else the every-touch focus).
    ObjectRef focus(int id) const;

    // The objects with touch listeners under a content point, in delivery order.
    std::vector<ObjectRef> hitObjects(double x, double y) const;

    // A queued touch or key as it came in.
    struct Queued {
        bool isKey = false;
        TouchPhase phase = TouchPhase::Began;
        double x = 0, y = 0;
        int id = 0;
        KeyEvent key;
    };
    // Sees every queued event as it is handled, before it is delivered or dropped (a recorder of
    // the session's input). One at a time; null to stop.
    void setObserver(std::function<void(const Queued&)> observer) { observer_ = std::move(observer); }

private:
    void deliver(const Queued& q);
    // False for a touch that single-touch input drops; keeps track of the touch under way.
    bool admitTouch(const Queued& q);

    Display& display_;
    const Clock& clock_;
    std::deque<Queued> queue_;
    std::map<int, Point> starts_;
    std::map<int, std::weak_ptr<DisplayObject>> focusById_;
    std::weak_ptr<DisplayObject> focusAll_;
    bool multitouch_ = false;
    std::optional<int> soleTouch_;  // the id of the touch under way while multi-touch is off
    HandlerList<TouchEvent> runtimeTouch_;
    HandlerList<KeyEvent> keys_;
    HandlerList<TouchEvent> overlayTouch_;
    HandlerList<KeyEvent> overlayKeys_;
    std::function<void(const Queued&)> observer_;
};

}  // namespace engine
