#include "engine/display/DisplayObject.h"

#include <string>

namespace engine {

DisplayObject::DisplayObject() : fields_(Table::make()) {}
DisplayObject::~DisplayObject() = default;

void DisplayObject::moved() {
    if (movedHook) movedHook(*this);
}

void DisplayObject::setX(double v) {
    x_ = v;
    moved();
}
void DisplayObject::setY(double v) {
    y_ = v;
    moved();
}
void DisplayObject::setPosition(double x, double y) {
    x_ = x;
    y_ = y;
    moved();
}
void DisplayObject::setRotation(double degrees) {
    rotation_ = degrees;
    moved();
}
void DisplayObject::setPositionFromBody(double x, double y, double rotation) {
    x_ = x;
    y_ = y;
    rotation_ = rotation;
}

Value DisplayObject::get(std::string_view name) const {
    if (name == "x") return x_;
    if (name == "y") return y_;
    if (name == "rotation") return rotation_;
    if (name == "xScale") return xScale_;
    if (name == "yScale") return yScale_;
    if (name == "alpha") return alpha_;
    if (name == "isVisible") return visible_;
    if (name == "isHitTestable") return hitTestable_;
    if (name == "anchorX") return anchorX_;
    if (name == "anchorY") return anchorY_;
    return fields_->get(name);
}

void DisplayObject::set(std::string_view name, const Value& v) {
    if (name == "x") return setX(v.asNumber(x_));
    if (name == "y") return setY(v.asNumber(y_));
    if (name == "rotation") return setRotation(v.asNumber(rotation_));
    if (name == "xScale") return setXScale(v.asNumber(xScale_));
    if (name == "yScale") return setYScale(v.asNumber(yScale_));
    if (name == "alpha") return setAlpha(v.asNumber(alpha_));
    if (name == "isVisible") return setVisible(v.truthy());
    if (name == "isHitTestable") return setHitTestable(v.truthy());
    if (name == "anchorX") return setAnchorX(v.asNumber(anchorX_));
    if (name == "anchorY") return setAnchorY(v.asNumber(anchorY_));
    fields_->set(Value(std::string(name)), v);
}

}  // namespace engine
