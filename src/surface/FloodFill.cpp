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

bool Is32Bit(QImage::Format f) {
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
           f == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

int FloodFill(QImage& image, QPoint start, QRgb border, QRgb fill, QRect* changed,
              FillTiles tiles) {
    if (changed) *changed = QRect();
    if (!Is32Bit(image.format()) || !image.valid(start)) return 0;
    if (image.format() == QImage::Format_RGB32) {
        // Qt keeps the alpha byte of these pixels at 0xff.
        border |= 0xff000000u;
        fill |= 0xff000000u;
    }
    const int w = image.width(), h = image.height();
    uchar* const bits = image.bits();
    const qsizetype bpl = image.bytesPerLine();
    auto row = [&](int y) { return reinterpret_cast<uint32_t*>(bits + y * bpl); };
    if (row(start.y())[start.x()] == border) return 0;

    const int wordsPerRow = (w + 63) / 64;
    std::vector<uint64_t>& maskWords = scratch.mask;
    if (maskWords.size() < size_t(wordsPerRow) * h) maskWords.resize(size_t(wordsPerRow) * h);
    auto mask = [&](int y) { return MaskRow(maskWords.data() + size_t(y) * wordsPerRow); };
    std::vector<Span>& stack = scratch.stack;
    stack.clear();

    int written = 0;
    int top = start.y(), bottom = start.y(), left = start.x(), right = start.x();
    // Marks a painted run done and keeps the tally.
    auto painted = [&](int y, int a, int b) {
        mask(y).Set(a, b);
        if (tiles.touched) tiles.touched->Mark(y, a, b);
        // Runs written in pieces may leave a tile uncounted; never one that
        // was not written whole.
        if (tiles.covered) tiles.covered->MarkCovered(y, a, b);
        written += b - a + 1;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, a);
        right = std::max(right, b);
    };
    auto push = [&](int y, int a, int b, int dir) {
        if (y < 0 || y >= h || a > b) return;
        stack.push_back({y, a, b, dir});
#ifdef __SSE2__
        // The row is usually scanned next; ask for it now rather than wait
        // for each cache line in turn.
        for (int k = a; k <= b; k += 16)
            _mm_prefetch(reinterpret_cast<const char*>(row(y) + k), _MM_HINT_T0);
#endif
    };
    // Paint the open pixels (neither border nor done) left of x, and from x
    // rightwards; return where the run starts / ends.
    auto paintLeft = [&](int y, int x) {
        const int limit = mask(y).LastSet(x - 1, 0) + 1;
        return PaintBackUntil(row(y), x - 1, limit, border, fill) + 1;
    };
    auto paintRight = [&](int y, int x) {
        const int limit = mask(y).First(x + 1, w - 1, true) - 1;
        return PaintUntil(row(y), x, limit, border, fill) - 1;
    };

    {
        const int x = start.x(), y = start.y();
        const int a = paintLeft(y, x), b = paintRight(y, x);
        painted(y, a, b);
        push(y - 1, a, b, -1);
        push(y + 1, a, b, 1);
    }
    while (!stack.empty()) {
        const Span s = stack.back();
        stack.pop_back();
        const uint32_t* const p = row(s.y);
        const MaskRow m = mask(s.y);
        int x = s.left;
        while (x <= s.right) {
            // Next open pixel of the span.
            x = m.First(x, s.right, false);
            if (x > s.right) break;
            if (p[x] == border) {
                x = FindNotEqual(p, x, s.right, border);
                continue;
            }
            // Only a run touching the span's left end can reach further left.
            const int a = x == s.left ? paintLeft(s.y, x) : x;
            const int b = paintRight(s.y, x);
            painted(s.y, a, b);
            push(s.y + s.dir, a, b, s.dir);
            // Back in the row we came from, the pixels next to the span's
            // ends were not open, so only the parts beyond them are new.
            push(s.y - s.dir, a, s.left - 2, -s.dir);
            push(s.y - s.dir, s.right + 2, b, -s.dir);
            x = b + 2;
        }
    }

    std::memset(maskWords.data() + size_t(top) * wordsPerRow, 0,
                size_t(bottom - top + 1) * wordsPerRow * sizeof(uint64_t));
    if (changed) *changed = QRect(QPoint(left, top), QPoint(right, bottom));
    return written;
}
