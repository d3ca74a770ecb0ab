// The readouts as the core keeps them: their texts, and the size their
// number is drawn in, decided through the shell's measure of texts.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "AngleReadouts.h"
#include "Clicks.h"
#include "FigureSteps.h"
#include "Form.h"
#include "Layout.h"
#include "Start.h"
#include "TextWidths.h"

namespace {

// Each character 0.7 points wide: "150.5" is too wide for the room at the
// laid-out 27.75 points, "100" is not. Counts what it was asked.
class FakeWidths final : public TextWidths {
public:
    int Width(const TextFont& font, std::string_view text) override {
        ++asked[std::string(text)];
        return int(double(text.size()) * font.points * 0.7);
    }
    std::map<std::string, int> asked;
};

constexpr int kRoom = kReadoutRightEdge - kReadoutLeftLimit;

struct TextCase {
    double a;
    int turnsA;
    double b;
    int turnsB;
    const char *central, *inscribed;
};

class ReadoutTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(ReadoutTextTest, DegreesFromTheFlooredAngles) {
    const TextCase c = GetParam();
    const ReadoutTexts t = AngleReadoutTexts(c.a, c.turnsA, c.b, c.turnsB);
    EXPECT_EQ(t.central, c.central);
    EXPECT_EQ(t.inscribed, c.inscribed);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadoutTextTest,
    testing::Values(TextCase{220, 0, 320, 0, "100", "50"}, TextCase{320, 0, 220, 0, "260", "130"},
                    TextCase{220.7, 0, 320.2, 0, "100", "50"}, TextCase{10, 0, 43, 0, "33", "16.5"},
                    TextCase{1, 0, 0, 0, "359", "179.5"}, TextCase{300, -1, 340, 0, "40", "20"},
                    TextCase{200, 0, 10, 1, "170", "85"}, TextCase{10.99, 0, 11, 0, "1", "0.5"}));

struct Fixture : testing::Test {
    FakeWidths widths;
    Form f;
    Fixture() {
        f.textWidths = &widths;
        Form1_Load(f);
    }
};

using ReadoutFitTest = Fixture;

// A hidden readout is not measured: measuring loads its large face.
TEST_F(ReadoutFitTest, HiddenReadoutsAreNotMeasured) {
    EXPECT_TRUE(widths.asked.empty());
    PlaceFigure(f, {340, 10, 311});
    EXPECT_EQ(f.Label5[1].Caption, "150.5");
    EXPECT_TRUE(widths.asked.empty());
}

// Shown, a number too wide for the room is drawn in the largest quarter
// point size that fits; one that fits keeps the laid-out size. Each text is
// measured down once; shown again, it is not measured again.
TEST_F(ReadoutFitTest, TooWideNumbersAreDrawnInTheLargestSizeThatFits) {
    SetValue(f, f.Check2[1], 1);
    SetValue(f, f.Check2[0], 1);
    EXPECT_EQ(f.Label5[0].Font.points, ReadoutFont().points);  // "100"
    PlaceFigure(f, {340, 10, 311});
    ASSERT_TRUE(f.Label5[1].Visible);
    const double points = f.Label5[1].Font.points;
    EXPECT_LT(points, ReadoutFont().points);
    EXPECT_EQ(points * 4, std::floor(points * 4));
    EXPECT_LE(widths.Width(TextFont{kGothic, points}, "150.5"), kRoom);
    EXPECT_GT(widths.Width(TextFont{kGothic, points + 0.25}, "150.5"), kRoom);
    EXPECT_EQ(f.Label5[1].Font.face, ReadoutFont().face);
    EXPECT_EQ(f.Label5[1].Font.bold, ReadoutFont().bold);
    const int measured = widths.asked["150.5"];
    PlaceFigure(f, {110, 220, 320});
    EXPECT_EQ(f.Label5[1].Font.points, ReadoutFont().points);  // "50" again
    PlaceFigure(f, {340, 10, 311});
    EXPECT_EQ(f.Label5[1].Font.points, points);
    EXPECT_EQ(widths.asked["150.5"], measured);
}

// A readout hidden while its text changed is fitted to that text when its
// box shows it.
TEST_F(ReadoutFitTest, AHiddenReadoutIsFittedWhenShown) {
    PlaceFigure(f, {340, 10, 311});
    EXPECT_EQ(f.Label5[1].Font.points, ReadoutFont().points);
    SetValue(f, f.Check2[1], 1);
    EXPECT_TRUE(f.Label5[1].Visible);
    EXPECT_LT(f.Label5[1].Font.points, ReadoutFont().points);
}

}  // namespace
