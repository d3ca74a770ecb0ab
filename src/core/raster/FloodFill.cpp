#include "FloodFill.h"

#include "DirtyTiles.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Pixels are compared with the border colour a few at a time. Which pixels
// are done is kept in a bit mask beside the image, because the fill colour
// cannot tell: pixels that had it before the fill still have to be passed
// through. A run of 64 done pixels is then one word to skip, so rows that are
// already filled cost next to nothing to look at again.

namespace {

// First i in [from, to] with p[i] != v, or to + 1.
int FindNotEqual(const uint32_t* p, int from, int to, uint32_t v) {
    int i = from;
#ifdef __SSE2__
    const __m128i vv = _mm_set1_epi32(static_cast<int>(v));
    for (; i + 3 <= to; i += 4) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const int m = ~_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(x, vv))) & 0xf;
        if (m) return i + __builtin_ctz(static_cast<unsigned>(m));
    }
#endif
    for (; i <= to; ++i) {
        if (p[i] != v) return i;
    }
    return to + 1;
}

// Scanning p from `from` up to `to`, writes `fill` over every pixel before
// the first one equal to `stop`; returns that one's index, or to + 1. Testing
// and writing in one pass keeps each pixel in a register between the two.
int PaintUntil(uint32_t* p, int from, int to, uint32_t stop, uint32_t fill) {
    int i = from;
#ifdef __SSE2__
    const __m128i vs = _mm_set1_epi32(static_cast<int>(stop));
    const __m128i vf = _mm_set1_epi32(static_cast<int>(fill));
    auto load = [&](int k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k)); };
    auto store = [&](int k) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p + k), vf); };
    for (; i + 15 <= to; i += 16) {
        const __m128i m = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi32(load(i), vs), _mm_cmpeq_epi32(load(i + 4), vs)),
            _mm_or_si128(_mm_cmpeq_epi32(load(i + 8), vs), _mm_cmpeq_epi32(load(i + 12), vs)));
        if (_mm_movemask_epi8(m)) break;
        store(i);
        store(i + 4);
        store(i + 8);
        store(i + 12);
    }
    for (; i + 3 <= to; i += 4) {
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(load(i), vs))) break;
        store(i);
    }
#endif
    for (; i <= to; ++i) {
        if (p[i] == stop) return i;
        p[i] = fill;
    }
    return to + 1;
}

// The same scanning down from `from` to `to`: returns the index of the last
// pixel equal to `stop`, or to - 1, having painted all after it.
int PaintBackUntil(uint32_t* p, int from, int to, uint32_t stop, uint32_t fill) {
    int i = from;
#ifdef __SSE2__
    const __m128i vs = _mm_set1_epi32(static_cast<int>(stop));
    const __m128i vf = _mm_set1_epi32(static_cast<int>(fill));
    auto load = [&](int k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k)); };
    auto store = [&](int k) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p + k), vf); };
    for (; i - 15 >= to; i -= 16) {
        const __m128i m = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi32(load(i - 15), vs), _mm_cmpeq_epi32(load(i - 11), vs)),
            _mm_or_si128(_mm_cmpeq_epi32(load(i - 7), vs), _mm_cmpeq_epi32(load(i - 3), vs)));
        if (_mm_movemask_epi8(m)) break;
        store(i - 15);
        store(i - 11);
        store(i - 7);
        store(i - 3);
    }
    for (; i - 3 >= to; i -= 4) {
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(load(i - 3), vs))) break;
        store(i - 3);
    }
#endif
    for (; i >= to; --i) {
        if (p[i] == stop) return i;
        p[i] = fill;
    }
    return to - 1;
}

// One row of the done mask.
class MaskRow {
public:
    explicit MaskRow(uint64_t* words) : w_(words) {}

    // First i in [from, to] whose bit equals `set`, or to + 1.
    int First(int from, int to, bool set) const {
        if (from > to) return to + 1;
        int k = from >> 6;
        uint64_t bits = Word(k, set) & (~uint64_t{0} << (from & 63));
        while (!bits) {
            if (++k > to >> 6) return to + 1;
            bits = Word(k, set);
        }
        const int i = (k << 6) + __builtin_ctzll(bits);
        return i <= to ? i : to + 1;
    }
    // Last i in [to, from] whose bit is set, or to - 1.
    int LastSet(int from, int to) const {
        if (from < to) return to - 1;
        int k = from >> 6;
        uint64_t bits = w_[k] & (~uint64_t{0} >> (63 - (from & 63)));
        while (!bits) {
            if (--k < to >> 6) return to - 1;
            bits = w_[k];
        }
        const int i = (k << 6) + 63 - __builtin_clzll(bits);
        return i >= to ? i : to - 1;
    }
    void Set(int left, int right) {
        const int a = left >> 6, b = right >> 6;
        const uint64_t head = ~uint64_t{0} << (left & 63);
        const uint64_t tail = ~uint64_t{0} >> (63 - (right & 63));
        if (a == b) {
            w_[a] |= head & tail;
            return;
        }
        w_[a] |= head;
        std::fill(w_ + a + 1, w_ + b, ~uint64_t{0});
        w_[b] |= tail;
    }

private:
    uint64_t Word(int k, bool set) const { return set ? w_[k] : ~w_[k]; }
    uint64_t* w_;
};

struct Span {
    int y, left, right, dir;  // row y to scan in [left, right]; row y - dir is filled there
};

// Kept between fills so that a fill allocates nothing once warmed up. The
// mask is all zero between fills; each fill clears the rows it touched.
struct Scratch {
    std::vector<uint64_t> mask;
    std::vector<Span> stack;
};
thread_local Scratch scratch;

