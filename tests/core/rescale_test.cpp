// A change of pixel ratio in the core: the raster re-made at the new ratio,
// its pen kept, the marks painted again, and what else was drawn resampled
// by the shell's resampler, or by nearest pixels without one.
#include <gtest/gtest.h>

#include "FigureSteps.h"
#include "Form.h"
#include "Resampler.h"
#include "Rescale.h"
#include "Start.h"

namespace {

constexpr Rgb kRedPixel = 0xffff0000, kWhitePixel = 0xffffffff;

// A resampler that counts its calls and paints every pixel red.
class CountingResampler final : public Resampler {
public:
    void Resample(const PixelBuffer& from, PixelBuffer& to) override {
        ++calls;
        sizes = {from.width(), to.width()};
        to.Fill(kRedPixel);
    }
    int calls = 0;
    std::pair<int, int> sizes;
};

}  // namespace

TEST(Rescale, KeptDrawingGoesThroughTheShellsResampler) {
    Form f;
    Form1_Load(f);
    CountingResampler resampler;
    f.resampler = &resampler;
    f.gamen.raster.SetDrawWidth(7);
    f.gamen.raster.Segment(100, 100, 300, 100, kRedPixel);  // a memo stroke
    ASSERT_TRUE(Rescale(f, 2));
    EXPECT_EQ(resampler.calls, 1);
    EXPECT_EQ(resampler.sizes, std::pair(f.gamen.width, f.gamen.width * 2));
    EXPECT_EQ(f.gamen.raster.Scale(), 2);
    EXPECT_EQ(f.gamen.raster.width(), f.gamen.width * 2);
    EXPECT_EQ(f.gamen.raster.DrawWidth(), 7);
    // The marks painted again over what the resampler made: their white
    // borders show.
    EXPECT_GT(f.gamen.raster.Pixels().Pixel(0, 0), 0u);
    EXPECT_FALSE(Rescale(f, 2));  // the ratio it has
    EXPECT_EQ(resampler.calls, 1);
}

TEST(Rescale, MarksAloneStartWhiteWithoutResampling) {
    Form f;
    Form1_Load(f);
    CountingResampler resampler;
    f.resampler = &resampler;
    ASSERT_TRUE(Rescale(f, 1.5));
    EXPECT_EQ(resampler.calls, 0);
    EXPECT_TRUE(HoldsOnlyMarks(f, f.gamen.raster));
    EXPECT_EQ(f.gamen.raster.Pixels().Pixel(0, 0), kWhitePixel);
}

// Without a shell's resampler, each new pixel takes the old pixel its
// centre falls in.
TEST(Rescale, NearestPixelsWithoutAResampler) {
    PixelBuffer from = WhitePixels(3, 2);
    from.Row(0)[0] = kRedPixel;
    from.Row(1)[2] = 0xff0000ff;
    PixelBuffer to = WhitePixels(6, 4);
    NearestResampler().Resample(from, to);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(to.Pixel(x, y), from.Pixel(x / 2, y / 2)) << x << "," << y;
    Form f;
    Form1_Load(f);
    f.gamen.raster.SetDrawWidth(9);
    f.gamen.raster.Segment(100, 600, 300, 600, kRedPixel);
    ASSERT_TRUE(Rescale(f, 2));
    EXPECT_EQ(f.gamen.raster.Pixels().Pixel(400, 1200), kRedPixel);
}
