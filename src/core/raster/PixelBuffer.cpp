#include "PixelBuffer.h"

#include <algorithm>
#include <cstring>
#include <limits>

PixelBuffer UndefinedPixels(int width, int height) {
    PixelBuffer pixels;
    if (width <= 0 || height <= 0) return pixels;
    // On a 32-bit system (a browser's) a large ratio's raster could exceed
    // the address space: reckoned in 64 bits, and refused beyond it.
    const std::uint64_t bytes = std::uint64_t(width) * 4 * std::uint64_t(height);
    if (bytes > std::uint64_t(std::numeric_limits<std::ptrdiff_t>::max())) return pixels;
    pixels.block_ = AllocatePixelMemory(std::size_t(bytes));
    if (!pixels.block_) return pixels;
    pixels.width_ = width;
    pixels.height_ = height;
    return pixels;
}

PixelBuffer WhitePixels(int width, int height) {
    PixelBuffer pixels = UndefinedPixels(width, height);
    // White is all bytes 0xff, and the rows are contiguous.
    if (!pixels.IsNull()) std::memset(pixels.Bits(), 0xff, pixels.SizeInBytes());
    return pixels;
}

PixelBuffer CopyOfPixels(const PixelBuffer& from) {
    PixelBuffer copy = UndefinedPixels(from.width(), from.height());
    if (!copy.IsNull()) std::memcpy(copy.Bits(), from.Bits(), from.SizeInBytes());
    return copy;
}

void PixelBuffer::Fill(Rgb color) {
    if (IsNull()) return;
    for (int y = 0; y < height_; ++y) std::fill(Row(y), Row(y) + width_, color);
}

bool PixelBuffer::operator==(const PixelBuffer& other) const {
    if (width_ != other.width_ || height_ != other.height_ || IsNull() != other.IsNull())
        return false;
    return IsNull() || std::memcmp(Bits(), other.Bits(), SizeInBytes()) == 0;
}
