#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// The plain values the core speaks in, with no toolkit's types: points and
// rectangles in pixels (y downwards) and colours as 32-bit RGB. The points
// and rectangles keep the conventions of the common toolkits, so that code
// moved into the core reads as it did: a whole-pixel rectangle holds the
// pixels from left() to right() and from top() to bottom(), both included;
// a real one reaches from left() to left() + width().

class Point {
public:
    constexpr Point() = default;
    constexpr Point(int x, int y) : x_(x), y_(y) {}
    constexpr int x() const { return x_; }
    constexpr int y() const { return y_; }
    constexpr Point operator+(Point o) const { return {x_ + o.x_, y_ + o.y_}; }
    constexpr Point operator-(Point o) const { return {x_ - o.x_, y_ - o.y_}; }
    constexpr Point operator-() const { return {-x_, -y_}; }
    constexpr Point operator*(int k) const { return {x_ * k, y_ * k}; }
    constexpr bool operator==(const Point&) const = default;

private:
    int x_ = 0, y_ = 0;
};

class PointF {
public:
    constexpr PointF() = default;
    constexpr PointF(double x, double y) : x_(x), y_(y) {}
    constexpr PointF(Point p) : x_(p.x()), y_(p.y()) {}
    constexpr double x() const { return x_; }
    constexpr double y() const { return y_; }
    constexpr PointF operator+(PointF o) const { return {x_ + o.x_, y_ + o.y_}; }
    constexpr PointF operator-(PointF o) const { return {x_ - o.x_, y_ - o.y_}; }
    constexpr PointF operator*(double k) const { return {x_ * k, y_ * k}; }
    constexpr PointF operator/(double k) const { return {x_ / k, y_ / k}; }
    friend constexpr PointF operator*(double k, PointF p) { return p * k; }
    static constexpr double DotProduct(PointF a, PointF b) { return a.x_ * b.x_ + a.y_ * b.y_; }
    constexpr bool operator==(const PointF&) const = default;

private:
    double x_ = 0, y_ = 0;
};

class Rect {
public:
    // The null rectangle, which holds no pixel.
    constexpr Rect() = default;
    constexpr Rect(int left, int top, int width, int height)
        : x1_(left), y1_(top), x2_(left + width - 1), y2_(top + height - 1) {}
    constexpr Rect(Point topLeft, Point bottomRight)
        : x1_(topLeft.x()), y1_(topLeft.y()), x2_(bottomRight.x()), y2_(bottomRight.y()) {}
    constexpr int left() const { return x1_; }
    constexpr int top() const { return y1_; }
    constexpr int right() const { return x2_; }
    constexpr int bottom() const { return y2_; }
    constexpr int width() const { return x2_ - x1_ + 1; }
    constexpr int height() const { return y2_ - y1_ + 1; }
    constexpr Point topLeft() const { return {x1_, y1_}; }
    constexpr Point bottomRight() const { return {x2_, y2_}; }
    constexpr bool isEmpty() const { return x1_ > x2_ || y1_ > y2_; }
    constexpr bool isNull() const { return x2_ == x1_ - 1 && y2_ == y1_ - 1; }
    constexpr bool contains(int x, int y) const {
        return x >= x1_ && x <= x2_ && y >= y1_ && y <= y2_;
    }
    constexpr bool contains(Point p) const { return contains(p.x(), p.y()); }
    constexpr Rect adjusted(int dx1, int dy1, int dx2, int dy2) const {
        return Rect(Point(x1_ + dx1, y1_ + dy1), Point(x2_ + dx2, y2_ + dy2));
    }
    // The common pixels; the null rectangle when there are none.
    constexpr Rect operator&(const Rect& r) const {
        if (isEmpty() || r.isEmpty()) return {};
        const Rect both(Point(std::max(x1_, r.x1_), std::max(y1_, r.y1_)),
                        Point(std::min(x2_, r.x2_), std::min(y2_, r.y2_)));
        return both.isEmpty() ? Rect() : both;
    }
    // The smallest rectangle around both; a null one adds nothing.
    constexpr Rect operator|(const Rect& r) const {
        if (isNull()) return r;
        if (r.isNull()) return *this;
        return Rect(Point(std::min(x1_, r.x1_), std::min(y1_, r.y1_)),
                    Point(std::max(x2_, r.x2_), std::max(y2_, r.y2_)));
    }
    constexpr Rect& operator|=(const Rect& r) { return *this = *this | r; }
    constexpr Rect& operator&=(const Rect& r) { return *this = *this & r; }
    constexpr bool operator==(const Rect&) const = default;

private:
    int x1_ = 0, y1_ = 0, x2_ = -1, y2_ = -1;
};

class RectF {
public:
    constexpr RectF() = default;
    constexpr RectF(double left, double top, double width, double height)
        : x_(left), y_(top), w_(width), h_(height) {}
    constexpr RectF(PointF topLeft, PointF bottomRight)
        : x_(topLeft.x()),
          y_(topLeft.y()),
          w_(bottomRight.x() - topLeft.x()),
          h_(bottomRight.y() - topLeft.y()) {}
    constexpr double left() const { return x_; }
    constexpr double top() const { return y_; }
    constexpr double right() const { return x_ + w_; }
    constexpr double bottom() const { return y_ + h_; }
    constexpr double width() const { return w_; }
    constexpr double height() const { return h_; }
    constexpr bool isEmpty() const { return !(w_ > 0) || !(h_ > 0); }
    // Grown by (dx1, dy1) at the top left and (dx2, dy2) at the bottom right.
    constexpr RectF adjusted(double dx1, double dy1, double dx2, double dy2) const {
        return {x_ + dx1, y_ + dy1, w_ + dx2 - dx1, h_ + dy2 - dy1};
    }
    constexpr bool operator==(const RectF&) const = default;

private:
    double x_ = 0, y_ = 0, w_ = 0, h_ = 0;
};

// 0xAARRGGBB; the core's colours are opaque, alpha 0xff.
using Rgb = std::uint32_t;
constexpr Rgb RgbOf(int red, int green, int blue) {
    return 0xff000000u | (Rgb(red & 0xff) << 16) | (Rgb(green & 0xff) << 8) | Rgb(blue & 0xff);
}
constexpr int RedOf(Rgb c) { return int((c >> 16) & 0xff); }
constexpr int GreenOf(Rgb c) { return int((c >> 8) & 0xff); }
constexpr int BlueOf(Rgb c) { return int(c & 0xff); }
