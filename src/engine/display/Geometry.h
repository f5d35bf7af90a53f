// Plane geometry of the display list: points, axis-aligned bounds and 2D affine transforms.
// Units are whatever the caller's space uses (content units, an object's own units, or device
// pixels); y grows downward and rotations are in degrees, clockwise on screen.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

struct Point {
    double x = 0, y = 0;
};

struct Bounds {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;

    // Bounds that include nothing yet; include() grows them.
    static Bounds none() {
        constexpr double inf = std::numeric_limits<double>::infinity();
        return {inf, inf, -inf, -inf};
    }
    bool isNone() const { return xMin > xMax || yMin > yMax; }
    double width() const { return isNone() ? 0 : xMax - xMin; }
    double height() const { return isNone() ? 0 : yMax - yMin; }
    // Edges included.
    bool contains(double x, double y) const { return x >= xMin && x <= xMax && y >= yMin && y <= yMax; }
    void include(double x, double y) {
        xMin = std::min(xMin, x);
        yMin = std::min(yMin, y);
        xMax = std::max(xMax, x);
        yMax = std::max(yMax, y);
    }
    void include(const Bounds& b) {
        if (b.isNone()) return;
        include(b.xMin, b.yMin);
        include(b.xMax, b.yMax);
    }
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine rotate(double degrees) {
        if (degrees == 0) return {};
        const double r = degrees * std::numbers::pi / 180.0, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Translation, then rotation, then scale, as a display object places its own coordinates.
    static Affine place(double x, double y, double degrees, double sx, double sy) {
        if (degrees == 0) return {sx, 0, 0, sy, x, y};
        const double r = degrees * std::numbers::pi / 180.0, cs = std::cos(r), sn = std::sin(r);
        return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
    }

    // (m * n)(p) == m(n(p)).
    Affine operator*(const Affine& n) const {
        return {a * n.a + c * n.b, b * n.a + d * n.b, a * n.c + c * n.d,
                b * n.c + d * n.d, a * n.tx + c * n.ty + tx, b * n.tx + d * n.ty + ty};
    }
    Point apply(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    Point apply(Point p) const { return apply(p.x, p.y); }
    double determinant() const { return a * d - b * c; }
    // The inverse; a degenerate transform (a scale of 0) gives a transform that maps everything
    // far away, so nothing is hit through it.
    Affine inverse() const {
        const double det = determinant();
        if (det == 0) return {0, 0, 0, 0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
        const double id = 1.0 / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
    bool axisAligned() const { return b == 0 && c == 0; }

    // The bounds of a transformed box.
    Bounds map(const Bounds& box) const {
        Bounds out = Bounds::none();
        if (box.isNone()) return out;
        const Point p[4] = {apply(box.xMin, box.yMin), apply(box.xMax, box.yMin), apply(box.xMax, box.yMax),
                            apply(box.xMin, box.yMax)};
        for (const Point& q : p) out.include(q.x, q.y);
        return out;
    }
};

}  // namespace engine
