// The kinds the field's objects carry in their `kind` field, named once, and the test of an
// object's kind that reads the field in place (no text is built per contact).
#pragma once

#include <string_view>

#include "engine/display/DisplayObject.h"

namespace zarbix::kind {

inline constexpr std::string_view kAd = "ad";
inline constexpr std::string_view kCoin = "coin";
inline constexpr std::string_view kPow = "pow";
inline constexpr std::string_view kGround = "ground";
inline constexpr std::string_view kWall = "wall";
inline constexpr std::string_view kAdSensor = "adSensor";

// Whether the object's `kind` field is that kind (false for a null object).
inline bool is(const engine::DisplayObject* object, std::string_view kind) {
    if (!object) return false;
    const engine::Value* v = object->fieldsRef()->find("kind");
    return v && v->isString() && v->asString() == kind;
}
inline bool is(const engine::ObjectRef& object, std::string_view kind) { return is(object.get(), kind); }

}  // namespace zarbix::kind
