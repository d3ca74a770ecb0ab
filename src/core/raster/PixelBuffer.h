#pragma once

#include <cstddef>
#include <cstdint>

#include "PixelMemory.h"
#include "Plain.h"

// Rows of 32-bit pixels `stride` bytes apart, in memory someone else owns:
// what the flood fill works on, a PixelBuffer or, in its tests, rows with
// guard pixels between them.
struct PixelRows {
    std::uint8_t* bits = nullptr;
    std::ptrdiff_t stride = 0;
    int width = 0, height = 0;
};

// An image of 32-bit pixels 0xAARRGGBB with alpha 0xff, the layout of Qt's
// Format_RGB32, so that a shell can show it without converting: rows of
// Stride() bytes, top to bottom, contiguous, in a PixelBlock of its own.
// Move-only; null when empty or when its memory could not be had.
class PixelBuffer {
public:
    PixelBuffer() = default;

    int width() const { return width_; }
    int height() const { return height_; }
    Rect rect() const { return {0, 0, width_, height_}; }
    bool IsNull() const { return !block_; }
    // Bytes from one row to the next.
    std::ptrdiff_t Stride() const { return std::ptrdiff_t(width_) * 4; }
    std::size_t SizeInBytes() const { return block_.size(); }

    std::uint8_t* Bits() { return static_cast<std::uint8_t*>(block_.data()); }
    const std::uint8_t* Bits() const { return static_cast<const std::uint8_t*>(block_.data()); }
    std::uint32_t* Row(int y) { return reinterpret_cast<std::uint32_t*>(Bits() + y * Stride()); }
    const std::uint32_t* Row(int y) const {
        return reinterpret_cast<const std::uint32_t*>(Bits() + y * Stride());
    }
    PixelRows Rows() { return {Bits(), Stride(), width_, height_}; }
    Rgb Pixel(int x, int y) const { return Row(y)[x]; }
    Rgb Pixel(Point p) const { return Pixel(p.x(), p.y()); }
    bool Valid(Point p) const { return !IsNull() && rect().contains(p); }

    // Every pixel becomes `color`.
    void Fill(Rgb color);

    // The same size and the same pixels; two null buffers are equal.
    bool operator==(const PixelBuffer& other) const;

private:
    friend PixelBuffer UndefinedPixels(int width, int height);
    PixelBlock block_;
    int width_ = 0, height_ = 0;
};

// A buffer of `width` x `height` pixels whose values are undefined; null
// when the size is empty, too large to address, or memory runs out.
PixelBuffer UndefinedPixels(int width, int height);
// The same, every pixel white.
PixelBuffer WhitePixels(int width, int height);
// A copy in memory of its own; null when memory runs out.
PixelBuffer CopyOfPixels(const PixelBuffer& pixels);
