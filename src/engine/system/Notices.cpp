#include "engine/system/Notices.h"

#include <algorithm>

namespace engine {

NoticeId Notices::post(std::string text) {
    for (const Entry& e : queue_)
        if (e.text == text) return e.id;
    queue_.push_back({nextId_++, std::move(text)});
    return queue_.back().id;
}

bool Notices::dismiss() {
    if (queue_.empty()) return false;
    queue_.pop_front();
    return true;
}

bool Notices::key(const KeyEvent& e) {
    // The release of a key that dismissed a notice is taken too, so nothing under the notice sees
    // half a key press (also when that was the last notice).
    if (!e.down) return takenKeys_.erase(e.keyName) > 0;
    const std::string& k = e.keyName;
    if (queue_.empty() || (k != "enter" && k != "return" && k != "escape")) return false;
    dismiss();
    takenKeys_.insert(k);
    return true;
}

bool Notices::touch(const TouchEvent& e) {
    if (takenTouches_.count(e.id)) {
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) takenTouches_.erase(e.id);
        return true;
    }
    if (queue_.empty() || e.phase != TouchPhase::Began) return false;
    const bool onNotice = layout().box.contains(e.x, e.y);
    dismiss();
    if (!onNotice) return false;
    takenTouches_.insert(e.id);
    return true;
}

Notices::Layout Notices::layout() const {
    Layout l;
    const double margin = 12;
    const double w = std::max(0.0, visible_.w - 2 * margin);
    const double h = 84;
    l.box = {visible_.x + margin, visible_.y + visible_.h - margin - h, w, h};
    l.textSize = 11;
    l.hintSize = 8;
    l.text = {l.box.x + 8, l.box.y + 6, std::max(0.0, w - 16), h - 26};
    l.hint = {l.box.x + 8, l.box.y + h - 18, std::max(0.0, w - 16), 14};
    return l;
}

}  // namespace engine
