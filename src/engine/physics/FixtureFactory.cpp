/*
 * Guards Box2D against definitions it would assert on, then turns the accepted ones into fixtures.
 * checkBodyDefinition goes through the body's figures and then its fixtures in order and throws at
 * the first one it refuses; createFixtures repeats none of these tests and relies on the check
 * having run on the same definition. Both kinds of shape become a b2PolygonShape through the
 * shapeOf overloads, where doubles in points and degrees turn into floats in metres and radians.
 * No state is kept between calls.
 */
#include "engine/physics/FixtureFactory.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// Loops count fixtures from 0 and messages from 1, so index 0 reads as fixture 1, the number
// createFixtures stores for it.
[[noreturn]] void fail(std::size_t index, const std::string& what) {
    throw std::invalid_argument("physics body: fixture " + std::to_string(index + 1) + ": " + what);
}

// NaN compares false with everything, so a test such as v < 0 would let it through; this has to
// run before the range tests.
void checkNumber(std::size_t index, const char* name, double v) {
    if (!std::isfinite(v)) fail(index, std::string(name) + " is not a finite number");
}

// Box2D merges points closer than half its linear slop and asserts on what is left if it is not a
// proper polygon, so the same conditions are checked here, with a message instead of an abort.
void checkPolygon(std::size_t index, const PolygonShape& poly) {
    const auto& pts = poly.points;
    // The upper bound also covers shapeOf, whose array holds b2_maxPolygonVertices points and is
    // filled without a test of its own.
    if (pts.size() < 3 || pts.size() > static_cast<std::size_t>(b2_maxPolygonVertices))
        fail(index, "a polygon needs 3 to " + std::to_string(b2_maxPolygonVertices) + " points, got " +
                        std::to_string(pts.size()));
    for (const auto& p : pts) {
        checkNumber(index, "a polygon point", p.x);
        checkNumber(index, "a polygon point", p.y);
    }
    // With Box2D's usual slop of 0.005 m this is 0.0025 m, or 0.075 points. Every pair is
    // compared, not just neighbours.
    const double weld = toPoints(0.5 * b2_linearSlop);
    for (std::size_t i = 0; i < pts.size(); ++i)
        for (std::size_t j = i + 1; j < pts.size(); ++j)
            if (std::hypot(pts[i].x - pts[j].x, pts[i].y - pts[j].y) < weld)
                fail(index, "polygon points " + std::to_string(i + 1) + " and " + std::to_string(j + 1) +
                                " coincide");
    // area2 sums to twice the signed area: a square of side 10 gives 200 or -200 by its winding.
    // sign keeps the direction of the turns, 0 until one is found.
    double area2 = 0;
    int sign = 0;
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
        const PointVec& a = pts[i];
        const PointVec& b = pts[(i + 1) % n];
        const PointVec& c = pts[(i + 2) % n];
        area2 += a.x * b.y - b.x * a.y;
        // Cross product of the edges ab and bc: (0,0), (10,0), (10,10) gives 10 * 10 - 0 * 0 =
        // 100. Either winding is accepted; only a change of sign is refused.
        const double turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        // A point on a straight edge turns neither way, so it leaves the sign alone and is not
        // refused.
        if (std::abs(turn) < 1e-9) continue;
        const int s = turn > 0 ? 1 : -1;
        if (sign != 0 && s != sign) fail(index, "the polygon is not convex");
        sign = s;
    }
    // Box2D needs an area above its epsilon, in square metres.
    if (std::abs(area2) / 2 / (kPointsPerMetre * kPointsPerMetre) <= 1e-6) fail(index, "the polygon has no area");
}

b2PolygonShape shapeOf(const BoxShape& box) {
    b2PolygonShape s;
    s.SetAsBox(static_cast<float>(toMetres(box.halfWidth)), static_cast<float>(toMetres(box.halfHeight)),
               b2Vec2(static_cast<float>(toMetres(box.centreX)), static_cast<float>(toMetres(box.centreY))),
               static_cast<float>(toRadians(box.angle)));
    return s;
}

