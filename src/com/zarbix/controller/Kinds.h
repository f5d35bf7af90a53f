// The kinds of the play field's objects: the `kind` field each one carries, which contact handlers
// read to tell what they touched. Compared against these constants, never spelt out per contact.
#pragma once

#include <string_view>

#include "engine/display/DisplayObject.h"

namespace zarbix::kinds {

inline constexpr std::string_view kAd = "ad";
inline constexpr std::string_view kPow = "pow";
inline constexpr std::string_view kCoin = "coin";
inline constexpr std::string_view kGround = "ground";
inline constexpr std::string_view kAdSensor = "adSensor";  // the sensor above the field: an ad in it ends the round

// Whether the object (null: none) is of that kind.
inline bool is(const engine::ObjectRef& object, std::string_view kind) { return object && object->get("kind") == kind; }

}  // namespace zarbix::kinds
