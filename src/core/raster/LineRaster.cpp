#include "LineRaster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "PortableMath.h"

namespace {

using Wide = __int128;

// Far from the bounds a plain double parameter is too coarse: its last bit
// can be a long way along the line. Parameters are therefore kept as a sum of
// two doubles, and differences and products carry their exact errors, so the
// clipped points are right to a small fraction of a pixel whatever the ends.

// a + b as a rounded sum and its exact error.
void TwoSum(double a, double b, double& sum, double& error) {
    sum = a + b;
    const double bb = sum - a;
    error = (a - (sum - bb)) + (b - bb);
}

struct Param {
    double hi = 0, lo = 0;
    bool operator<(const Param& o) const { return hi < o.hi || (hi == o.hi && lo < o.lo); }
};

// (v - a) / (b - a) with b != a.
Param ParamAt(double v, double a, double b) {
    double nh, nl, dh, dl;
    TwoSum(v, -a, nh, nl);
    TwoSum(b, -a, dh, dl);
    const double th = nh / dh;
    const double rest = std::fma(-th, dh, nh) + nl - th * dl;
    Param t;
    TwoSum(th, rest / dh, t.hi, t.lo);
    return t;
}

// a + t (b - a).
double PointAt(double a, double b, const Param& t) {
    double eh, el, sh, sl;
    TwoSum(b, -a, eh, el);
    const double ph = t.hi * eh;
    const double pl = std::fma(t.hi, eh, -ph);
    TwoSum(a, ph, sh, sl);
    return sh + (sl + pl + t.hi * el + t.lo * eh);
}

// Smallest i in [lo, hi] for which `pred` holds (pred false then true), or hi + 1.
template <class Pred>
int64_t FirstTrue(int64_t lo, int64_t hi, Pred pred) {
    while (lo <= hi) {
        const int64_t mid = lo + (hi - lo) / 2;
        if (pred(mid)) {
            hi = mid - 1;
        } else {
            lo = mid + 1;
        }
    }
    return lo;
}

// Interval of v with c + s * v inside [lo, hi], s = +-1.
void Preimage(int64_t c, int s, int64_t lo, int64_t hi, int64_t& vlo, int64_t& vhi) {
    if (s > 0) {
        vlo = lo - c;
        vhi = hi - c;
    } else {
        vlo = c - hi;
        vhi = c - lo;
    }
}

uint64_t ISqrt(unsigned __int128 n) {
    // Below 2^53 a double holds n exactly and its root is off by one at most;
    // the long double root, far slower, is only needed for larger n.
    constexpr auto kExactInDouble = static_cast<unsigned __int128>(1) << 53;
    auto s = n < kExactInDouble
                 ? static_cast<uint64_t>(std::sqrt(static_cast<double>(static_cast<uint64_t>(n))))
                 : static_cast<uint64_t>(std::sqrt(static_cast<long double>(n)));
    while (static_cast<unsigned __int128>(s) * s > n) --s;
    while (static_cast<unsigned __int128>(s + 1) * (s + 1) <= n) ++s;
    return s;
}

// Row offset of the midpoint circle in column x (0 <= x < r): the largest y
// with (2y - 1)^2 < 4(r^2 - x^2).
int64_t CircleRow(int64_t r, int64_t x) {
    const auto d = static_cast<unsigned __int128>(4 * (Wide(r) * r - Wide(x) * x));
    return static_cast<int64_t>((ISqrt(d - 1) + 1) / 2);
}

}  // namespace

