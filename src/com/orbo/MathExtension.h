// The math extension (com.orbo.math): `distance` and `angle` added to the engine's `math`
// namespace. Loading it seeds the engine's generator from the clock (ms since start) and
// discards three draws. Coordinates are in points; angles in whole degrees.
#pragma once

#include <string_view>

namespace orbo {

struct Point {
    double x = 0, y = 0;
};

// ceil of the distance between a and b.
double distance(Point a, Point b);
// Direction from a to b, 0..359 whole degrees, measured from "east" (default), "north",
// "south" or "west". Throws orbo::Error naming any other reference.
double angle(Point a, Point b, std::string_view reference = "east");

}  // namespace orbo
