/*
 * Keeps a queue of modal panels in which only the front one is laid out, focused and touched,
 * while the others wait their turn. A panel leaves the queue before its choice runs, with the
 * button's number counted from 1, or 0 when it was closed without one, so that choice may open or
 * close panels itself. Whenever the front changes, the press, drawn and focus state starts afresh.
 * Touches enter through route, which decides whether the panel or what lies below gets them, and a
 * press released on the same button ends in choose.
 */
#include "engine/system/ModalPanels.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

constexpr double kMargin = 20;    // between the visible edge and the box
constexpr double kPadding = 14;   // inside the box
constexpr double kButtonHeight = 36;
constexpr double kGap = 10;

// Lines a text takes at a font size in a width: a rough count (glyphs about 0.6 em wide) that the
// renderer's wrapping stays within.
double lineCount(const std::string& text, double size, double width) {
    if (text.empty()) return 0;
    // At least one character per line, so a very narrow width cannot cause a division by zero. At
    // size 13 in a width of 252, 252 / 7.8 gives 32 per line, and 70 bytes take 3 lines. Bytes are
    // counted, so a multi-byte character counts more than once.
    const double perLine = std::max(1.0, std::floor(width / (size * 0.6)));
    double lines = 0;
    size_t start = 0;
    // The <= lets a final newline count the empty line after it: "a\n" takes 2 lines.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines += std::max(1.0, std::ceil(static_cast<double>(end - start) / perLine));
        start = end + 1;
    }
    return lines;
}

}  // namespace

// Heights are summed first because the box is centred on its total height; the parts are then
// placed from the top down.
PanelLayout layoutPanel(const PanelSpec& spec, const PanelRect& visible) {
    PanelLayout l;
    l.dimmer = visible;
    l.titleSize = 17;
    l.textSize = 13;
    // 280 wide at most: a visible width of 320 gives exactly 280, one of 300 gives 260.
    const double boxW = std::min(280.0, visible.w - 2 * kMargin);
    const double innerW = boxW - 2 * kPadding;
    const double lineH = l.textSize * 1.3;

    double titleH = spec.title.empty() ? 0 : l.titleSize * 1.4;
    std::string text = spec.message;
    if (!spec.link.empty()) text += (text.empty() ? "" : "\n") + spec.link;
    double messageH = lineCount(text, l.textSize, innerW) * lineH;
    double pictureH = spec.picture.empty() ? 0 : std::min(innerW * 0.75, visible.h * 0.35);
    // Never 0, as n - 1 is unsigned and would wrap, and the width of a button is divided by n.
    const size_t n = std::max<size_t>(spec.buttons.size(), 1);
    // Two buttons side by side, more stacked, as native alerts do.
    const bool stacked = n > 2;
    // Three buttons take 3 * 36 + 2 * 10 = 128, two take 36.
    double buttonsH = stacked ? n * kButtonHeight + (n - 1) * kGap : kButtonHeight;

    double contentH = titleH + messageH + pictureH + buttonsH;
    // One gap for each part present, matching the gap that place adds below each; the buttons come
    // last and add none.
    int parts = (titleH > 0) + (messageH > 0) + (pictureH > 0);
    double boxH = contentH + parts * kGap + 2 * kPadding;
    l.box = {visible.x + (visible.w - boxW) / 2, visible.y + (visible.h - boxH) / 2, boxW, boxH};

    double y = l.box.y + kPadding;
    const double x = l.box.x + kPadding;
    // An absent part takes neither height nor gap, and its rectangle is left as it was.
    auto place = [&](PanelRect& r, double h) {
        if (h <= 0) return;
        r = {x, y, innerW, h};
        y += h + kGap;
    };
    place(l.title, titleH);
    place(l.message, messageH);
    place(l.picture, pictureH);
    for (size_t i = 0; i < spec.buttons.size(); ++i) {
        if (stacked) {
            l.buttons.push_back({x, y + i * (kButtonHeight + kGap), innerW, kButtonHeight});
        } else {
            // Two buttons in an inner width of 252 get (252 - 10) / 2 = 121 each.
            double w = (innerW - (n - 1) * kGap) / n;
            l.buttons.push_back({x + i * (w + kGap), y, w, kButtonHeight});
        }
    }
    return l;
}

// The number, from 1, of the first button whose label declines, in any letter case: "Buy",
// "Cancel" gives 2. Without such a label it is the first button.
size_t harmlessButton(const PanelSpec& spec) {
    for (size_t i = 0; i < spec.buttons.size(); ++i) {
        std::string label = spec.buttons[i];
        for (char& c : label) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (label == "no" || label == "cancel" || label == "close" || label == "later" || label == "not now") return i + 1;
    }
    return 1;
}

PanelId ModalPanels::open(PanelSpec spec, Choice choice) {
    if (spec.buttons.empty()) throw std::invalid_argument("a panel needs at least one button");
    queue_.push_back(Entry{++lastId_, std::move(spec), std::move(choice)});
    // Only a panel that went straight to the front resets the state; one queued behind must not
    // disturb a press on the panel in view.
    if (queue_.size() == 1) shown();
    return lastId_;
}

