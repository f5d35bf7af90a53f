// Easing curves: a curve maps the elapsed fraction of a transition (0 to 1) to the fraction of the
// way from the start value to the end value. Every curve gives exactly 0 at 0 and exactly 1 at 1;
// back and elastic overshoot in between. Curves are named as the platform names them: "linear",
// and "in", "out", "inOut" and "outIn" followed by Quad, Cubic, Quart, Quint, Sine, Expo, Circ,
// Back, Elastic or Bounce ("inQuad", "outInBounce", ...). Pure functions; safe anywhere.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Easing = std::function<double(double fraction)>;

// The curve of that name, or an empty function when there is none.
Easing easingByName(std::string_view name);
// Every curve name, "linear" first, then the families in the order above.
const std::vector<std::string>& easingNames();

double easeLinear(double p);

}  // namespace engine
