#pragma once

#include <algorithm>
#include <cstdint>

#include "Plain.h"

// Exact integer rasterisation shared by painting and tests. The walks below
// visit only the pixels that fall inside a clip rectangle, so their cost is
// bounded by the clip size, however far away the geometry lies.

// Clips the segment to `bounds` (inclusive, in pixel centres) in floating
// point. Returns false when nothing of it lies inside or a coordinate is not
// finite. On success the end points lie inside `bounds`; an end point that was
// already inside keeps its exact value.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2, const RectF& bounds);

// A width-1 line between whole-pixel end points: the pixel on each step of
// the major axis is the one nearest the ideal line, halves going away from
// the canonical start (the end with the smaller x when the line is mostly
// horizontal, else the one with the smaller y), so both directions give the
// same pixels.
struct LineWalk {
    int x = 0, y = 0;                      // first pixel inside the clip
    int64_t count = 0;                     // pixels inside the clip
    int majorX = 0, majorY = 0;            // step along the major axis
    int minorX = 0, minorY = 0;            // extra step when the error wraps
    int64_t error = 0, rise = 0, run = 0;  // error term, its increment, its modulus
};
LineWalk ClippedLineWalk(Point a, Point b, const Rect& clip);

template <class Plot>
void ForEachLinePixel(Point a, Point b, const Rect& clip, Plot&& plot) {
    LineWalk w = ClippedLineWalk(a, b, clip);
    for (int64_t i = 0; i < w.count; ++i) {
        plot(w.x, w.y);
        w.error += w.rise;
        if (w.error >= w.run) {
            w.error -= w.run;
            w.x += w.minorX;
            w.y += w.minorY;
        }
        w.x += w.majorX;
        w.y += w.majorY;
    }
}

// The 8-connected pixels of the whole segment.
template <class Plot>
void ForEachLinePixel(Point a, Point b, Plot&& plot) {
    const Rect all(Point(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                   Point(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
    ForEachLinePixel(a, b, all, plot);
}

// The midpoint circle of whole-pixel centre and radius: in the octant from the
// top going clockwise, column x holds the largest row offset y with
// x^2 + (y - 1/2)^2 < r^2, as long as x <= y; the other seven octants mirror
// it. Radius 0 is the centre alone. Exact for radii up to 2^40.
struct CircleOctant {
    int64_t x0 = 0, x1 = -1;  // range of the octant parameter x inside the clip
    int64_t y0 = 0;           // row offset at x0
    int64_t error = 0;        // 4x^2 + (2y - 1)^2 - 4r^2 at (x0, y0)
    bool swap = false;        // true: the pixel is (cx + sx*y, cy + sy*x)
    int sx = 1, sy = 1;
};
constexpr int64_t kMaxExactRadius = int64_t{1} << 40;
// Fills `octants` (all eight) for the circle clipped to `clip`; returns false
// when the radius is negative or above kMaxExactRadius.
bool ClippedCircleOctants(int64_t cx, int64_t cy, int64_t r, const Rect& clip,
                          CircleOctant (&octants)[8]);

template <class Plot>
void ForEachCirclePixel(int64_t cx, int64_t cy, int64_t r, const Rect& clip, Plot&& plot) {
    CircleOctant octants[8];
    if (!ClippedCircleOctants(cx, cy, r, clip, octants)) return;
    for (const CircleOctant& o : octants) {
        // Copies, which the plot's writes cannot be taken to change: they
        // stay in registers through the walk.
        const int64_t last = o.x1, sx = o.sx, sy = o.sy;
        const bool swap = o.swap;
        int64_t y = o.y0, e = o.error;
        for (int64_t x = o.x0; x <= last; ++x) {
            while (e >= 0) {  // the row offset shrinks as the column grows
                e -= 8 * (y - 1);
                --y;
            }
            if (swap) {
                plot(int(cx + sx * y), int(cy + sy * x));
            } else {
                plot(int(cx + sx * x), int(cy + sy * y));
            }
            e += 4 * (2 * x + 1);
        }
    }
}

// The whole outline (pixels where octants meet are visited more than once).
template <class Plot>
void ForEachCirclePixel(Point centre, int radius, Plot&& plot) {
    const Rect all(centre.x() - radius, centre.y() - radius, 2 * radius + 1, 2 * radius + 1);
    ForEachCirclePixel(centre.x(), centre.y(), radius, all, plot);
}

// Wide strokes. A pixel belongs to a stroke of width w when its centre lies
// within w/2 of the stroke's centre line; for even widths the centres are
// taken half a pixel down and right, so an axis-aligned stroke covers exactly
// w rows or columns. The spans are computed row by row inside the clip, so
// the cost is the clipped area, whatever the coordinates.

// A segment with round ends (consecutive segments of a polyline thus join
// round, without gaps).
struct Capsule {
    bool empty = true;
    double ax = 0, ay = 0, bx = 0, by = 0;  // end points, shifted to the sampling grid
    double ux = 1, uy = 0, length = 0;      // unit direction and length
    double radius = 0;
    int top = 0, bottom = -1;  // rows that can hold pixels, inside the clip
};
// `shift` moves the centre line up and left onto the sampling grid.
Capsule MakeCapsule(double x1, double y1, double x2, double y2, double width, double shift,
                    const Rect& clip);
// Whole-pixel widths take the shift above: half a pixel for even widths.
double EvenWidthShift(int width);
// The pixels [left, right] of row y inside the clip; false when there are none.
bool CapsuleSpan(const Capsule& c, int y, const Rect& clip, int& left, int& right);

template <class Span>
void ForEachCapsuleSpan(const Capsule& c, const Rect& clip, Span&& span) {
    for (int y = c.top; y <= c.bottom; ++y) {
        int left, right;
        if (CapsuleSpan(c, y, clip, left, right)) span(y, left, right);
    }
}

template <class Span>
void ForEachCapsuleSpan(double x1, double y1, double x2, double y2, int width, const Rect& clip,
                        Span&& span) {
    ForEachCapsuleSpan(MakeCapsule(x1, y1, x2, y2, width, EvenWidthShift(width), clip), clip, span);
}

// A ring: the outline of a circle drawn with a wide pen.
struct Ring {
    bool empty = true;
    double cx = 0, cy = 0;        // centre, shifted to the sampling grid
    double outer = 0, inner = 0;  // inner <= 0: no hole
    int top = 0, bottom = -1;
};
Ring MakeRing(double cx, double cy, double r, double width, double shift, const Rect& clip);
// Up to two spans of row y inside the clip, as {left, right} pairs; returns how many.
int RingSpans(const Ring& ring, int y, const Rect& clip, int (&spans)[4]);

template <class Span>
void ForEachRingSpan(const Ring& ring, const Rect& clip, Span&& span) {
    for (int y = ring.top; y <= ring.bottom; ++y) {
        int spans[4];
        const int n = RingSpans(ring, y, clip, spans);
        for (int i = 0; i < n; ++i) span(y, spans[2 * i], spans[2 * i + 1]);
    }
}

template <class Span>
void ForEachRingSpan(double cx, double cy, double r, int width, const Rect& clip, Span&& span) {
    ForEachRingSpan(MakeRing(cx, cy, r, width, EvenWidthShift(width), clip), clip, span);
}