namespace {

// The parameters of the segment's part inside the bounds, and the side each
// end is clipped to: 0 left, 1 right, 2 top, 3 bottom, -1 for an end that
// stays.
struct ClipInterval {
    Param enter{0, 0}, leave{1, 0};
    int enterSide = -1, leaveSide = -1;
};

// Liang-Barsky: the parameter interval inside each slab, narrowed axis by
// axis; false when nothing is left.
bool Slabs(const double (&a)[2], const double (&b)[2], const double (&lo)[2], const double (&hi)[2],
           ClipInterval& c) {
    for (int axis = 0; axis < 2; ++axis) {
        if (a[axis] == b[axis]) {
            if (a[axis] < lo[axis] || a[axis] > hi[axis]) return false;
            continue;
        }
        const bool up = b[axis] > a[axis];
        const Param tin = ParamAt(up ? lo[axis] : hi[axis], a[axis], b[axis]);
        const Param tout = ParamAt(up ? hi[axis] : lo[axis], a[axis], b[axis]);
        if (c.enter < tin) {
            c.enter = tin;
            c.enterSide = 2 * axis + (up ? 0 : 1);
        }
        if (tout < c.leave) {
            c.leave = tout;
            c.leaveSide = 2 * axis + (up ? 1 : 0);
        }
    }
    return !(c.leave < c.enter);
}

// Clips with the parameters measured from (x1, y1), the end nearer the
// bounds, since their error grows with the distance from where they are
// measured.
bool ClipFromFirstEnd(double& x1, double& y1, double& x2, double& y2, const RectF& bounds) {
    const double xmin = bounds.left(), xmax = bounds.right();
    const double ymin = bounds.top(), ymax = bounds.bottom();
    ClipInterval c;
    if (!Slabs({x1, y1}, {x2, y2}, {xmin, ymin}, {xmax, ymax}, c)) return false;
    const double ox1 = x1, oy1 = y1, ox2 = x2, oy2 = y2;
    const double side[4] = {xmin, xmax, ymin, ymax};
    auto place = [&](const Param& t, int s, double& x, double& y) {
        x = std::clamp(PointAt(ox1, ox2, t), xmin, xmax);
        y = std::clamp(PointAt(oy1, oy2, t), ymin, ymax);
        (s < 2 ? x : y) = side[s];  // exactly on the side it was clipped to
    };
    if (c.enterSide >= 0) place(c.enter, c.enterSide, x1, y1);
    if (c.leaveSide >= 0) place(c.leave, c.leaveSide, x2, y2);
    return true;
}

// Coordinates so large that their differences would overflow: scaling by a
// power of two is exact and keeps the geometry.
bool ClipScaledDown(double& x1, double& y1, double& x2, double& y2, const RectF& bounds) {
    const double xmin = bounds.left(), xmax = bounds.right();
    const double ymin = bounds.top(), ymax = bounds.bottom();
    double a = x1 / 4, b = y1 / 4, c = x2 / 4, d = y2 / 4;
    if (!ClipSegment(a, b, c, d, RectF(xmin / 4, ymin / 4, (xmax - xmin) / 4, (ymax - ymin) / 4))) {
        return false;
    }
    x1 = std::clamp(a * 4, xmin, xmax);
    y1 = std::clamp(b * 4, ymin, ymax);
    x2 = std::clamp(c * 4, xmin, xmax);
    y2 = std::clamp(d * 4, ymin, ymax);
    return true;
}

}  // namespace

bool ClipSegment(double& x1, double& y1, double& x2, double& y2, const RectF& bounds) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
        return false;
    }
    if (std::max({std::abs(x1), std::abs(y1), std::abs(x2), std::abs(y2)}) > 1e300) {
        return ClipScaledDown(x1, y1, x2, y2, bounds);
    }
    const double mx = (bounds.left() + bounds.right()) / 2;
    const double my = (bounds.top() + bounds.bottom()) / 2;
    if (std::abs(x2 - mx) + std::abs(y2 - my) < std::abs(x1 - mx) + std::abs(y1 - my)) {
        return ClipFromFirstEnd(x2, y2, x1, y1, bounds);
    }
    return ClipFromFirstEnd(x1, y1, x2, y2, bounds);
}

LineWalk ClippedLineWalk(Point a, Point b, const Rect& clip) {
    LineWalk w;
    const bool xMajor = std::abs(int64_t{b.x()} - a.x()) >= std::abs(int64_t{b.y()} - a.y());
    if (xMajor ? b.x() < a.x() : b.y() < a.y()) std::swap(a, b);
    // Work in (major, minor) coordinates.
    const int64_t m0 = xMajor ? a.x() : a.y(), n0 = xMajor ? a.y() : a.x();
    const int64_t run = (xMajor ? b.x() : b.y()) - m0;
    const int64_t minorDelta = (xMajor ? b.y() : b.x()) - n0;
    const int s = minorDelta < 0 ? -1 : 1;
    const int64_t rise = std::abs(minorDelta);
    const int64_t mod = run > 0 ? 2 * run : 1;
    // Minor offset of step i: round(i * rise / run), halves up.
    auto offset = [&](int64_t i) { return static_cast<int64_t>((2 * Wide(i) * rise + run) / mod); };
    auto minorAt = [&](int64_t i) { return n0 + s * offset(i); };

    const int64_t majLo = xMajor ? clip.left() : clip.top();
    const int64_t majHi = xMajor ? clip.right() : clip.bottom();
    const int64_t minLo = xMajor ? clip.top() : clip.left();
    const int64_t minHi = xMajor ? clip.bottom() : clip.right();
    int64_t lo = std::max<int64_t>(0, majLo - m0), hi = std::min(run, majHi - m0);
    if (lo > hi) return w;
    // The minor coordinate is monotone along the line, so the steps inside
    // the clip form one interval.
    if (s > 0) {
        lo = FirstTrue(lo, hi, [&](int64_t i) { return minorAt(i) >= minLo; });
        hi = FirstTrue(lo, hi, [&](int64_t i) { return minorAt(i) > minHi; }) - 1;
    } else {
        lo = FirstTrue(lo, hi, [&](int64_t i) { return minorAt(i) <= minHi; });
        hi = FirstTrue(lo, hi, [&](int64_t i) { return minorAt(i) < minLo; }) - 1;
    }
    if (lo > hi) return w;

    const auto major = static_cast<int>(m0 + lo), minor = static_cast<int>(minorAt(lo));
    w.x = xMajor ? major : minor;
    w.y = xMajor ? minor : major;
    w.count = hi - lo + 1;
    (xMajor ? w.majorX : w.majorY) = 1;
    (xMajor ? w.minorY : w.minorX) = s;
    w.error = static_cast<int64_t>((2 * Wide(lo) * rise + run) % mod);
    w.rise = 2 * rise;
    w.run = mod;
    return w;
}

