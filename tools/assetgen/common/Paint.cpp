/*
 * Draws shapes and edge effects onto an Image. The filled shapes test pixel centres (x + 0.5, y +
 * 0.5) and paint through Image::blend, which clips them and honours the colour's alpha. The edge
 * effects count a pixel with alpha above 0 as part of the shape. shade and withShadow build on the
 * flat copy made by silhouette, and dither supplies the pattern for ditherBands and ditherSwap.
 */
#include "common/Paint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace assetgen {

void fillEllipse(Image& img, double cx, double cy, double rx, double ry, Rgba c) {
    if (rx <= 0 || ry <= 0) return;
    const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    const int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) img.blend(x, y, c);
        }
}

void fillCircle(Image& img, double cx, double cy, double r, Rgba c) { fillEllipse(img, cx, cy, r, r, c); }

void fillRoundRect(Image& img, Rect rect, int r, Rgba c) {
    r = std::max(0, std::min({r, rect.w / 2, rect.h / 2}));
    for (int y = rect.y; y < rect.y + rect.h; ++y)
        for (int x = rect.x; x < rect.x + rect.w; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // The nearest point of the rectangle shrunk by r: beside a straight edge only one axis
            // differs, in a corner both do, which gives the arc. Limiting r to half the shorter
            // side keeps the clamp bounds in order.
            const double ccx = std::clamp(px, rect.x + r + 0.0, rect.x + rect.w - r + 0.0);
            const double ccy = std::clamp(py, rect.y + r + 0.0, rect.y + rect.h - r + 0.0);
            const double dx = px - ccx, dy = py - ccy;
            if (dx * dx + dy * dy <= r * r + 0.0) img.blend(x, y, c);
        }
}

void fillPolygon(Image& img, const std::vector<Point>& pts, Rgba c) {
    if (pts.size() < 3) return;
    double minY = pts[0].y, maxY = pts[0].y;
    for (const auto& p : pts) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    std::vector<double> xs;
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
        const double py = y + 0.5;
        xs.clear();
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const Point& a = pts[i];
            const Point& b = pts[(i + 1) % pts.size()];
            // An edge includes its upper end but not its lower one, so a vertex exactly on the
            // row's centre is not counted twice where the outline passes through. Horizontal
            // edges, which would divide by zero, never match.
            if ((a.y <= py && b.y > py) || (b.y <= py && a.y > py)) xs.push_back(a.x + (py - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x + 0.5 <= xs[i + 1]; ++x) img.blend(x, y, c);
    }
}

void drawLine(Image& img, int x0, int y0, int x1, int y1, Rgba c) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // Bresenham's method: dy is kept negative and both tests use the same e2, so one pass can step
    // diagonally. (0,0) to (4,2) gives (0,0), (1,1), (2,1), (3,2), (4,2).
    int err = dx + dy;
    for (;;) {
        img.blend(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void strokeLine(Image& img, double x0, double y0, double x1, double y1, double r, Rgba c) {
    // Painted into a mask first so overlapping dabs of a see-through colour do not darken.
    Image mask(img.width(), img.height());
    const double len = std::hypot(x1 - x0, y1 - y0);
    // Dabs lie at most half a pixel apart. The minimum of one step keeps a zero-length line from
    // dividing by zero and leaves a dot.
    const int steps = std::max(1, static_cast<int>(std::ceil(len * 2)));
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        fillCircle(mask, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r, {255, 255, 255, 255});
    }
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (mask.at(x, y).a) img.blend(x, y, c);
}

void outline(Image& img, Rgba c, bool corners) {
    // Tested against a copy, or fresh outline pixels would count as shape and the line would
    // spread.
    const Image before = img;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (before.at(x, y).a) continue;
            bool touch = before.opaque(x - 1, y) || before.opaque(x + 1, y) || before.opaque(x, y - 1) ||
                         before.opaque(x, y + 1);
            if (corners)
                touch = touch || before.opaque(x - 1, y - 1) || before.opaque(x + 1, y - 1) ||
                        before.opaque(x - 1, y + 1) || before.opaque(x + 1, y + 1);
            if (touch) img.at(x, y) = c;
        }
}

void rim(Image& img, const Image& shape, int dx, int dy, Rgba c) {
    for (int y = 0; y < shape.height(); ++y)
        for (int x = 0; x < shape.width(); ++x)
            if (shape.at(x, y).a && !shape.opaque(x + dx, y + dy)) img.blend(x, y, c);
}

Image silhouette(const Image& img, Rgba c) {
    Image out(img.width(), img.height());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.at(x, y).a) out.at(x, y) = c;
    return out;
}

bool dither(int x, int y, double amount) {
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Thresholds run from 0.5/16 to 15.5/16, so 0 gives no pixels, 1 gives all and 0.5 gives 8 of
    // 16. The & 3 ties the pattern to image coordinates, negative ones included.
    return (bayer[y & 3][x & 3] + 0.5) / 16.0 < amount;
}

void ditherBands(Image& img, Rect rect, const std::vector<Rgba>& colours) {
    if (colours.empty() || rect.empty()) return;
    const int n = static_cast<int>(colours.size());
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        // Runs from 0 to n - 1 over the height: with 3 colours in 9 rows, row 3 has t = 0.75, so
        // 12 of 16 pixels take the second colour. On the last row i and j are the same.
        const double t = rect.h <= 1 ? 0.0 : (y - rect.y) * (n - 1) / static_cast<double>(rect.h - 1);
        const int i = std::min(n - 1, static_cast<int>(std::floor(t)));
        const int j = std::min(n - 1, i + 1);
        const double f = t - i;
        for (int x = rect.x; x < rect.x + rect.w; ++x) img.blend(x, y, dither(x, y, f) ? colours[j] : colours[i]);
    }
}

void ditherSwap(Image& img, Rect rect, Rgba from, Rgba to, double amount) {
    for (int y = rect.y; y < rect.y + rect.h; ++y)
        for (int x = rect.x; x < rect.x + rect.w; ++x)
            if (img.inside(x, y) && img.at(x, y) == from && dither(x, y, amount)) img.at(x, y) = to;
}

Image shade(const Image& mask, Rgba light, Rgba base, Rgba dark, int width) {
    Image out = silhouette(mask, base);
    // An offset of (i, i) finds the lower right edge and (-i, -i) the upper left. Pixels near an
    // edge can be hit on several passes, so a see-through colour builds up there.
    for (int i = 1; i <= width; ++i) {
        rim(out, mask, i, i, dark);
        rim(out, mask, -i, -i, light);
    }
    return out;
}

Image withShadow(const Image& img, int dx, int dy, Rgba c) {
    Image out(img.width() + std::abs(dx), img.height() + std::abs(dy));
    // A negative offset moves the image instead of the shadow: with dx = -2 the shadow starts at
    // column 0 and the image at 2.
    const int ox = dx < 0 ? -dx : 0, oy = dy < 0 ? -dy : 0;
    out.draw(silhouette(img, c), ox + dx, oy + dy);
    out.draw(img, ox, oy);
    return out;
}

}  // namespace assetgen
