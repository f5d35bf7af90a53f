#include "engine/display/Overlays.h"

#include <algorithm>

namespace engine {

OverlayId Overlays::add(OverlayLayer layer, Draw draw) {
    // After every entry of the same or a lower layer, so equal layers keep the order of adding.
    auto at = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.layer > layer; });
    entries_.insert(at, Entry{++lastId_, layer, std::move(draw)});
    return lastId_;
}

bool Overlays::remove(OverlayId id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

void Overlays::draw(SDL_Renderer* renderer) {
    // A copy, so an overlay added or removed while drawing does not disturb this frame's pass.
    const std::vector<Entry> now = entries_;
    for (const Entry& e : now)
        if (e.draw) e.draw(renderer);
}

}  // namespace engine