namespace {

// The part of one octant inside the clip: x moves one clip axis linearly,
// y(x) the other monotonically. The octant stays empty (x1 < x0) when none
// of it is inside. xEnd is the octant's last column.
void ClipOctant(CircleOctant& o, int64_t cx, int64_t cy, int64_t r, int64_t xEnd,
                const Rect& clip) {
    int64_t xlo, xhi, ylo, yhi;
    if (o.swap) {
        Preimage(cy, o.sy, clip.top(), clip.bottom(), xlo, xhi);
        Preimage(cx, o.sx, clip.left(), clip.right(), ylo, yhi);
    } else {
        Preimage(cx, o.sx, clip.left(), clip.right(), xlo, xhi);
        Preimage(cy, o.sy, clip.top(), clip.bottom(), ylo, yhi);
    }
    xlo = std::max<int64_t>(xlo, 0);
    xhi = std::min(xhi, xEnd);
    if (xlo > xhi) return;
    // y(x) does not grow with x. An outline wholly inside the clip, as most
    // are, has its whole range there: the ends are tried before a search.
    const auto reached = [&](int64_t x) { return CircleRow(r, x) <= yhi; };
    const auto passed = [&](int64_t x) { return CircleRow(r, x) < ylo; };
    const int64_t first = reached(xlo) ? xlo : FirstTrue(xlo + 1, xhi, reached);
    const int64_t last = first > xhi || !passed(xhi) ? xhi : FirstTrue(first, xhi, passed) - 1;
    if (first > last) return;
    o.x0 = first;
    o.x1 = last;
    o.y0 = CircleRow(r, first);
    o.error = static_cast<int64_t>(4 * Wide(first) * first + Wide(2 * o.y0 - 1) * (2 * o.y0 - 1) -
                                   4 * Wide(r) * r);
}

}  // namespace

bool ClippedCircleOctants(int64_t cx, int64_t cy, int64_t r, const Rect& clip,
                          CircleOctant (&octants)[8]) {
    for (CircleOctant& o : octants) o = CircleOctant{};
    if (r < 0 || r > kMaxExactRadius) return false;
    if (r == 0) {
        if (cx >= clip.left() && cx <= clip.right() && cy >= clip.top() && cy <= clip.bottom()) {
            octants[0].x0 = octants[0].x1 = 0;
            octants[0].error = -1;  // keeps the walk on the centre
        }
        return true;
    }
    // Last column of the first octant: the outline is at least as far from
    // the axis as from the diagonal.
    const int64_t xEnd = FirstTrue(0, r - 1, [&](int64_t x) { return x > CircleRow(r, x); }) - 1;

    static constexpr struct {
        bool swap;
        int sx, sy;
    } kOctants[8] = {{false, 1, -1}, {true, 1, -1}, {true, 1, 1},   {false, 1, 1},
                     {false, -1, 1}, {true, -1, 1}, {true, -1, -1}, {false, -1, -1}};
    for (int k = 0; k < 8; ++k) {
        CircleOctant& o = octants[k];
        o.swap = kOctants[k].swap;
        o.sx = kOctants[k].sx;
        o.sy = kOctants[k].sy;
        ClipOctant(o, cx, cy, r, xEnd, clip);
    }
    return true;
}

double EvenWidthShift(int width) { return std::max(width, 1) % 2 == 0 ? 0.5 : 0.0; }

