#include "PortableMath.h"

#include <cmath>
#include <limits>

namespace {

// A double-double: the unevaluated sum hi + lo, |lo| at most half an ulp of hi.
struct DD {
    double hi = 0, lo = 0;
};

DD QuickTwoSum(double a, double b) {  // |a| >= |b|
    const double s = a + b;
    return {s, b - (s - a)};
}

DD TwoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// Dekker's product, exact for the magnitudes used here, with no fused
// multiply-add, which a compiler might or might not emit.
void Split(double a, double& hi, double& lo) {
    const double t = 134217729.0 * a;  // 2^27 + 1
    hi = t - (t - a);
    lo = a - hi;
}

DD TwoProduct(double a, double b) {
    const double p = a * b;
    double ah, al, bh, bl;
    Split(a, ah, al);
    Split(b, bh, bl);
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

DD Add(DD a, DD b) {
    DD s = TwoSum(a.hi, b.hi);
    const DD t = TwoSum(a.lo, b.lo);
    s.lo += t.hi;
    s = QuickTwoSum(s.hi, s.lo);
    s.lo += t.lo;
    return QuickTwoSum(s.hi, s.lo);
}

DD Neg(DD a) { return {-a.hi, -a.lo}; }
DD Sub(DD a, DD b) { return Add(a, Neg(b)); }

DD Mul(DD a, DD b) {
    DD p = TwoProduct(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return QuickTwoSum(p.hi, p.lo);
}

DD Mul(DD a, double b) {
    DD p = TwoProduct(a.hi, b);
    p.lo += a.lo * b;
    return QuickTwoSum(p.hi, p.lo);
}

DD Div(DD a, DD b) {
    const double q1 = a.hi / b.hi;
    DD r = Sub(a, Mul(b, q1));
    const double q2 = r.hi / b.hi;
    r = Sub(r, Mul(b, q2));
    const double q3 = r.hi / b.hi;
    return Add(QuickTwoSum(q1, q2), DD{q3, 0});
}

DD Sqrt(DD a) {
    if (a.hi <= 0) return {std::sqrt(a.hi), 0};
    const double r = std::sqrt(a.hi);
    const DD rest = Sub(a, TwoProduct(r, r));
    return QuickTwoSum(r, rest.hi / (2 * r));
}

double Round(DD a) { return a.hi + a.lo; }

// pi / 2 in three parts, to 160 bits.
constexpr double kHalfPi1 = 0x1.921fb54442d18p+0;
constexpr double kHalfPi2 = 0x1.1a62633145c07p-54;
constexpr double kHalfPi3 = -0x1.f1976b7ed8fbcp-110;
constexpr DD kHalfPi{kHalfPi1, kHalfPi2};
constexpr DD kPi{2 * kHalfPi1, 2 * kHalfPi2};
constexpr DD kQuarterPi{kHalfPi1 / 2, kHalfPi2 / 2};

// radians - k pi / 2 for the nearest whole k, and k mod 4. Exact enough for
// any angle the figure meets; beyond 2^20 radians the angle is first taken
// modulo 2 pi rounded to a double, which loses accuracy but not sameness.
DD Reduce(double radians, int& quadrant) {
    if (std::abs(radians) > 0x1p20) radians = std::fmod(radians, 4 * kHalfPi1);
    const double k = std::nearbyint(radians / kHalfPi1);
    const DD first = TwoProduct(k, kHalfPi1);
    DD r = TwoSum(radians, -first.hi);
    r = Sub(r, DD{first.lo, 0});
    r = Sub(r, TwoProduct(k, kHalfPi2));
    r = Sub(r, TwoProduct(k, kHalfPi3));
    const double m = std::fmod(k, 4.0);
    quadrant = int(m < 0 ? m + 4 : m);
    return r;
}

// The reciprocals the series below multiply by, worked out once: 1 / (n (n + 1))
// for the sine, 1 / (n (n - 1)) for the cosine, 1 / (2k + 1) for the arc
// tangent.
constexpr int kSinTerms = 13, kCosTerms = 14, kAtanTerms = 18;
struct Reciprocals {
    DD sin[kSinTerms], cos[kCosTerms], atan[kAtanTerms];
    Reciprocals() {
        for (int i = 0; i < kSinTerms; ++i) {
            const double n = 2 * (i + 1);
            sin[i] = Div(DD{1, 0}, DD{n * (n + 1), 0});
        }
        for (int i = 0; i < kCosTerms; ++i) {
            const double n = 2 * (i + 1);
            cos[i] = Div(DD{1, 0}, DD{n * (n - 1), 0});
        }
        for (int k = 0; k < kAtanTerms; ++k) atan[k] = Div(DD{1, 0}, DD{2.0 * k + 1, 0});
    }
};
const Reciprocals& Terms() {
    static const Reciprocals terms;
    return terms;
}

// sin and cos of |r| <= pi / 4 + a little, by their Taylor series to r^27
// and r^28, in Horner's form.
DD SinSeries(DD r) {
    const DD r2 = Mul(r, r);
    DD s{1, 0};
    for (int i = kSinTerms - 1; i >= 0; --i) s = Sub(DD{1, 0}, Mul(Mul(r2, s), Terms().sin[i]));
    return Mul(r, s);
}

DD CosSeries(DD r) {
    const DD r2 = Mul(r, r);
    DD s{1, 0};
    for (int i = kCosTerms - 1; i >= 0; --i) s = Sub(DD{1, 0}, Mul(Mul(r2, s), Terms().cos[i]));
    return s;
}

// atan of 0 <= x <= 1: three halvings, atan x = 2 atan(x / (1 + sqrt(1 + x^2))),
// bring x below 0.1, then the series to x^35.
DD AtanSeries(DD x) {
    for (int i = 0; i < 3; ++i) x = Div(x, Add(DD{1, 0}, Sqrt(Add(DD{1, 0}, Mul(x, x)))));
    const DD x2 = Mul(x, x);
    DD s{0, 0};
    for (int k = kAtanTerms - 1; k >= 0; --k) s = Sub(Terms().atan[k], Mul(x2, s));
    return Mul(Mul(x, s), 8.0);
}

// Beyond these the arc tangent of x is x, or a right angle less 1 / x, to
// within half an ulp; they also keep Dekker's products in range.
constexpr double kTinyTangent = 0x1p-27;
constexpr double kHugeTangent = 0x1p53;

// atan of 0 <= q, q a quotient given as a double-double.
DD AtanOf(DD q) {
    if (q.hi < kTinyTangent) return q;
    if (q.hi > kHugeTangent) return Sub(kHalfPi, DD{1 / q.hi, 0});
    if (q.hi == 1 && q.lo == 0) return kQuarterPi;
    return q.hi > 1 ? Sub(kHalfPi, AtanSeries(Div(DD{1, 0}, q))) : AtanSeries(q);
}

}  // namespace

double PortableSin(double radians) {
    if (!std::isfinite(radians)) return radians - radians;
    if (radians == 0) return radians;  // keeps the sign of zero
    int quadrant = 0;
    const DD r = Reduce(radians, quadrant);
    switch (quadrant) {
        case 0:
            return Round(SinSeries(r));
        case 1:
            return Round(CosSeries(r));
        case 2:
            return -Round(SinSeries(r));
        default:
            return -Round(CosSeries(r));
    }
}

double PortableCos(double radians) {
    if (!std::isfinite(radians)) return radians - radians;
    int quadrant = 0;
    const DD r = Reduce(radians, quadrant);
    switch (quadrant) {
        case 0:
            return Round(CosSeries(r));
        case 1:
            return -Round(SinSeries(r));
        case 2:
            return -Round(CosSeries(r));
        default:
            return Round(SinSeries(r));
    }
}

double PortableAtan(double x) {
    if (std::isnan(x)) return x;
    if (x == 0) return x;
    return std::copysign(Round(AtanOf(DD{std::abs(x), 0})), x);
}

double PortableAtan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const bool left = std::signbit(x);
    if (y == 0) return left ? std::copysign(Round(kPi), y) : y;
    if (x == 0) return std::copysign(kHalfPi1, y);
    double ay = std::abs(y), ax = std::abs(x);
    DD a;
    if (std::isinf(ax) || std::isinf(ay)) {
        a = std::isinf(ax) && std::isinf(ay) ? kQuarterPi : std::isinf(ay) ? kHalfPi : DD{};
    } else {
        // |y / x| as a double-double, from both brought near 1 by the same
        // power of two, where neither the quotient nor its products overflow.
        const double q = ay / ax;
        if (q < kTinyTangent || q > kHugeTangent) {
            a = AtanOf(DD{q, 0});
        } else {
            const int e = std::ilogb(ax);
            ay = std::scalbn(ay, -e);
            ax = std::scalbn(ax, -e);
            a = AtanOf(Div(DD{ay, 0}, DD{ax, 0}));
        }
    }
    if (left) a = Sub(kPi, a);
    return std::copysign(Round(a), y);
}

double PortableHypot(double x, double y) {
    if (std::isinf(x) || std::isinf(y)) return std::numeric_limits<double>::infinity();
    if (std::isnan(x) || std::isnan(y)) return x + y;
    double a = std::abs(x), b = std::abs(y);
    if (a < b) std::swap(a, b);
    if (b == 0) return a;
    // Powers of two keep the squares in range and are undone exactly.
    double scale = 1;
    if (a > 0x1p500) {
        scale = 0x1p600;
        a *= 0x1p-600;
        b *= 0x1p-600;
    } else if (a < 0x1p-500) {
        scale = 0x1p-600;
        a *= 0x1p600;
        b *= 0x1p600;
    }
    const DD squares = Add(TwoProduct(a, a), TwoProduct(b, b));
    return Round(Sqrt(squares)) * scale;
}
