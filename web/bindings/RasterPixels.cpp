/*
 * Finds which pixels of the raster the canvas still has to be given, and converts them to its byte
 * order. ShownRaster keeps a copy of what was last handed out; the raster's written tiles say
 * where to look, and comparing with the copy leaves only real changes. CopyRgba then fetches the
 * pixels of the resulting boxes, so it has to run before the raster is drawn on again.
 */
#include "RasterPixels.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

const std::uint32_t* Row(const Raster& raster, int y) { return raster.Pixels().Row(y); }

// Rows that differ with fewer unchanged rows than this between them go into
// one box: each box is one call of the canvas.
constexpr int kRowsApart = 8;

}  // namespace

int DeviceWidth(const Raster& raster) { return raster.width(); }
int DeviceHeight(const Raster& raster) { return raster.height(); }

void CopyRgba(const Raster& raster, const DeviceBox& box, std::vector<std::uint8_t>& out) {
    const std::size_t start = out.size();
    out.resize(start + std::size_t(box.width) * std::size_t(box.height) * 4);
    std::uint8_t* to = out.data() + start;
    for (int y = box.y; y < box.y + box.height; ++y) {
        const std::uint32_t* row = Row(raster, y);
        for (int x = box.x; x < box.x + box.width; ++x) {
            const std::uint32_t argb = row[x];
            *to++ = std::uint8_t(argb >> 16);
            *to++ = std::uint8_t(argb >> 8);
            *to++ = std::uint8_t(argb);
            *to++ = std::uint8_t(argb >> 24);
        }
    }
}

std::vector<DeviceBox> ShownRaster::TakeChanges(Raster& raster) {
    const int width = raster.width(), height = raster.height();
    if (written_.width() != width || written_.height() != height)
        written_ = DirtyTiles(width, height);
    // Taken over before the size is looked at, so that tiles written before a full report don't
    // come back in the next one.
    raster.MoveDirtyInto(written_);
    whole_ = width != width_ || height != height_ || pixels_.empty();
    if (whole_) {
        written_.Reset();
        width_ = width;
        height_ = height;
        pixels_.resize(std::size_t(width) * std::size_t(height));
        for (int y = 0; y < height; ++y)
            std::memcpy(&pixels_[std::size_t(y) * std::size_t(width)], Row(raster, y),
                        std::size_t(width) * 4);
        if (width <= 0 || height <= 0) return {};
        return {{0, 0, width, height}};
    }
    std::vector<DeviceBox> boxes;
    int left = INT_MAX, right = INT_MIN, top = -1, last = -1;
    const auto close = [&] {
        if (top >= 0) boxes.push_back({left, top, right - left + 1, last - top + 1});
        left = INT_MAX;
        right = INT_MIN;
        top = -1;
    };
    for (int y = written_.Top(); y <= written_.Bottom(); ++y) {
        const std::uint64_t tiles = written_.Row(y);
        if (!tiles) continue;
        const std::uint32_t* now = Row(raster, y);
        std::uint32_t* shown = &pixels_[std::size_t(y) * std::size_t(width)];
        int from = INT_MAX, to = INT_MIN;
        // The copy is brought up to date during the comparison, so each change is reported once.
        written_.ForEachRunOf(y, tiles, [&](int, int a, int b) {
            for (int x = a; x <= b; ++x) {
                if (now[x] == shown[x]) continue;
                shown[x] = now[x];
                from = std::min(from, x);
                to = std::max(to, x);
            }
        });
        if (from > to) continue;
        // Changed rows 20 and 28 share a box, with seven unchanged rows between them; row 29
        // instead of 28 would start a new one.
        if (top >= 0 && y - last > kRowsApart) close();
        if (top < 0) top = y;
        last = y;
        left = std::min(left, from);
        right = std::max(right, to);
    }
    // The last box is still open when the rows run out.
    close();
    written_.Reset();
    return boxes;
}
