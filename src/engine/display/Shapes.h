// The vector shapes of the display list: rectangles, rounded rectangles, circles (ellipses once
// resized) and lines. Shapes carry a fill colour (white by default), a stroke colour and a stroke
// width in their own units (0: no stroke), the stroke centred on the outline.
// A line's position is its first point; its other points are relative to it, and anchors do not
// move it. Units are points (content units before any scaling by the ancestors).
#pragma once

#include <vector>

#include "engine/display/Color.h"
#include "engine/display/DisplayObject.h"

namespace engine {

class Shape : public DisplayObject {
public:
    const Color& fillColor() const { return fill_; }
    void setFillColor(Color c) { fill_ = c; }
    const Color& strokeColor() const { return stroke_; }
    void setStrokeColor(Color c) { stroke_ = c; }
    double strokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(double w) { strokeWidth_ = w < 0 ? 0 : w; }

    double width() const override { return w_; }
    double height() const override { return h_; }
    void setWidth(double w) override { w_ = w < 0 ? 0 : w; }
    void setHeight(double h) override { h_ = h < 0 ? 0 : h; }

    Value get(std::string_view name) const override;
    void set(std::string_view name, const Value& v) override;

protected:
    Shape(double w, double h) : w_(w < 0 ? 0 : w), h_(h < 0 ? 0 : h) {}
    // Fills the outline and strokes it with the band between the outline grown and shrunk by half
    // the stroke width; `outline(delta)` gives the outline moved outward by delta.
    template <class Outline>
    void paint(Renderer& r, const Affine& m, double alpha, Outline&& outline) const;

    Color fill_, stroke_;
    double strokeWidth_ = 0;
    double w_, h_;
};

class Rect : public Shape {
public:
    Rect(double w, double h) : Shape(w, h) {}
    const char* typeName() const override { return "rect"; }

protected:
    void drawSelf(Renderer& r, const Affine& m, double alpha) const override;
};

class RoundedRect : public Shape {
public:
    RoundedRect(double w, double h, double cornerRadius) : Shape(w, h), radius_(cornerRadius < 0 ? 0 : cornerRadius) {}
    const char* typeName() const override { return "roundedRect"; }
    double cornerRadius() const { return radius_; }
    void setCornerRadius(double r) { radius_ = r < 0 ? 0 : r; }
    Value get(std::string_view name) const override;
    void set(std::string_view name, const Value& v) override;

protected:
    void drawSelf(Renderer& r, const Affine& m, double alpha) const override;

private:
    double radius_;
};

class Circle : public Shape {
public:
    explicit Circle(double radius) : Shape(2 * radius, 2 * radius) {}
    const char* typeName() const override { return "circle"; }
    double radius() const { return w_ / 2; }
    void setRadius(double r) { w_ = h_ = r < 0 ? 0 : 2 * r; }
    Value get(std::string_view name) const override;
    void set(std::string_view name, const Value& v) override;

protected:
    void drawSelf(Renderer& r, const Affine& m, double alpha) const override;
};

class Line : public Shape {
public:
    // A line from (0, 0) to (dx, dy) in its own coordinates; stroke width 1.
    Line(double dx, double dy);
    const char* typeName() const override { return "line"; }
    // Adds a point, relative to the line's first point.
    void append(double dx, double dy) { points_.push_back({dx, dy}); }
    const std::vector<Point>& points() const { return points_; }
    double width() const override { return localBounds().width(); }
    double height() const override { return localBounds().height(); }
    void setWidth(double) override {}
    void setHeight(double) override {}
    Bounds localBounds() const override;

protected:
    void drawSelf(Renderer& r, const Affine& m, double alpha) const override;

private:
    std::vector<Point> points_;
};

}  // namespace engine