Capsule MakeCapsule(double x1, double y1, double x2, double y2, double width, double shift,
                    const Rect& clip) {
    Capsule c;
    width = std::max(width, 1.0);
    c.radius = width / 2.0;
    const double reach = c.radius + 2;
    const RectF bounds(clip.left() - reach, clip.top() - reach, clip.width() - 1 + 2 * reach,
                       clip.height() - 1 + 2 * reach);
    if (clip.isEmpty() || !ClipSegment(x1, y1, x2, y2, bounds)) return c;
    c.empty = false;
    c.ax = x1 - shift;
    c.ay = y1 - shift;
    c.bx = x2 - shift;
    c.by = y2 - shift;
    c.length = PortableHypot(c.bx - c.ax, c.by - c.ay);
    if (c.length > 0) {
        c.ux = (c.bx - c.ax) / c.length;
        c.uy = (c.by - c.ay) / c.length;
    }
    const double top = std::ceil(std::min(c.ay, c.by) - c.radius);
    const double bottom = std::floor(std::max(c.ay, c.by) + c.radius);
    c.top = static_cast<int>(std::max<double>(top, clip.top()));
    c.bottom = static_cast<int>(std::min<double>(bottom, clip.bottom()));
    return c;
}

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Narrows [lo, hi] to the x with k * x + m inside [a, b].
void Narrow(double k, double m, double a, double b, double& lo, double& hi) {
    if (k == 0) {
        if (m < a || m > b) hi = -kInf;
        return;
    }
    double u = (a - m) / k, v = (b - m) / k;
    if (k < 0) std::swap(u, v);
    lo = std::max(lo, u);
    hi = std::min(hi, v);
}

void AddDisc(double cx, double dy, double radius, double& left, double& right) {
    const double h = radius * radius - dy * dy;
    if (h < 0) return;
    const double s = std::sqrt(h);
    left = std::min(left, cx - s);
    right = std::max(right, cx + s);
}

// Whole pixels of [left, right] inside the clip's columns.
bool ToPixels(double left, double right, const Rect& clip, int& a, int& b) {
    const double lo = std::max<double>(std::ceil(left), clip.left());
    const double hi = std::min<double>(std::floor(right), clip.right());
    if (!(lo <= hi)) return false;
    a = static_cast<int>(lo);
    b = static_cast<int>(hi);
    return true;
}

}  // namespace

bool CapsuleSpan(const Capsule& c, int y, const Rect& clip, int& left, int& right) {
    if (c.empty) return false;
    double lo = kInf, hi = -kInf;
    AddDisc(c.ax, y - c.ay, c.radius, lo, hi);
    AddDisc(c.bx, y - c.by, c.radius, lo, hi);
    if (c.length > 0) {
        // Along the segment: (x - ax) ux + (y - ay) uy in [0, length];
        // across it: -(x - ax) uy + (y - ay) ux in [-radius, radius].
        const double dy = y - c.ay;
        double blo = -kInf, bhi = kInf;
        Narrow(c.ux, -c.ax * c.ux + dy * c.uy, 0, c.length, blo, bhi);
        Narrow(-c.uy, c.ax * c.uy + dy * c.ux, -c.radius, c.radius, blo, bhi);
        if (blo <= bhi) {
            lo = std::min(lo, blo);
            hi = std::max(hi, bhi);
        }
    }
    // The stroke is convex, so the pieces of one row form a single span.
    return ToPixels(lo, hi, clip, left, right);
}

Ring MakeRing(double cx, double cy, double r, double width, double shift, const Rect& clip) {
    Ring ring;
    width = std::max(width, 1.0);
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r) || r < 0 || clip.isEmpty()) {
        return ring;
    }
    ring.cx = cx - shift;
    ring.cy = cy - shift;
    ring.outer = r + width / 2.0;
    ring.inner = r - width / 2.0;
    const double top = std::max<double>(std::ceil(ring.cy - ring.outer), clip.top());
    const double bottom = std::min<double>(std::floor(ring.cy + ring.outer), clip.bottom());
    if (!(top <= bottom)) return ring;
    ring.empty = false;
    ring.top = static_cast<int>(top);
    ring.bottom = static_cast<int>(bottom);
    return ring;
}

int RingSpans(const Ring& ring, int y, const Rect& clip, int (&spans)[4]) {
    if (ring.empty) return 0;
    const double dy = y - ring.cy;
    const double h = ring.outer * ring.outer - dy * dy;
    if (h < 0) return 0;
    const double a = std::sqrt(h);
    if (ring.inner <= 0 || std::abs(dy) >= ring.inner) {
        return ToPixels(ring.cx - a, ring.cx + a, clip, spans[0], spans[1]) ? 1 : 0;
    }
    const double b = std::sqrt(ring.inner * ring.inner - dy * dy);
    int n = 0;
    if (ToPixels(ring.cx - a, ring.cx - b, clip, spans[0], spans[1])) n = 1;
    if (ToPixels(ring.cx + b, ring.cx + a, clip, spans[2 * n], spans[2 * n + 1])) ++n;
    return n;
}
