// Overlays: what the engine itself draws over the game's frame, after the game's own drawing and
// before the frame is shown or read, in the window and headless alike, so screenshots and
// recorded runs show it: the platform's dialogs (panels), banners and notices. Each overlay draws
// with the frame's SDL renderer straight onto the frame, in device pixels; overlays draw in the
// order of their layer (a higher layer on top), those of one layer in the order they were added.
// An overlay that has nothing to show draws nothing. Owned by the display; engine thread only;
// adding or removing from inside a draw call takes effect with the next frame.
#pragma once

#include <SDL_render.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

using OverlayId = std::uint64_t;

// Where each kind of overlay goes: banners (passing news that takes no input) under notices,
// notices under the panels that take every input and dim everything beneath them.
enum class OverlayLayer : int { Banners = 100, Notices = 200, Panels = 300 };

class Overlays {
public:
    using Draw = std::function<void(SDL_Renderer*)>;

    OverlayId add(OverlayLayer layer, Draw draw);
    // False when no overlay has that id.
    bool remove(OverlayId id);
    bool empty() const { return entries_.empty(); }
    // Draws every overlay, bottom layer first.
    void draw(SDL_Renderer* renderer);

private:
    struct Entry {
        OverlayId id;
        OverlayLayer layer;
        Draw draw;
    };
    std::vector<Entry> entries_;  // kept in drawing order
    OverlayId lastId_ = 0;
};

}  // namespace engine
