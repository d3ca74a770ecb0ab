/*
 * Bulk work on the row words: merging, removing, clearing and measuring visit only rows top_ to
 * bottom_, so whatever sets a bit must also widen that range.
 */
#include "DirtyTiles.h"

// A width of 1025 would need 65 tiles of 16 pixels, so shift_ becomes 5, giving 33.
DirtyTiles::DirtyTiles(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), rows_(size_t(height_), 0) {
    // At most 64 tiles a row, each a whole number of 64-byte cache lines of a
    // 32-bit image where the width allows.
    while (((width_ + (1 << shift_) - 1) >> shift_) > 64) ++shift_;
}

void DirtyTiles::Mark(const Rect& r) {
    const Rect in = r & Rect(0, 0, width_, height_);
    if (in.isEmpty()) return;
    for (int y = in.top(); y <= in.bottom(); ++y) Mark(y, in.left(), in.right());
}

void DirtyTiles::Merge(const DirtyTiles& other) {
    if (other.IsEmpty()) return;
    for (int y = other.top_; y <= other.bottom_; ++y) rows_[size_t(y)] |= other.rows_[size_t(y)];
    Touch(other.top_, other.bottom_);
}

// The row range is not narrowed, so IsEmpty() can stay false with no tile left.
void DirtyTiles::Remove(const DirtyTiles& other) {
    for (int y = std::max(top_, other.top_); y <= std::min(bottom_, other.bottom_); ++y)
        rows_[size_t(y)] &= ~other.rows_[size_t(y)];
}

void DirtyTiles::Reset() {
    for (int y = top_; y <= bottom_; ++y) rows_[size_t(y)] = 0;
    top_ = INT_MAX;
    bottom_ = INT_MIN;
}

// Columns are rounded out to whole tiles: pixel 20 alone gives 16 to 31 in a 100-pixel row.
Rect DirtyTiles::Bounds() const {
    Rect bounds;
    ForEachRun([&](int y, int left, int right) { bounds |= Rect(left, y, right - left + 1, 1); });
    return bounds;
}
