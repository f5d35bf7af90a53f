/*
 * Pixel work on a buffer stored row by row. fill, blendRect, draw and copy go through set or
 * blend, which drop positions outside the buffer, so shapes hanging over an edge need no clipping
 * by the caller; at() has no such check. scaled, flippedX and crop leave the image alone and
 * return a new one.
 */
#include "common/Image.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Rgba Rgba::withAlpha(double fraction) const {
    Rgba c = *this;
    c.a = static_cast<std::uint8_t>(std::lround(std::clamp(fraction, 0.0, 1.0) * a));
    return c;
}

Image::Image(int w, int h, Rgba fill) : w_(std::max(0, w)), h_(std::max(0, h)) {
    px_.assign(static_cast<std::size_t>(w_) * h_, fill);
}

void Image::set(int x, int y, Rgba c) {
    if (inside(x, y)) at(x, y) = c;
}

void Image::blend(int x, int y, Rgba c) {
    // A clear source must stop here: over a clear pixel the next test would replace the stored
    // colour. It also keeps the divisor oa above zero.
    if (!inside(x, y) || c.a == 0) return;
    Rgba& d = at(x, y);
    if (c.a == 255 || d.a == 0) {
        d = c;
        return;
    }
    // Integer "over" with rounding, so results do not depend on floating-point modes.
    const int sa = c.a, da = d.a * (255 - sa) / 255;
    // Colours are not premultiplied, so each is weighted by its alpha and the sum divided by the
    // total. For 200 at alpha 128 over an opaque 100: da = 127, oa = 255, (25600 + 12700 + 127) /
    // 255 = 150.
    const int oa = sa + da;
    auto mix = [&](int s, int dd) { return static_cast<std::uint8_t>((s * sa + dd * da + oa / 2) / oa); };
    d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), static_cast<std::uint8_t>(oa)};
}

void Image::fill(Rect r, Rgba c) {
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) set(x, y, c);
}

void Image::blendRect(Rect r, Rgba c) {
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) blend(x, y, c);
}

void Image::draw(const Image& src, int x, int y) {
    for (int j = 0; j < src.h_; ++j)
        for (int i = 0; i < src.w_; ++i) blend(x + i, y + j, src.at(i, j));
}

void Image::copy(const Image& src, int x, int y) {
    for (int j = 0; j < src.h_; ++j)
        for (int i = 0; i < src.w_; ++i) set(x + i, y + j, src.at(i, j));
}

Image Image::scaled(int num, int den) const {
    Image out(w_ * num / den, h_ * num / den);
    std::vector<int> srcX(out.w_);
    // At 3/2 the columns 0, 1, 2 read source columns 0, 0, 1.
    for (int x = 0; x < out.w_; ++x) srcX[x] = x * den / num;
    for (int y = 0; y < out.h_; ++y) {
        const Rgba* row = &px_[static_cast<std::size_t>(y * den / num) * w_];
        Rgba* dst = &out.px_[static_cast<std::size_t>(y) * out.w_];
        for (int x = 0; x < out.w_; ++x) dst[x] = row[srcX[x]];
    }
    return out;
}

Image Image::flippedX() const {
    Image out(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) out.at(w_ - 1 - x, y) = at(x, y);
    return out;
}

Rect Image::opaqueBounds() const {
    int x0 = w_, y0 = h_, x1 = -1, y1 = -1;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (at(x, y).a != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    // x1 is still -1 when no pixel was found.
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

Image Image::crop(Rect r) const {
    // Parts of r outside the source come out transparent, so the result keeps the size asked for.
    Image out(r.w, r.h);
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) out.at(x, y) = get(r.x + x, r.y + y);
    return out;
}

}  // namespace assetgen
