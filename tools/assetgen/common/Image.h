// Image: an RGBA pixel buffer owned by value, with the few operations the asset build needs
// (clipped pixel writes, alpha-over drawing, nearest-neighbour scaling, trimming). Coordinates
// are whole pixels, origin top-left; every write outside the buffer is ignored.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
    bool transparent() const { return a == 0; }
    // The same colour at a fraction (0..1) of its opacity.
    Rgba withAlpha(double fraction) const;
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const Rect&) const = default;
};

class Image {
public:
    Image() = default;
    Image(int w, int h, Rgba fill = {});

    int width() const { return w_; }
    int height() const { return h_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

    const Rgba& at(int x, int y) const { return px_[static_cast<std::size_t>(y) * w_ + x]; }
    Rgba& at(int x, int y) { return px_[static_cast<std::size_t>(y) * w_ + x]; }
    // Transparent outside the buffer, so shape tests can look past the edges.
    Rgba get(int x, int y) const { return inside(x, y) ? at(x, y) : Rgba{}; }
    bool opaque(int x, int y) const { return inside(x, y) && at(x, y).a != 0; }

    void set(int x, int y, Rgba c);
    // Alpha-over: c drawn on top of what is there.
    void blend(int x, int y, Rgba c);
    void fill(Rect r, Rgba c);
    void blendRect(Rect r, Rgba c);
    // Draws src with its top-left corner at (x, y), alpha-over.
    void draw(const Image& src, int x, int y);
    // Copies src with its top-left corner at (x, y), replacing what is there.
    void copy(const Image& src, int x, int y);

    // Every pixel scaled by num/den, nearest neighbour: destination pixel x samples source
    // pixel floor(x * den / num), so a block of two source pixels becomes exactly three at
    // 3/2. The size is floor(w * num / den) by floor(h * num / den).
    Image scaled(int num, int den) const;
    Image flippedX() const;
    // The smallest rectangle holding every pixel with some opacity; empty when there is none.
    Rect opaqueBounds() const;
    Image crop(Rect r) const;

    const std::vector<Rgba>& pixels() const { return px_; }

private:
    int w_ = 0, h_ = 0;
    std::vector<Rgba> px_;
};

}  // namespace assetgen