// One fill in progress: the image's rows, the done mask, the spans still to
// scan and the tally of what was written.
class ScanlineFill {
public:
    ScanlineFill(PixelRows image, uint32_t border, uint32_t fill, FillTiles tiles)
        : bits_(image.bits),
          bpl_(image.stride),
          w_(image.width),
          h_(image.height),
          wordsPerRow_((w_ + 63) / 64),
          border_(border),
          fill_(fill),
          tiles_(tiles),
          mask_(scratch.mask),
          stack_(scratch.stack) {
        if (mask_.size() < size_t(wordsPerRow_) * h_) mask_.resize(size_t(wordsPerRow_) * h_);
        stack_.clear();
    }
    // The mask is handed back all zero: only the rows the fill touched.
    ~ScanlineFill() {
        std::memset(mask_.data() + size_t(top_) * wordsPerRow_, 0,
                    size_t(bottom_ - top_ + 1) * wordsPerRow_ * sizeof(uint64_t));
    }

    // Paints the run through `start` and goes on from the spans above and
    // below it until none is left.
    void From(Point start) {
        top_ = bottom_ = start.y();
        left_ = right_ = start.x();
        const int x = start.x(), y = start.y();
        const int a = PaintLeft(y, x), b = PaintRight(y, x);
        Painted(y, a, b);
        Push(y - 1, a, b, -1);
        Push(y + 1, a, b, 1);
        while (!stack_.empty()) {
            const Span s = stack_.back();
            stack_.pop_back();
            ScanSpan(s);
        }
    }

    int Written() const { return written_; }
    Rect Bounds() const { return Rect(Point(left_, top_), Point(right_, bottom_)); }

private:
    uint32_t* Row(int y) const { return reinterpret_cast<uint32_t*>(bits_ + y * bpl_); }
    MaskRow Mask(int y) { return MaskRow(mask_.data() + size_t(y) * wordsPerRow_); }

    // Paint the open pixels (neither border nor done) left of x, and from x
    // rightwards; return where the run starts / ends.
    int PaintLeft(int y, int x) {
        const int limit = Mask(y).LastSet(x - 1, 0) + 1;
        return PaintBackUntil(Row(y), x - 1, limit, border_, fill_) + 1;
    }
    int PaintRight(int y, int x) {
        const int limit = Mask(y).First(x + 1, w_ - 1, true) - 1;
        return PaintUntil(Row(y), x, limit, border_, fill_) - 1;
    }

    // Marks a painted run done and keeps the tally.
    void Painted(int y, int a, int b) {
        Mask(y).Set(a, b);
        if (tiles_.touched) tiles_.touched->Mark(y, a, b);
        // Runs written in pieces may leave a tile uncounted; never one that
        // was not written whole.
        if (tiles_.covered) tiles_.covered->MarkCovered(y, a, b);
        written_ += b - a + 1;
        top_ = std::min(top_, y);
        bottom_ = std::max(bottom_, y);
        left_ = std::min(left_, a);
        right_ = std::max(right_, b);
    }

    void Push(int y, int a, int b, int dir) {
        if (y < 0 || y >= h_ || a > b) return;
        stack_.push_back({y, a, b, dir});
#ifdef __SSE2__
        // The row is usually scanned next; ask for it now rather than wait
        // for each cache line in turn.
        for (int k = a; k <= b; k += 16)
            _mm_prefetch(reinterpret_cast<const char*>(Row(y) + k), _MM_HINT_T0);
#endif
    }

    // The row step: every run of open pixels that the span reaches is
    // painted, and the spans next to it are pushed.
    void ScanSpan(const Span& s) {
        const uint32_t* const p = Row(s.y);
        const MaskRow m = Mask(s.y);
        int x = s.left;
        while (x <= s.right) {
            // Next open pixel of the span.
            x = m.First(x, s.right, false);
            if (x > s.right) break;
            if (p[x] == border_) {
                x = FindNotEqual(p, x, s.right, border_);
                continue;
            }
            // Only a run touching the span's left end can reach further left.
            const int a = x == s.left ? PaintLeft(s.y, x) : x;
            const int b = PaintRight(s.y, x);
            Painted(s.y, a, b);
            Push(s.y + s.dir, a, b, s.dir);
            // Back in the row we came from, the pixels next to the span's
            // ends were not open, so only the parts beyond them are new.
            Push(s.y - s.dir, a, s.left - 2, -s.dir);
            Push(s.y - s.dir, s.right + 2, b, -s.dir);
            x = b + 2;
        }
    }

    uint8_t* const bits_;
    const std::ptrdiff_t bpl_;
    const int w_, h_, wordsPerRow_;
    const uint32_t border_, fill_;
    const FillTiles tiles_;
    std::vector<uint64_t>& mask_;
    std::vector<Span>& stack_;
    int written_ = 0;
    int top_ = 0, bottom_ = -1, left_ = 0, right_ = -1;
};

}  // namespace

int FloodFill(PixelRows image, Point start, Rgb border, Rgb fill, Rect* changed, FillTiles tiles) {
    if (changed) *changed = Rect();
    if (!image.bits || !Rect(0, 0, image.width, image.height).contains(start)) return 0;
    // The buffer's pixels are opaque.
    border |= 0xff000000u;
    fill |= 0xff000000u;
    const auto* startRow = reinterpret_cast<const uint32_t*>(image.bits + start.y() * image.stride);
    if (startRow[start.x()] == border) return 0;
    ScanlineFill scan(image, border, fill, tiles);
    scan.From(start);
    if (changed) *changed = scan.Bounds();
    return scan.Written();
}
