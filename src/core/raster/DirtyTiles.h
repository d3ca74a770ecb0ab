#pragma once

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <vector>

#include "Plain.h"

// Where an image was painted, to a tile of a few pixels of one row: each row
// keeps one 64-bit word, a bit per tile, so marking a pixel is one OR. Unlike
// a bounding box, a ring or two far-apart strokes mark only the tiles they
// cross, and clearing or comparing what was painted touches little else.
class DirtyTiles {
public:
    DirtyTiles() = default;
    DirtyTiles(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Tiles are 2^TileShift() pixels wide: 16, or more for images wider than
    // 1024 pixels.
    int TileShift() const { return shift_; }

    // The pixel (x, y), or the pixels left..right of row y; all inside.
    void Mark(int y, int x) {
        rows_[size_t(y)] |= uint64_t{1} << (x >> shift_);
        Touch(y, y);
    }
    void Mark(int y, int left, int right) {
        rows_[size_t(y)] |= Bits(left >> shift_, right >> shift_);
        Touch(y, y);
    }
    // Marks / unmarks the tiles that lie wholly inside left..right of row y.
    void MarkCovered(int y, int left, int right) {
        if (const uint64_t bits = CoveredBits(left, right)) {
            rows_[size_t(y)] |= bits;
            Touch(y, y);
        }
    }
    void Unmark(int y, int left, int right) { rows_[size_t(y)] &= ~CoveredBits(left, right); }
    // The pixels of `r` inside the image.
    void Mark(const Rect& r);
    void MarkAll() { Mark(Rect(0, 0, width_, height_)); }
    // Adds / takes away what `other`, of the same size, marks.
    void Merge(const DirtyTiles& other);
    void Remove(const DirtyTiles& other);
    void Reset();

    bool IsEmpty() const { return top_ > bottom_; }
    // The pixels of the marked tiles, as runs of whole tiles cut at the
    // image's right edge: f(y, left, right) for each run, top to bottom and
    // left to right within a row.
    template <class F>
    void ForEachRun(F f) const {
        for (int y = top_; y <= bottom_; ++y) ForEachRunOf(y, rows_[size_t(y)], f);
    }
    // The same for the tiles of row y that a word of tile bits marks.
    template <class F>
    void ForEachRunOf(int y, uint64_t word, F f) const {
        while (word != 0) {
            const int a = std::countr_zero(word);
            const int n = std::countr_one(word >> a);
            const int right = std::min(((a + n) << shift_) - 1, width_ - 1);
            f(y, a << shift_, right);
            word &= ~Bits(a, a + n - 1);
        }
    }
    // The tile bits of row y, and the rows outside which none are set.
    uint64_t Row(int y) const { return rows_[size_t(y)]; }
    int Top() const { return top_; }
    int Bottom() const { return bottom_; }
    // The rectangle around the marked tiles.
    Rect Bounds() const;

private:
    // Tiles a..b.
    static uint64_t Bits(int a, int b) { return (~uint64_t{0} >> (63 - b + a)) << a; }
    uint64_t CoveredBits(int left, int right) const {
        const int a = (left + (1 << shift_) - 1) >> shift_;
        // The last tile, narrower where the image ends inside it, is covered
        // when the run reaches the image's right edge.
        const int b = right >= width_ - 1 ? (width_ - 1) >> shift_ : ((right + 1) >> shift_) - 1;
        return a <= b ? Bits(a, b) : 0;
    }
    // Written only when they widen: a walk marks thousands of pixels one by
    // one, nearly all inside the rows already marked.
    void Touch(int top, int bottom) {
        if (top < top_) top_ = top;
        if (bottom > bottom_) bottom_ = bottom;
    }

    int width_ = 0, height_ = 0, shift_ = 4;
    int top_ = INT_MAX, bottom_ = INT_MIN;  // no word outside these rows is set
    std::vector<uint64_t> rows_;
};