// Runs after every change of the front, also to an empty queue. Clearing the press keeps a touch
// begun on one panel from choosing a button of the next.
void ModalPanels::shown() {
    pressed_ = 0;
    drawn_ = false;
    focused_ = queue_.empty() ? 0 : static_cast<int>(harmlessButton(queue_.front().spec));
}

// Needs a queue that is not empty. Front panels are removed only here, so the reset in shown() is
// never missed.
ModalPanels::Entry ModalPanels::popFront() {
    Entry e = std::move(queue_.front());
    queue_.pop_front();
    shown();
    return e;
}

bool ModalPanels::close(PanelId id) {
    auto it = std::find_if(queue_.begin(), queue_.end(), [&](const Entry& e) { return e.id == id; });
    if (it == queue_.end()) return false;
    Entry e;
    if (it == queue_.begin()) {
        e = popFront();
    } else {
        e = std::move(*it);
        queue_.erase(it);
    }
    // Called last, once the queue is consistent again, since it may come back into this object.
    if (e.choice) e.choice(0);
    return true;
}

void ModalPanels::closeAll() {
    // A choice told "cancelled" may open another panel; that one stays.
    std::vector<PanelId> ids;
    // The ids are copied because each close changes the queue and may run a choice that closes
    // others; an id already gone is simply not found.
    for (const Entry& e : queue_) ids.push_back(e.id);
    for (PanelId id : ids) close(id);
}

void ModalPanels::update() {
    // Collected first and closed afterwards, as closing erases from the queue being walked.
    std::vector<PanelId> gone;
    for (const Entry& e : queue_)
        if (e.spec.stillWanted && !e.spec.stillWanted()) gone.push_back(e.id);
    for (PanelId id : gone) close(id);
}

void ModalPanels::choose(size_t index) {
    if (queue_.empty()) throw std::logic_error("no panel is open");
    const auto& buttons = queue_.front().spec.buttons;
    if (index < 1 || index > buttons.size())
        throw std::out_of_range("the open panel has no button " + std::to_string(index) + " (it has " +
                                std::to_string(buttons.size()) + ")");
    // `buttons` refers into the front entry and must not be used from here on.
    Entry e = popFront();
    if (e.choice) e.choice(index);
}

void ModalPanels::setFocusedButton(int index) {
    const int count = queue_.empty() ? 0 : static_cast<int>(queue_.front().spec.buttons.size());
    // With two buttons, 0 becomes 1 and 5 becomes 2; with no panel open the focus is 0.
    focused_ = std::clamp(index, count > 0 ? 1 : 0, count);
}

TouchRoute ModalPanels::route(int id, PanelTouch phase, double x, double y) {
    auto own = std::find(ownTouches_.begin(), ownTouches_.end(), id);
    const bool ended = phase == PanelTouch::Ended || phase == PanelTouch::Cancelled;
    // A touch begun on a panel belongs to panels until it ends, even if that panel has closed
    // meanwhile, so what lies below never gets the end of a touch it did not see begin.
    if (own != ownTouches_.end()) {
        // Forgotten before touch() runs, because a choice made there may call back and change the
        // list.
        if (ended) ownTouches_.erase(own);
        if (!queue_.empty()) touch(phase, x, y);
        return TouchRoute::Panel;
    }
    if (queue_.empty()) return TouchRoute::Below;
    if (phase == PanelTouch::Began) {
        ownTouches_.push_back(id);
        touch(phase, x, y);
        return TouchRoute::Panel;
    }
    // Begun below before the panel opened: it lets go there without acting.
    return ended ? TouchRoute::CancelBelow : TouchRoute::Panel;
}

PanelLayout ModalPanels::currentLayout() const {
    return queue_.empty() ? PanelLayout{} : layoutPanel(queue_.front().spec, visible_);
}

int ModalPanels::buttonAt(double x, double y) const {
    PanelLayout l = currentLayout();
    for (size_t i = 0; i < l.buttons.size(); ++i)
        if (l.buttons[i].contains(x, y)) return static_cast<int>(i + 1);
    return 0;
}

bool ModalPanels::touch(PanelTouch phase, double x, double y) {
    if (queue_.empty()) return false;
    switch (phase) {
        // Only a drawn button can be pressed: the player cannot aim at one not yet on screen.
        case PanelTouch::Began: pressed_ = drawn_ ? buttonAt(x, y) : 0; break;
        case PanelTouch::Moved: break;
        case PanelTouch::Cancelled: pressed_ = 0; break;
        case PanelTouch::Ended: {
            int hit = buttonAt(x, y);
            int pressed = pressed_;
            pressed_ = 0;
            // Press and release must hit the same button; sliding off and letting go elsewhere
            // chooses nothing.
            if (hit != 0 && hit == pressed) choose(static_cast<size_t>(hit));
            break;
        }
    }
    return true;
}

}  // namespace engine
