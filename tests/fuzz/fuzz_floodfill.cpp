// libFuzzer target: the scanline fill against a plain breadth-first fill on
// random images, in tightly sized buffers (AddressSanitizer catches any
// write past them) and in buffers with guard pixels around and between rows.
// Most images are small, where every pixel is the input's own; one in four
// takes its width and height from two bytes each, up to 2200 x 1200 (more
// than the drawing area, so that the dirty tiles widen and their rows fill
// a whole word), and takes runs of pixels from the input over and over.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "DirtyTiles.h"
#include "FloodFill.h"
#include "PixelBuffer.h"
#include "RasterReference.h"
#include "TileProbes.h"

namespace {

constexpr Rgb kBorder = 0xff000000, kFillColour = 0xff3366cc, kOther = 0xffcc9900;
constexpr Rgb kWhite = 0xffffffff;
constexpr uint32_t kGuard = 0x5a5a5a5a;

constexpr int kSmall = 64, kWidest = 2200, kTallest = 1200, kMostPixels = 65536;

struct Input {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t Next() { return at < size ? data[at++] : 0; }
    int Next16() { return Next() | Next() << 8; }
};

// The pixels' colours: one byte a pixel for a small image; for a large one
// a byte gives a colour and a run of up to 32 pixels, and the bytes are used
// again from the first once they run out.
class Pixels {
public:
    Pixels(const Input& in, bool runs) : in_(in), runs_(runs) {}
    int Next() {
        if (left_ == 0) {
            const size_t rest = in_.size - in_.at;
            const uint8_t b = rest ? in_.data[in_.at + used_++ % rest] : 0;
            colour_ = b % 8;
            left_ = runs_ ? (b >> 3) + 1 : 1;
        }
        --left_;
        return colour_;
    }

private:
    const Input& in_;
    bool runs_;
    size_t used_ = 0;
    int colour_ = 0, left_ = 0;
};

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in{data, size};
    const uint8_t flags = in.Next();
    // One image in four may be large, which costs the reference fill and
    // the checks far more than a small one.
    // Of those, most keep to a fraction of the largest area, so that the
    // fuzzer still runs many of them a second.
    const bool large = (flags >> 6) == 3;
    const int w = large ? in.Next16() % kWidest + 1 : in.Next() % kSmall + 1;
    int h = large ? in.Next16() % kTallest + 1 : in.Next() % kSmall + 1;
    if (large && in.Next() % 16 != 0) h = std::min(h, std::max(1, kMostPixels / w));
    // Where the two fills start, a little outside the image too.
    Point starts[2];
    for (Point& start : starts)
        start = Point(int(in.Next16() % (w + 4)) - 2, int(in.Next16() % (h + 4)) - 2);
    const bool guarded = flags & 1;  // bit 1 is spare
    // The fill colour may be new, common (white), the other colour or even the border's.
    const Rgb fills[4] = {kFillColour, kWhite, kOther, kBorder};
    const Rgb fill = fills[(flags >> 2) & 3];
    const int pad = guarded ? (flags >> 4) % 4 + 1 : 0;

    // Rows of w pixels, `pad` guard pixels after each, and a guard row above and below.
    const int stride = w + pad;
    const size_t guardRows = guarded ? 1 : 0;
    const size_t words = size_t(stride) * (h + 2 * guardRows);
    std::unique_ptr<uint32_t[]> buffer(new uint32_t[words]);
    std::fill(buffer.get(), buffer.get() + words, kGuard);
    uint32_t* pixels = buffer.get() + guardRows * stride;
    const Rgb palette[8] = {kBorder, kBorder, kBorder, kFillColour, kOther, kWhite, kWhite, kWhite};
    Pixels colours(in, large);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) pixels[size_t(y) * stride + x] = palette[colours.Next()];
    }
    const PixelRows image{reinterpret_cast<uint8_t*>(pixels), std::ptrdiff_t(stride) * 4, w, h};
    PixelBuffer expected = UndefinedPixels(w, h);
    for (int y = 0; y < h; ++y)
        std::copy(pixels + size_t(y) * stride, pixels + size_t(y) * stride + w, expected.Row(y));
    std::vector<uint32_t> before(size_t(stride) * h);

    for (const Point& start : starts) {
        const reference::FillResult want = reference::Fill(expected, start, kBorder, fill);
        Rect changed;
        std::copy(pixels, pixels + before.size(), before.begin());
        DirtyTiles touched(w, h), covered(w, h);
        const int written = FloodFill(image, start, kBorder, fill, &changed, {&touched, &covered});
        Check(written == want.written);
        Check(changed == want.changed);
        for (int y = 0; y < h; ++y) {
            const uint32_t* got = pixels + size_t(y) * stride;
            const uint32_t* want = expected.Row(y);
            const uint32_t* was = before.data() + size_t(y) * stride;
            for (int x = 0; x < w; ++x) {
                Check(got[x] == want[x]);
                // Every changed pixel lies in a touched tile, and a covered
                // tile holds nothing but the fill colour.
                if (got[x] != was[x]) Check(TileMarked(touched, x, y));
                if (TileMarked(covered, x, y)) Check(got[x] == fill);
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
