#include "RasterPixels.h"

#include <algorithm>
#include <climits>

int DeviceWidth(const Raster& raster) { return raster.width(); }
int DeviceHeight(const Raster& raster) { return raster.height(); }

DeviceBox TakeWritten(Raster& raster, DirtyTiles& scratch) {
    if (scratch.width() != raster.width() || scratch.height() != raster.height())
        scratch = DirtyTiles(raster.width(), raster.height());
    raster.MoveDirtyInto(scratch);
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    scratch.ForEachRun([&](int y, int from, int to) {
        left = std::min(left, from);
        right = std::max(right, to);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    });
    scratch.Reset();
    if (left > right) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

void CopyRgba(const Raster& raster, const DeviceBox& box, std::vector<std::uint8_t>& out) {
    out.resize(std::size_t(box.width) * std::size_t(box.height) * 4);
    const auto* bits = raster.image().constBits();
    const auto stride = std::size_t(raster.image().bytesPerLine());
    std::uint8_t* to = out.data();
    for (int y = box.y; y < box.y + box.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(bits + std::size_t(y) * stride);
        for (int x = box.x; x < box.x + box.width; ++x) {
            const std::uint32_t argb = row[x];
            *to++ = std::uint8_t(argb >> 16);
            *to++ = std::uint8_t(argb >> 8);
            *to++ = std::uint8_t(argb);
            *to++ = std::uint8_t(argb >> 24);
        }
    }
}
