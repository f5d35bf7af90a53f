#include "engine/input/MenuFocus.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "engine/app/AppEvents.h"
#include "engine/app/ContentArea.h"
#include "engine/display/Display.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "engine/input/Input.h"
#include "engine/system/ModalPanels.h"

namespace engine {

namespace {

// A touch id of its own, so a key press never mixes with the mouse (0) or fingers (1...).
constexpr int kKeyTouchId = 99;

// In content units, the same that hitObjects and touch take, so the result can be tapped as it is.
Point centre(const ObjectRef& o) {
    const Bounds b = o->contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

double area(const ObjectRef& o) {
    const Bounds b = o->contentBounds();
    // Each side is clamped by itself; otherwise two negative sides would multiply to a positive
    // area.
    return std::max(0.0, b.width()) * std::max(0.0, b.height());
}

// Empty for objects with no fill, groups among them; highlight skips those.
std::optional<Color> fillOf(const DisplayObject& o) {
    if (auto* s = dynamic_cast<const Shape*>(&o)) return s->fillColor();
    if (auto* t = dynamic_cast<const Text*>(&o)) return t->fillColor();
    if (auto* i = dynamic_cast<const Image*>(&o)) return i->fillColor();
    return std::nullopt;
}

void setFill(DisplayObject& o, Color c) {
    if (auto* s = dynamic_cast<Shape*>(&o)) s->setFillColor(c);
    else if (auto* t = dynamic_cast<Text*>(&o)) t->setFillColor(c);
    else if (auto* i = dynamic_cast<Image*>(&o)) i->setFillColor(c);
}

// Parents come before their children, and a group that is not focusable itself is still searched.
void collectListeners(const ObjectRef& o, std::vector<ObjectRef>& out) {
    if (o->hasTouchListeners() && o->isKeyFocusable()) out.push_back(o);
    if (o->isGroup())
        for (const ObjectRef& child : static_cast<const Group&>(*o).children()) collectListeners(child, out);
}

// What the pressed look recolours: the object, or every coloured object inside a group (a
// button's picture and the letters of its bitmap text).
void collectColoured(const ObjectRef& o, std::vector<ObjectRef>& out) {
    if (!o->isGroup()) {
        out.push_back(o);
        return;
    }
    for (const ObjectRef& child : static_cast<const Group&>(*o).children()) collectColoured(child, out);
}

// What a key does in a menu or a dialog, if anything.
std::optional<MenuAction> menuAction(const KeyEvent& e) {
    const std::string& k = e.keyName;
    if (k == "up") return MenuAction::Up;
    if (k == "down") return MenuAction::Down;
    if (k == "left") return MenuAction::Left;
    if (k == "right") return MenuAction::Right;
    if (k == "tab") return e.shift ? MenuAction::Previous : MenuAction::Next;
    if (k == "enter" || k == "return" || k == "space") return MenuAction::Press;
    if (k == "escape") return MenuAction::Back;
    return std::nullopt;
}

bool isBack(const ObjectRef& o) { return o->get("keyRole") == Value("back"); }


}  // namespace

MenuFocus::MenuFocus(Display& display, const ContentArea& content, Input& input, ModalPanels& panels, AppEvents& app)
    : display_(display), content_(content), input_(input), panels_(panels), app_(app) {
    keyListener_ = input_.addKeyListener([this](const KeyEvent& e) { return key(e); });
    repeatListener_ = input_.addKeyRepeatListener([this](const KeyEvent& e) { return repeat(e); });
}

MenuFocus::~MenuFocus() {
    input_.removeKeyListener(keyListener_);
    input_.removeKeyRepeatListener(repeatListener_);
    unhighlight();
}

std::vector<ObjectRef> MenuFocus::buttons() const {
    std::vector<ObjectRef> all, out;
    collectListeners(display_.stage(), all);
    const double half = halfScreen();
    // Reached first by a tap at its centre, so a press there is what a finger would do.
    auto onTop = [this](const ObjectRef& o, const ObjectRef& listener) {
        const Point c = centre(o);
        // hitObjects lists only objects with touch listeners. For a child of a keyFocusChildren
        // menu the first hit should therefore be the menu, which is why the listener is passed
        // separately. Anything with a listener lying over the centre rules the button out, so
        // buttons beneath a covering layer are not offered.
        const auto hits = input_.hitObjects(c.x, c.y);
        return !hits.empty() && hits.front() == listener;
    };
    for (const ObjectRef& o : all) {
        if (!o->isLive() || area(o) <= 0) continue;
        if (o->isGroup() && o->get("keyFocusChildren").truthy()) {
            // A menu that takes the touches of its buttons itself: each named child is a button.
            for (const ObjectRef& child : static_cast<const Group&>(*o).children())
                if (child->get("name").isString() && child->isVisible() && area(child) > 0 &&
                    area(child) < half && onTop(child, o))
                    out.push_back(child);
            // The menu itself is not a button, only its children are.
            continue;
        }
        if (area(o) < half && onTop(o, o)) out.push_back(o);
    }
    // Reading order: rows top to bottom (centres within half a button's height share a row),
    // then left to right.
    std::stable_sort(out.begin(), out.end(), [](const ObjectRef& a, const ObjectRef& b) {
        const Point ca = centre(a), cb = centre(b);
        const double rowTolerance = std::min(a->contentHeight(), b->contentHeight()) / 2;
        if (std::abs(ca.y - cb.y) > rowTolerance) return ca.y < cb.y;
        return ca.x < cb.x;
    });
    return out;
}

// Finds a listener too large to count as a button that a tap at the content centre reaches first.
// act and menuShown fall back on it when there are no buttons.
ObjectRef MenuFocus::catcher() const {
    const auto hits = input_.hitObjects(content_.contentCenterX, content_.contentCenterY);
    if (hits.empty()) return nullptr;
    const ObjectRef& top = hits.front();
    return top->isKeyFocusable() && area(top) >= halfScreen() ? top : nullptr;
}

// An area, not a length: with 480 by 320 visible it is 76800, so a 200 by 60 object (12000) can be
// a button and a full-screen one (153600) cannot.
double MenuFocus::halfScreen() const { return content_.visibleWidth() * content_.visibleHeight() / 2; }

ObjectRef MenuFocus::focused() const {
    // An open panel keeps its own focused button, so there is none here meanwhile.
    if (!shown_ || panels_.isOpen()) return nullptr;
    auto o = focus_.lock();
    return o && o->isLive() ? o : nullptr;
}

ObjectRef MenuFocus::initial(const std::vector<ObjectRef>& buttons) const {
    for (const ObjectRef& o : buttons)
        if (o->get("keyRole") == Value("first")) return o;
    ObjectRef best;
    for (const ObjectRef& o : buttons)
        if (!best || area(o) > area(best) + 0.5) best = o;
    return best;
}

Color MenuFocus::focusLook(Color c) const {
    if (lighten_) return Color{0.5 + c.r * 0.5, 0.5 + c.g * 0.5, 0.5 + c.b * 0.5, c.a};
    return Color{c.r * 0.5, c.g * 0.5, c.b * 0.5, c.a};
}

void MenuFocus::highlight(const ObjectRef& o) {
    if (highlighted_.lock() == o) {
        // The screen recoloured a part while it had the focus (the share button's blink): that
        // colour is its own now, shown in the focus look, so the focus stays visible over it.
        for (Dimmed& d : dimmed_) {
            auto part = d.part.lock();
            const auto c = part ? fillOf(*part) : std::nullopt;
            if (!c || *c == d.shown) continue;
            d.original = *c;
            setFill(*part, focusLook(*c));
            d.shown = fillOf(*part).value_or(*c);
        }
        return;
    }
    unhighlight();
    std::vector<ObjectRef> parts;
    collectColoured(o, parts);
    // The pressed look halves the colours; on a dark button (black letters) that would change
    // nothing to see, so there the focus lightens them halfway to white instead.
    double brightest = 0;
    for (const ObjectRef& part : parts)
        if (const auto c = fillOf(*part); c && part->isVisible()) brightest = std::max({brightest, c->r, c->g, c->b});
    lighten_ = brightest < 0.25;
    for (const ObjectRef& part : parts) {
        const auto c = fillOf(*part);
        if (!c) continue;
        setFill(*part, focusLook(*c));
        dimmed_.push_back({part, *c, fillOf(*part).value_or(*c)});
    }
    highlighted_ = o;
}

void MenuFocus::unhighlight() {
    // Parts are held weakly; those destroyed since are passed over.
    for (const Dimmed& d : dimmed_)
        if (auto part = d.part.lock()) setFill(*part, d.original);
    dimmed_.clear();
    highlighted_.reset();
}

void MenuFocus::focus(const ObjectRef& o) {
    focus_ = o;
    // shown_ tells whether the focus is in use, apart from whether focus_ still points at
    // something.
    shown_ = o != nullptr;
    if (o) highlight(o);
    else unhighlight();
}

bool MenuFocus::backTap() {
    for (const ObjectRef& o : buttons())
        if (isBack(o)) {
            tap(o);
            return true;
        }
    // The second search takes back objects that buttons() leaves out, such as those of half the
    // screen or more.
    std::vector<ObjectRef> all;
    collectListeners(display_.stage(), all);
    for (const ObjectRef& o : all) {
        if (!o->isLive() || !isBack(o)) continue;
        // Its centre, else a point near a corner, wherever a tap reaches it first (a layer
        // behind a panel that closes it is covered in the middle).
        const Bounds b = o->contentBounds();
        const Point c = centre(o);
        for (const Point p : {c, Point{b.xMin + 4, b.yMin + 4}, Point{b.xMax - 4, b.yMax - 4}}) {
            const auto hits = input_.hitObjects(p.x, p.y);
            if (!hits.empty() && hits.front() == o) {
                tap(o, p);
                return true;
            }
        }
    }
    return false;
}

void MenuFocus::tap(const ObjectRef& o) { tap(o, centre(o)); }

// Starts a tap at a point; the object is not needed, as Input finds the target by hit-testing. The
// point is stored so the Ended lands where the Began did even if the button moves meanwhile.
void MenuFocus::tap(const ObjectRef&, Point c) {
    // The button shows its own pressed look while the tap lasts; the focus look returns after.
    unhighlight();
    input_.touch(TouchPhase::Began, c.x, c.y, kKeyTouchId);
    releasePending_ = true;
    releaseNow_ = false;
    releaseX_ = c.x;
    releaseY_ = c.y;
}

bool MenuFocus::move(MenuAction a) {
    const auto all = buttons();
    if (all.empty()) return false;
    ObjectRef current = focus_.lock();
    if (!shown_ || !current || std::find(all.begin(), all.end(), current) == all.end()) {
        focus(initial(all));
        return true;
    }
    if (a == MenuAction::Next || a == MenuAction::Previous) {
        auto it = std::find(all.begin(), all.end(), current);
        if (a == MenuAction::Next) focus(++it == all.end() ? all.front() : *it);
        else focus(it == all.begin() ? all.back() : *--it);
        return true;
    }
    // The nearest button in that direction, favouring those in line with the focused one.
    const Point from = centre(current);
    ObjectRef best;
    double bestScore = 0;
    for (const ObjectRef& o : all) {
        if (o == current) continue;
        const Point to = centre(o);
        const double dx = to.x - from.x, dy = to.y - from.y;
        double along = 0, across = 0;
        switch (a) {
            case MenuAction::Up: along = -dy, across = dx; break;
            case MenuAction::Down: along = dy, across = dx; break;
            case MenuAction::Left: along = -dx, across = dy; break;
            case MenuAction::Right: along = dx, across = dy; break;
            default: break;
        }
        if (along <= 1) continue;
        const double score = along + 2 * std::abs(across);
        if (!best || score < bestScore) best = o, bestScore = score;
    }
    if (best) focus(best);
    return true;
}

bool MenuFocus::actOnPanel(MenuAction a) {
    const PanelSpec* spec = panels_.current();
    const int count = static_cast<int>(spec->buttons.size());
    const int at = panels_.focusedButton();
    switch (a) {
        case MenuAction::Left:
        case MenuAction::Up: panels_.setFocusedButton(at - 1); return true;
        case MenuAction::Right:
        case MenuAction::Down: panels_.setFocusedButton(at + 1); return true;
        case MenuAction::Next: panels_.setFocusedButton(at >= count ? 1 : at + 1); return true;
        case MenuAction::Previous: panels_.setFocusedButton(at <= 1 ? count : at - 1); return true;
        case MenuAction::Press:
        case MenuAction::Back:
        case MenuAction::Pause:
            // A panel the player has not seen yet answers nothing.
            if (!panels_.currentDrawn()) return true;
            panels_.choose(a == MenuAction::Press ? static_cast<size_t>(at) : harmlessButton(*spec));
            return true;
    }
    return true;
}

bool MenuFocus::menuShown() const {
    // Cheapest test first: buttons() and catcher() both search the display tree.
    return enabled_ && (panels_.isOpen() || !buttons().empty() || catcher() != nullptr);
}

void MenuFocus::setEnabled(bool on) {
    enabled_ = on;
    if (!on) focus(nullptr);
}

bool MenuFocus::act(MenuAction a) {
    // The platform's dialogs answer the keyboard and the gamepad whether or not the menus do.
    if (panels_.isOpen()) return actOnPanel(a);
    if (!enabled_) return false;
    if (releasePending_) return true;  // a press is under way
    switch (a) {
        case MenuAction::Up:
        case MenuAction::Down:
        case MenuAction::Left:
        case MenuAction::Right:
        case MenuAction::Next:
        case MenuAction::Previous: return move(a);
        case MenuAction::Press: {
            const auto all = buttons();
            ObjectRef target = focused();
            if (!target || std::find(all.begin(), all.end(), target) == all.end()) target = initial(all);
            if (!target) target = catcher();
            if (!target) return false;
            if (!all.empty()) focus_ = target, shown_ = true;
            tap(target);
            return true;
        }
        case MenuAction::Back:
        case MenuAction::Pause: {
            if (backTap()) return true;
            const auto all = buttons();
            if (all.empty()) {
                if (ObjectRef c = catcher()) {
                    tap(c);
                    return true;
                }
                if (a == MenuAction::Pause || a == MenuAction::Back) {
                    // In a round: away and back at once, so the game pauses as after a call.
                    app_.raise(AppEventType::Suspended);
                    app_.raise(AppEventType::Resumed);
                    return true;
                }
            }
            return false;
        }
    }
    return false;
}

bool MenuFocus::key(const KeyEvent& e) {
    if (!e.down) return heldKeys_.erase(e.keyName) > 0;
    if (panels_.isOpen()) {
        // An open dialog takes every key; those it has no use for reach nothing under it either.
        if (const auto a = menuAction(e)) actOnPanel(*a);
        heldKeys_.insert(e.keyName);
        return true;
    }
    if (!enabled_) return false;
    const std::string& k = e.keyName;
    const std::optional<MenuAction> a = menuAction(e);
    if (!a) return false;
    // In a round (no buttons, no dialog) the arrows and Space are the knight's.
    if (*a != MenuAction::Back && !menuShown()) return false;
    if (!act(*a)) return false;
    heldKeys_.insert(k);
    return true;
}

bool MenuFocus::repeat(const KeyEvent& e) {
    const std::optional<MenuAction> a = menuAction(e);
    if (!a || *a == MenuAction::Press || *a == MenuAction::Back) return false;
    if (panels_.isOpen()) return actOnPanel(*a);
    return enabled_ && menuShown() && act(*a);
}

void MenuFocus::update() {
    if (!enabled_) return;
    if (releasePending_) {
        // The first update after a tap only sets releaseNow_ and the second queues the Ended,
        // which keeps the two touches out of the same dispatch.
        if (releaseNow_) {
            input_.touch(TouchPhase::Ended, releaseX_, releaseY_, kKeyTouchId);
            releasePending_ = releaseNow_ = false;
        } else {
            releaseNow_ = true;  // the began was delivered this frame; it ends with the next
        }
        // No focus look is applied during the tap, leaving the button's own pressed look alone.
        return;
    }
    if (!shown_) return;
    const ObjectRef o = focus_.lock();
    const auto all = buttons();
    if (!o || std::find(all.begin(), all.end(), o) == all.end()) {
        // The screen changed under the focus: it moves to the new screen's first button.
        unhighlight();
        if (all.empty()) {
            // shown_ stays true, so the next screen that has buttons gets a focus without another
            // key press.
            focus_.reset();
            return;
        }
        focus(initial(all));
        return;
    }
    // Restores the look that tap removed; does nothing if it is already in place.
    highlight(o);
}

}  // namespace engine
