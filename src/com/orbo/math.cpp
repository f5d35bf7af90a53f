// com.orbo.math: adds distance and angle to the engine's `math` namespace and seeds the
// generator every later random draw comes from.
#include <cmath>
#include <cstdint>

#include "com/orbo/Access.h"
#include "com/orbo/MathExtension.h"
#include "com/orbo/Modules.h"
#include "com/orbo/Orbo.h"
#include "engine/app/Engine.h"
#include "engine/app/Random.h"

namespace orbo {

// Measures between two points and renews the engine's random sequence on loading. Script arguments
// pass through point, which rejects a coordinate that is not a number, before distance or angle
// sees them. Both round up to whole numbers: from (0, 0) to (1, 1) the distance is 1.41 and comes
// out as 2.
double distance(Point a, Point b) { return std::ceil(std::sqrt((b.y - a.y) * (b.y - a.y) + (b.x - a.x) * (b.x - a.x))); }

// The reference adds a fixed offset, and an unknown one throws. From (0, 0) to (0, 1) gives 90 for
// "east" and 180 for "north".
double angle(Point a, Point b, std::string_view reference) {
    double offset;
    if (reference == "east")
        offset = 0;
    else if (reference == "north")
        offset = 90;
    else if (reference == "south")
        offset = 270;
    else if (reference == "west")
        offset = 180;
    else
        throw Error("angle: unknown reference '" + std::string(reference) + "' (east, north, south or west)");
    double deg = std::atan2(b.y - a.y, b.x - a.x) * 180.0 / M_PI;
    // A whole angle such as 90 may come out a hair above it in floating point; ceil must not
    // turn that into 91.
    if (std::fabs(deg - std::round(deg)) < 1e-9) deg = std::round(deg);
    double d = std::ceil(deg);
    // Brings negative angles into 0 to 359: -45 becomes 315. With "west" the sum is 495, which
    // fmod folds to 135.
    if (d < 0) d += 360;
    return std::fmod(d + offset, 360);
}

namespace {

// `opName` only serves the message, so that the error names the operation the script called.
double coordinate(const Value& p, const char* axis, const char* opName) {
    Value v = getField(p, axis);
    if (!v.isNumber())
        throw Error(std::string("math.") + opName + ": a point needs a number " + axis + ", got a " + v.typeName());
    return v.asNumber();
}

Point point(const Value& p, const char* opName) { return {coordinate(p, "x", opName), coordinate(p, "y", opName)}; }

}  // namespace

namespace modules {

engine::Value orbo_math(Framework& fw) {
    auto& rng = fw.engine().random();
    rng.seed(static_cast<std::uint64_t>(fw.engine().clock().nowMs()));
    // Discards three draws, so the first one used elsewhere is the fourth after seeding.
    for (int i = 0; i < 3; ++i) rng.next();

    auto ops = Table::make();
    ops->set("distance", op([](Args a) {
                 return Value(distance(point(engine::arg(a, 0), "distance"), point(engine::arg(a, 1), "distance")));
             },
                            "math.distance"));
    ops->set("angle", op([](Args a) {
                 // A missing reference means "east", which adds no offset.
                 const Value& ref = engine::arg(a, 2);
                 return Value(angle(point(engine::arg(a, 0), "angle"), point(engine::arg(a, 1), "angle"),
                                    ref.isNil() ? std::string_view("east") : std::string_view(ref.asString())));
             },
                         "math.angle"));
    return addToEngineNamespace(fw, "math", ops);
}

}  // namespace modules

}  // namespace orbo