b2PolygonShape shapeOf(const PolygonShape& poly) {
    b2Vec2 v[b2_maxPolygonVertices];
    const auto n = static_cast<int32>(poly.points.size());
    for (int32 i = 0; i < n; ++i)
        v[i].Set(static_cast<float>(toMetres(poly.points[i].x)), static_cast<float>(toMetres(poly.points[i].y)));
    b2PolygonShape s;
    // Set works out the hull itself, so the points can be handed over in either winding.
    s.Set(v, n);
    return s;
}

}  // namespace

FixtureDefinition FixtureDefinition::rect(double left, double top, double right, double bottom) {
    FixtureDefinition f;
    // rect(0, 0, 60, 30) gives half sizes 30 and 15 around the centre (30, 15). If right is less
    // than left the half width is negative, which is refused in checkBodyDefinition, not here.
    f.shape = BoxShape{(right - left) / 2, (bottom - top) / 2, (left + right) / 2, (top + bottom) / 2, 0};
    return f;
}

FixtureDefinition FixtureDefinition::box(double halfWidth, double halfHeight) {
    FixtureDefinition f;
    f.shape = BoxShape{halfWidth, halfHeight, 0, 0, 0};
    return f;
}

void checkBodyDefinition(const BodyDefinition& def) {
    if (def.fixtures.empty()) throw std::invalid_argument("physics body: a body needs at least one fixture");
    if (!std::isfinite(def.linearDamping) || def.linearDamping < 0)
        throw std::invalid_argument("physics body: linear damping must be 0 or more");
    if (!std::isfinite(def.angularDamping) || def.angularDamping < 0)
        throw std::invalid_argument("physics body: angular damping must be 0 or more");
    if (!std::isfinite(def.gravityScale)) throw std::invalid_argument("physics body: gravity scale is not a number");
    for (std::size_t i = 0; i < def.fixtures.size(); ++i) {
        const FixtureDefinition& f = def.fixtures[i];
        checkNumber(i, "density", f.density);
        checkNumber(i, "friction", f.friction);
        checkNumber(i, "bounce", f.bounce);
        // Friction has no such test, because createFixtures raises a negative one to 0.
        if (f.density < 0) fail(i, "density must be 0 or more");
        if (f.bounce < 0) fail(i, "bounce must be 0 or more");
        if (const auto* box = std::get_if<BoxShape>(&f.shape)) {
            checkNumber(i, "box size", box->halfWidth);
            checkNumber(i, "box size", box->halfHeight);
            checkNumber(i, "box centre", box->centreX);
            checkNumber(i, "box centre", box->centreY);
            checkNumber(i, "box angle", box->angle);
            if (box->halfWidth <= 0 || box->halfHeight <= 0) fail(i, "a box needs a width and a height above 0");
        } else {
            checkPolygon(i, std::get<PolygonShape>(f.shape));
        }
    }
}

int createFixtures(b2Body& body, const BodyDefinition& def) {
    int index = 0;
    for (const FixtureDefinition& f : def.fixtures) {
        // fd.shape points at this local; CreateFixture clones the shape, so it need only live
        // until that call returns.
        const b2PolygonShape shape = std::visit([](const auto& s) { return shapeOf(s); }, f.shape);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = static_cast<float>(f.density);
        fd.friction = static_cast<float>(std::max(0.0, f.friction));
        fd.restitution = static_cast<float>(f.bounce);
        fd.isSensor = f.isSensor || def.isSensor;
        fd.filter.categoryBits = f.filter.categoryBits;
        fd.filter.maskBits = f.filter.maskBits;
        fd.filter.groupIndex = f.filter.groupIndex;
        // Incremented before it is stored, so after the last fixture index is also the count to
        // return.
        fd.userData.pointer = static_cast<uintptr_t>(++index);
        body.CreateFixture(&fd);
    }
    return index;
}

}  // namespace engine
