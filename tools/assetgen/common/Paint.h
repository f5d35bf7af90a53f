// Painting helpers for the images the asset build draws in code: filled shapes tested at pixel
// centres (so they come out the same on every machine), pixel-art outlines and rims, ordered
// dithering. All of them draw into an Image the caller owns and clip at its edges.
#pragma once

#include <vector>

#include "common/Image.h"

namespace assetgen {

struct Point {
    double x = 0, y = 0;
};

void fillEllipse(Image& img, double cx, double cy, double rx, double ry, Rgba c);
void fillCircle(Image& img, double cx, double cy, double r, Rgba c);
// A rectangle whose corners are cut as circles of radius r.
void fillRoundRect(Image& img, Rect rect, int r, Rgba c);
// Even-odd fill of a closed polygon.
void fillPolygon(Image& img, const std::vector<Point>& pts, Rgba c);
void drawLine(Image& img, int x0, int y0, int x1, int y1, Rgba c);
// A thick line made of filled circles of radius r along the segment.
void strokeLine(Image& img, double x0, double y0, double x1, double y1, double r, Rgba c);

// Sets every transparent pixel that touches an opaque one (4 neighbours, or 8 with corners)
// to c: a one-pixel outline around what is drawn.
void outline(Image& img, Rgba c, bool corners = false);
// Pixels of `shape` that are opaque but whose neighbour at (dx, dy) is not: the edge facing
// that direction, set to c in img. Used for light and shadow rims.
void rim(Image& img, const Image& shape, int dx, int dy, Rgba c);
// Every opaque pixel of img replaced by c (keeping nothing of the old colour).
Image silhouette(const Image& img, Rgba c);

// Ordered (Bayer 4 x 4) threshold: true for about `amount` (0..1) of the pixels, evenly spread.
bool dither(int x, int y, double amount);
// Fills rect with a top-to-bottom blend through the colours, dithered at each step.
void ditherBands(Image& img, Rect rect, const std::vector<Rgba>& colours);
// Within rect, replaces colour `from` by `to` where dither(x, y, amount) holds.
void ditherSwap(Image& img, Rect rect, Rgba from, Rgba to, double amount);

// A solid shape (the opaque pixels of mask) in `base`, lit from the top left: `width` pixels
// of `light` along its upper-left edges and of `dark` along its lower-right ones.
Image shade(const Image& mask, Rgba light, Rgba base, Rgba dark, int width = 1);

// The image with its pixels drawn again in c, offset by (dx, dy), behind the original.
Image withShadow(const Image& img, int dx, int dy, Rgba c);

}  // namespace assetgen
