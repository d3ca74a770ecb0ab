// The raster's memory: white and written in place, on huge pages where the
// system offers them, copied when shared, and what happens where memory
// runs out: null buffers, a shared raster left unwritten or written in place
// once its holder lets go, and a fill that stops without scratch memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <string>

#include "PixelBuffer.h"
#include "PixelMemory.h"
#include "Raster.h"

// Allocations of at least this many bytes fail while it is set, as they
// would with memory run out.
static size_t refuseNewFrom = SIZE_MAX;

void* operator new(size_t bytes) {
    if (bytes >= refuseNewFrom) throw std::bad_alloc();
    if (void* p = std::malloc(bytes ? bytes : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

constexpr Rgb kWhite = 0xffffffff, kRed = 0xffd02020, kBlack = 0xff000000;

// Memory for pixels refused for as long as it lives.
struct NoPixelMemory {
    NoPixelMemory() { RefusePixelMemory(1 << 20); }
    ~NoPixelMemory() { RefusePixelMemory(0); }
};

std::string ReadFile(const char* path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Whether the system hands out huge pages to memory that asks for them, and
// the build asks (under AddressSanitizer it does not).
bool HugePagesOffered() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#endif
    const std::string modes = ReadFile("/sys/kernel/mm/transparent_hugepage/enabled");
    return modes.find("[always]") != std::string::npos ||
           modes.find("[madvise]") != std::string::npos;
}

// What the kernel says of the mapping that holds `address`: whether its
// pages may be huge; nothing when it does not say.
std::optional<bool> HugePageEligible(const void* address) {
    std::ifstream smaps("/proc/self/smaps");
    if (!smaps) return std::nullopt;
    const auto at = reinterpret_cast<uintptr_t>(address);
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        // A mapping's first line starts with its range, "from-to"; the lines
        // of its fields with a name and a colon.
        const std::string first = line.substr(0, line.find(' '));
        if (!first.empty() && first.back() == ':') {
            if (inside && first == "THPeligible:")
                return line.find('1', first.size()) != std::string::npos;
            continue;
        }
        const size_t dash = first.find('-');
        if (dash == std::string::npos) {
            inside = false;
            continue;
        }
        char* end = nullptr;
        const uintptr_t from = std::strtoull(first.c_str(), &end, 16);
        const uintptr_t to = std::strtoull(first.c_str() + dash + 1, &end, 16);
        inside = from <= at && at < to;
    }
    return std::nullopt;
}

int CountOf(const PixelBuffer& image, Rgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.Pixel(x, y) == colour;
    return n;
}

}  // namespace

TEST(PixelMemory, NewBufferIsWhiteAndWritableInPlace) {
    const std::pair<int, int> sizes[] = {{1, 1},      {37, 11},     {804, 628},
                                         {1206, 942}, {1608, 1256}, {300000, 1}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        PixelBuffer image = WhitePixels(width, height);
        ASSERT_FALSE(image.IsNull());
        EXPECT_EQ(image.width(), width);
        EXPECT_EQ(image.height(), height);
        EXPECT_EQ(image.Stride(), std::ptrdiff_t(width) * 4);
        EXPECT_EQ(image.SizeInBytes(), size_t(width) * 4 * size_t(height));
        EXPECT_EQ(CountOf(image, kWhite), width * height);
        image.Row(height - 1)[width - 1] = kRed;
        EXPECT_EQ(image.Pixel(width - 1, height - 1), kRed);
    }
}

TEST(PixelMemory, EmptySizesGiveNullBuffers) {
    EXPECT_TRUE(WhitePixels(0, 10).IsNull());
    EXPECT_TRUE(WhitePixels(10, 0).IsNull());
    EXPECT_TRUE(WhitePixels(-5, -5).IsNull());
    EXPECT_TRUE(CopyOfPixels(PixelBuffer()).IsNull());
    // More than any address space holds.
    EXPECT_TRUE(UndefinedPixels(1 << 30, 1 << 30).IsNull());
}

TEST(PixelMemory, CopyKeepsEveryPixel) {
    for (const auto& [width, height] : {std::pair(41, 23), std::pair(1608, 1256)}) {
        SCOPED_TRACE(width);
        PixelBuffer picture = UndefinedPixels(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.Row(y)[x] = RgbOf(x * 7 & 255, y * 13 & 255, (x ^ y) & 255);
        const PixelBuffer copy = CopyOfPixels(picture);
        EXPECT_TRUE(copy == picture);
        EXPECT_NE(copy.Bits(), picture.Bits());
    }
}

TEST(PixelMemory, LargeBuffersMayUseHugePages) {
    if (!HugePagesOffered()) GTEST_SKIP() << "this system gives no huge pages";
    const PixelBuffer large = WhitePixels(1608, 1256);
    const std::optional<bool> eligible = HugePageEligible(large.Bits());
    if (!eligible.has_value()) GTEST_SKIP() << "the kernel does not tell which memory may be huge";
    EXPECT_TRUE(*eligible);
    // The copy that re-making a raster at a new ratio starts from too.
    const PixelBuffer copy = CopyOfPixels(large);
    EXPECT_TRUE(HugePageEligible(copy.Bits()).value_or(false));
}

// The screen shows the raster through its own pixels until the raster is
// next written; the raster then goes on in a copy of the same kind of
// memory, and the shared pixels stay as they were.
TEST(PixelMemory, RasterWrittenWhileSharedMovesToItsOwnMemory) {
    Raster raster(804, 628, 2);
    const std::shared_ptr<PixelBuffer> shown = raster.SharePixels();
    EXPECT_EQ(shown.get(), &raster.Pixels());
    raster.SetDrawWidth(3);
    raster.Segment(10, 10, 700, 500, kRed);
    EXPECT_NE(shown->Bits(), raster.Pixels().Bits());
    EXPECT_EQ(CountOf(*shown, kWhite), shown->width() * shown->height());
    EXPECT_GT(CountOf(raster.Pixels(), kRed), 5000);
    const std::optional<bool> eligible = HugePageEligible(raster.Pixels().Bits());
    if (HugePagesOffered() && eligible.has_value()) {
        EXPECT_TRUE(*eligible);
    }
    // Written again, with nothing shared, it stays where it is.
    const uint8_t* own = raster.Pixels().Bits();
    raster.Circle(400, 300, 50, kRed);
    EXPECT_EQ(raster.Pixels().Bits(), own);
}

TEST(PixelMemory, RefusedMemoryGivesNullBuffers) {
    const PixelBuffer picture = WhitePixels(100, 100);
    RefusePixelMemory(2);
    EXPECT_TRUE(WhitePixels(1608, 1256).IsNull());  // neither mapped nor on the heap
    EXPECT_TRUE(CopyOfPixels(picture).IsNull());
    // Used up.
    EXPECT_EQ(WhitePixels(10, 10).width(), 10);
    // A raster without memory paints nothing and says so.
    RefusePixelMemory(1);
    Raster r(100, 100);
    EXPECT_TRUE(r.IsNull());
    r.Segment(0, 0, 99, 99, kRed);
    r.Clear();
    EXPECT_EQ(r.FloodFill(5, 5, kBlack), 0);
}

// The screen shares the raster's pixels until the raster is next written;
// with no memory left for a copy of its own, the raster is written in place
// once the screen lets go of them, and is not written at all while they stay
// shared.
TEST(PixelMemory, SharedRasterWithoutMemoryForACopy) {
    using Write = std::function<void(Raster&)>;
    const std::pair<const char*, Write> writes[] = {
        {"clear", [](Raster& r) { r.Clear(); }},
        {"fill-red", [](Raster& r) { r.Fill(kRed); }},
        {"clear-ink", [](Raster& r) { r.ClearInk(); }},
        {"thin-segment", [](Raster& r) { r.Segment(5, 5, 700, 500, kRed); }},
        {"wide-segment",
         [](Raster& r) {
             r.SetDrawWidth(9);
             r.Segment(5, 500, 700, 5, kRed);
         }},
        {"circle", [](Raster& r) { r.Circle(400, 300, 50, kRed); }},
        {"flood-fill",
         [](Raster& r) {
             r.SetFillSolid(true);
             r.SetFillColor(kRed);
             r.FloodFill(300, 300, kBlack);
         }},
        {"line-between",
         [](Raster& r) {
             r.LineBetween({3, 4}, {1500, 900}, kRed);
         }},
        {"circle-around",
         [](Raster& r) {
             r.CircleAround({800, 600}, 90, kRed);
         }},
    };
    for (const auto& [name, write] : writes) {
        for (bool letGo : {false, true}) {
            SCOPED_TRACE(std::string(name) + (letGo ? " let go" : ""));
            const auto start = [](Raster& r) { r.Circle(300, 300, 100, kBlack); };
            Raster expected(804, 628, 4);
            start(expected);
            write(expected);

            Raster r(804, 628, 4);
            start(r);
            std::shared_ptr<PixelBuffer> shown = r.SharePixels();
            const PixelBuffer before = CopyOfPixels(*shown);
            const uint8_t* const pixels = shown->Bits();
            int letGoes = 0;
            if (letGo)
                r.NoMemoryToUnshare = [&] {
                    ++letGoes;
                    shown.reset();
                };
            {
                NoPixelMemory none;
                write(r);
            }
            EXPECT_EQ(r.Pixels().Bits(), pixels);
            if (letGo) {
                EXPECT_EQ(letGoes, 1);
                EXPECT_TRUE(r.Pixels() == expected.Pixels());
            } else {
                EXPECT_TRUE(r.Pixels() == before);
                EXPECT_TRUE(*shown == before);
            }
        }
    }
}

// The flood fill's scratch memory, kept from fill to fill, grows for a
// raster larger than any filled before; where it cannot, the fill paints
// nothing, and fills again once memory is back.
TEST(PixelMemory, FillWithoutScratchMemoryStops) {
    Raster r(2000, 2000, 2);
    r.Circle(1000, 1000, 500, kBlack);
    r.SetFillSolid(true);
    r.SetFillColor(kRed);
    const PixelBuffer before = CopyOfPixels(r.Pixels());
    refuseNewFrom = size_t(1) << 20;
    const int refused = r.FloodFill(1000, 1000, kBlack);
    refuseNewFrom = SIZE_MAX;
    EXPECT_EQ(refused, 0);
    EXPECT_TRUE(r.Pixels() == before);
    EXPECT_GT(r.FloodFill(1000, 1000, kBlack), 3000000);
    EXPECT_EQ(r.Pixels().Pixel(2000, 2000), kRed);
}
