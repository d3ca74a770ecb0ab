// libFuzzer target: the scanline fill against a plain breadth-first fill on
// small random images, in tightly sized buffers (AddressSanitizer catches any
// write past them) and in buffers with guard pixels around and between rows.
#include <QImage>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "DirtyTiles.h"
#include "FloodFill.h"
#include "RasterReference.h"
#include "TileProbes.h"

namespace {

constexpr QRgb kBorder = 0xff000000, kFillColour = 0xff3366cc, kOther = 0xffcc9900;
constexpr QRgb kWhite = 0xffffffff;
constexpr uint32_t kGuard = 0x5a5a5a5a;

struct Input {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t Next() { return at < size ? data[at++] : 0; }
};

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in{data, size};
    const int w = in.Next() % 64 + 1, h = in.Next() % 64 + 1;
    const uint8_t flags = in.Next();
    const bool guarded = flags & 1;
    const auto format = flags & 2 ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    // The fill colour may be new, common (white), the other colour or even the border's.
    const QRgb fills[4] = {kFillColour, kWhite, kOther, kBorder};
    const QRgb fill = fills[(flags >> 2) & 3];
    const int pad = guarded ? (flags >> 4) % 4 + 1 : 0;

    // Rows of w pixels, `pad` guard pixels after each, and a guard row above and below.
    const int stride = w + pad;
    const size_t guardRows = guarded ? 1 : 0;
    const size_t words = size_t(stride) * (h + 2 * guardRows);
    std::unique_ptr<uint32_t[]> buffer(new uint32_t[words]);
    std::fill(buffer.get(), buffer.get() + words, kGuard);
    uint32_t* pixels = buffer.get() + guardRows * stride;
    const QRgb palette[8] = {kBorder, kBorder, kBorder, kFillColour,
                             kOther,  kWhite,  kWhite,  kWhite};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) pixels[size_t(y) * stride + x] = palette[in.Next() % 8];
    }
    QImage image(reinterpret_cast<uchar*>(pixels), w, h, stride * 4, format);
    QImage expected = image.copy();

    for (int round = 0; round < 2; ++round) {
        // Starts a little outside the image too.
        const QPoint start(int(in.Next() % (w + 4)) - 2, int(in.Next() % (h + 4)) - 2);
        const reference::FillResult want = reference::Fill(expected, start, kBorder, fill);
        QRect changed;
        const QImage before = image.copy();
        DirtyTiles touched(w, h), covered(w, h);
        const int written = FloodFill(image, start, kBorder, fill, &changed, {&touched, &covered});
        Check(written == want.written);
        Check(changed == want.changed);
        Check(image.constBits() == reinterpret_cast<const uchar*>(pixels));  // painted in place
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                Check(image.pixel(x, y) == expected.pixel(x, y));
                // Every changed pixel lies in a touched tile, and a covered
                // tile holds nothing but the fill colour.
                if (image.pixel(x, y) != before.pixel(x, y)) Check(TileMarked(touched, x, y));
                if (TileMarked(covered, x, y))
                    Check((image.pixel(x, y) | 0xff000000u) == (fill | 0xff000000u));
            }
        }
    }
    for (size_t i = 0; i < words; ++i) {
        const size_t row = i / stride, col = i % stride;
        const bool inImage = row >= guardRows && row < guardRows + h && int(col) < w;
        if (!inImage) Check(buffer[i] == kGuard);
    }
    return 0;
}
