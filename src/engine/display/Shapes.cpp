/*
 * Draws the vector shapes by turning each into outline points in its own units and handing them to
 * the renderer with a transform and a colour. Curved shapes go through Shape::paint, which asks a
 * callback for the outline at offset 0 for the fill, then at plus and minus half the stroke width
 * for the edges of the stroke band; Rect and Line call the renderer directly. Segment counts
 * follow the transform's scale, so curves stay smooth when enlarged, up to a cap. Property names a
 * shape does not know pass to Shape and then to DisplayObject.
 */
#include "engine/display/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/display/Renderer.h"

namespace engine {

namespace {

Color withAlpha(Color c, double alpha) {
    c.a *= alpha;
    return c;
}

// Device pixels per own unit along the transform (for choosing how finely to draw curves).
double pixelScale(const Affine& m) { return std::sqrt(std::abs(m.determinant())); }

// One segment per four device pixels of circumference. With Circle's limits of 12 and 128, a
// radius of 50 pixels gives 79 segments, a radius of 5 is raised from 8 to 12, and a radius of 100
// is cut from 158 to 128.
int curveSegments(double radiusPixels, int lo, int hi) {
    return std::clamp(static_cast<int>(std::ceil(radiusPixels * 2 * std::numbers::pi / 4)), lo, hi);
}

// An ellipse inscribed in the box, clockwise from the right.
std::vector<Point> ellipse(const Bounds& b, int n) {
    std::vector<Point> pts;
    pts.reserve(n);
    const double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2, rx = b.width() / 2, ry = b.height() / 2;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * std::numbers::pi * i / n;
        pts.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    return pts;
}

// A box with quarter-circle corners of radius r, `n` segments per corner, clockwise.
std::vector<Point> roundedBox(const Bounds& b, double r, int n) {
    // Half the shorter side is the most a corner can take before neighbours overlap: a 100 by 40
    // box turns radius 30 into 20.
    r = std::clamp(r, 0.0, std::min(b.width(), b.height()) / 2);
    std::vector<Point> pts;
    pts.reserve(4 * (n + 1));
    const Point centres[4] = {{b.xMax - r, b.yMax - r}, {b.xMin + r, b.yMax - r}, {b.xMin + r, b.yMin + r},
                              {b.xMax - r, b.yMin + r}};
    // Corner c sweeps a quarter turn from c times 90 degrees. Both ends are included, hence n + 1
    // points, and the straight sides appear by joining one corner's last point to the next one's
    // first. The order of the centres must match these angles.
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= n; ++i) {
            const double t = std::numbers::pi / 2 * (c + double(i) / n);
            pts.push_back({centres[c].x + r * std::cos(t), centres[c].y + r * std::sin(t)});
        }
    return pts;
}

Bounds grow(const Bounds& b, double d) {
    Bounds g{b.xMin - d, b.yMin - d, b.xMax + d, b.yMax + d};
    // Shrinking past the middle collapses the side to its centre instead of turning the box inside
    // out. A width of 10 from 0 with d = -7 gives 7 and 3, so both become 5.
    if (g.xMin > g.xMax) g.xMin = g.xMax = (b.xMin + b.xMax) / 2;
    if (g.yMin > g.yMax) g.yMin = g.yMax = (b.yMin + b.yMax) / 2;
    return g;
}

}  // namespace

template <class Outline>
void Shape::paint(Renderer& r, const Affine& m, double alpha, Outline&& outline) const {
    // The fill goes first, so the inner half of the stroke lies over it.
    if (fill_.a > 0) r.fillConvex(m, outline(0.0), withAlpha(fill_, alpha));
    if (strokeWidth_ > 0 && stroke_.a > 0)
        r.fillRing(m, outline(strokeWidth_ / 2), outline(-strokeWidth_ / 2), withAlpha(stroke_, alpha));
}

Value Shape::get(std::string_view name) const {
    if (name == "strokeWidth") return strokeWidth_;
    return DisplayObject::get(name);
}

void Shape::set(std::string_view name, const Value& v) {
    if (name == "strokeWidth") return setStrokeWidth(v.asNumber(strokeWidth_));
    DisplayObject::set(name, v);
}

void Rect::drawSelf(Renderer& r, const Affine& m, double alpha) const {
    const Bounds box = localBounds();
    if (fill_.a > 0) r.fillBox(m, box, withAlpha(fill_, alpha));
    if (strokeWidth_ > 0 && stroke_.a > 0) {
        auto corners = [](const Bounds& b) {
            return std::vector<Point>{{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMax, b.yMax}, {b.xMin, b.yMax}};
        };
        r.fillRing(m, corners(grow(box, strokeWidth_ / 2)), corners(grow(box, -strokeWidth_ / 2)),
                   withAlpha(stroke_, alpha));
    }
}

void RoundedRect::drawSelf(Renderer& r, const Affine& m, double alpha) const {
    const Bounds box = localBounds();
    // One segment per three pixels of the quarter arc: radius 20 at scale 2 gives 21. The count is
    // fixed before the outlines are built, so the inner and outer edges have matching points.
    const int n = std::clamp(static_cast<int>(std::ceil(radius_ * pixelScale(m) * std::numbers::pi / 6)), 2, 24);
    // The radius moves with the offset to keep the band even round the corners: radius 10 with
    // stroke 4 gives 12 outside and 8 inside. A stroke wider than twice the radius gets square
    // inner corners.
    paint(r, m, alpha, [&](double d) { return roundedBox(grow(box, d), std::max(0.0, radius_ + d), n); });
}

Value RoundedRect::get(std::string_view name) const {
    if (name == "cornerRadius") return radius_;
    return Shape::get(name);
}

void RoundedRect::set(std::string_view name, const Value& v) {
    if (name == "cornerRadius") return setCornerRadius(v.asNumber(radius_));
    Shape::set(name, v);
}

void Circle::drawSelf(Renderer& r, const Affine& m, double alpha) const {
    const Bounds box = localBounds();
    // The longer side sets the count, since width and height can differ after a resize.
    const int n = curveSegments(std::max(w_, h_) / 2 * pixelScale(m), 12, 128);
    paint(r, m, alpha, [&](double d) { return ellipse(grow(box, d), n); });
}

Value Circle::get(std::string_view name) const {
    if (name == "radius") return radius();
    return Shape::get(name);
}

void Circle::set(std::string_view name, const Value& v) {
    if (name == "radius") return setRadius(v.asNumber(radius()));
    Shape::set(name, v);
}

// The base size stays 0 because width and height come from the points. The stroke width belongs to
// the base class, so it is set in the body.
Line::Line(double dx, double dy) : Shape(0, 0), points_{{0, 0}, {dx, dy}} { strokeWidth_ = 1; }

Bounds Line::localBounds() const {
    // There are at least two points, so the empty bounds never reach the caller. The stroke's
    // thickness is not counted.
    Bounds b = Bounds::none();
    for (const Point& p : points_) b.include(p.x, p.y);
    return b;
}

void Line::drawSelf(Renderer& r, const Affine& m, double alpha) const {
    r.strokePolyline(m, points_, strokeWidth_, withAlpha(stroke_, alpha));
}

}  // namespace engine

