// The Form after start-up and after a reset, with no window at all, and the
// one layout table it is built from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "Clicks.h"
#include "Form.h"
#include "Layout.h"
#include "Start.h"

namespace {

struct Near {
    double value, expected;
};
testing::AssertionResult IsNear(const char* what, const char*, double value, double expected) {
    if (std::abs(value - expected) <= 0.01) return testing::AssertionSuccess();
    return testing::AssertionFailure() << what << " is " << value << ", not " << expected;
}
#define EXPECT_AT(value, expected) EXPECT_PRED_FORMAT2(IsNear, value, expected)

void ExpectInitialFigure(const Form& f) {
    EXPECT_EQ(f.centerX, 400);
    EXPECT_EQ(f.centerY, 325);
    EXPECT_EQ(f.radius, 260.0f);
    EXPECT_AT(f.px, 311.31);
    EXPECT_AT(f.py, 80.59);
    EXPECT_AT(f.ax, 200.50);
    EXPECT_AT(f.ay, 491.74);
    EXPECT_AT(f.bx, 598.70);
    EXPECT_AT(f.by, 492.69);
    EXPECT_AT(f.Line1[2].X2, 488.30);
    EXPECT_AT(f.Line1[2].Y2, 569.55);
    EXPECT_AT(f.Label2[0].Left, 285.67);
    EXPECT_AT(f.Label2[0].Top, 27.99);
    EXPECT_AT(f.Label2[1].Left, 165.48);
    EXPECT_AT(f.Label2[1].Top, 495.98);
    EXPECT_AT(f.Label2[2].Left, 609.62);
    EXPECT_AT(f.Label2[2].Top, 497.04);
    EXPECT_AT(f.Label2[4].Left, 486.49);
    EXPECT_AT(f.Label2[4].Top, 582.76);
    EXPECT_EQ(f.Label2[3].Left, 350.0f);
    EXPECT_EQ(f.Label2[3].Top, 305.0f);
    EXPECT_EQ(f.Shape2.Left, 140.0f);
    EXPECT_EQ(f.Shape2.Top, 65.0f);
    EXPECT_EQ(f.Shape2.Width, 520.0f);
    EXPECT_EQ(f.Shape2.Height, 520.0f);
    EXPECT_EQ(f.Label5[0].Caption, "100");
    EXPECT_EQ(f.Label5[1].Caption, "50");
    for (const OverlayLine& line : f.Line4) EXPECT_EQ(line.X1 + line.X2, 2000.0f);
    for (const OverlayLine& line : f.Line5) EXPECT_EQ(line.X1 + line.X2, 2200.0f);
    for (const OverlayLabel& label : f.Label3) EXPECT_EQ(label.Left, 1200.0f);
    EXPECT_EQ(f.traceCount + f.dragTarget + f.memoMode + f.lineMode + f.lineSlot + f.gridShown, 0);
    EXPECT_EQ(f.turnsA + f.turnsB, 0);
    EXPECT_FALSE(f.Shape1.Visible);
    for (const Control& o : f.Option1) EXPECT_FALSE(o.Enabled);
    for (const Control& o : f.Option2) EXPECT_FALSE(o.Enabled);
    for (const Control* b : {&f.Command3, &f.Command4, &f.Command5}) EXPECT_FALSE(b->Font.bold);
    for (const OverlayLine& line : f.Line2) EXPECT_FALSE(line.Visible);
    for (const OverlayLine& line : f.Line3) EXPECT_FALSE(line.Visible);
}

TEST(StartTest, TheFormAfterStartUp) {
    Form f;
    Form1_Load(f);
    ExpectInitialFigure(f);
    for (int i : {0, 1}) {
        EXPECT_FALSE(f.Label5[size_t(i)].Visible);
        EXPECT_FALSE(f.Label6[size_t(i)].Visible);
    }
    EXPECT_FALSE(f.Line1[2].Visible);
    EXPECT_FALSE(f.Label2[4].Visible);
    EXPECT_TRUE(f.Label7.Caption.empty());
    EXPECT_EQ(f.gamen.raster.DrawWidth(), 1);
    EXPECT_EQ(f.Line2.size(), 26u);
    EXPECT_EQ(f.Line3.size(), 33u);
    // Every overlay is stacked once, grid lowest, the eraser cursor on top.
    EXPECT_EQ(f.gamen.overlays.size(), 26u + 33u + 1 + 5 + 5 + 10 + 5 + 10 + 1 + 1);
    EXPECT_TRUE(std::is_sorted(
        f.gamen.overlays.begin(), f.gamen.overlays.end(),
        [](const OverlayEntry& a, const OverlayEntry& b) { return a.layer < b.layer; }));
    EXPECT_EQ(f.gamen.overlays.back().object, OverlayEntry{&f.Shape1}.object);
}

TEST(StartTest, AResetRestoresTheFigureAndKeepsThePen) {
    Form f;
    Form1_Load(f);
    f.angleP = 12.5;
    f.angleA = 300;
    f.angleB = 40;
    f.turnsA = -1;
    f.turnsB = 1;
    f.traceCount = 3;
    f.dragTarget = 2;
    Click(f, f.Command3);         // memo mode on
    Select(f, f.Option1[3]);      // the thin eraser
    SetValue(f, f.Check4, 1);     // the diameter shown
    SetValue(f, f.Check2[0], 1);  // the central readout shown
    Click(f, f.Command1);
    ExpectInitialFigure(f);
    EXPECT_EQ(f.Option1[3].Value, 1);
    EXPECT_EQ(f.penColor, 15);
    EXPECT_EQ(f.gamen.raster.DrawWidth(), 15);
    EXPECT_TRUE(f.Line1[2].Visible);
    EXPECT_TRUE(f.Label2[4].Visible);
    EXPECT_TRUE(f.Label5[0].Visible);
}

// Every control of the Form is laid out once, by its layout name, with its
// caption; the shell builds them in the table's order.
TEST(LayoutTest, EveryControlIsInTheTableOnce) {
    Form f;
    std::set<const Control*> seen;
    std::set<std::string> names;
    for (const ControlLayout& c : WindowLayout()) {
        EXPECT_TRUE(names.insert(c.name).second) << c.name;
        if (!c.of) {
            EXPECT_EQ(c.name, "gamen");
            EXPECT_EQ(c.box, kGamenBox);
            continue;
        }
        const Control& control = c.of(f);
        EXPECT_TRUE(seen.insert(&control).second) << c.name;
        EXPECT_EQ(control.Caption, c.caption) << c.name;
        EXPECT_GT(c.box.width(), 0);
    }
    // Label1, Command1-6, Command7 x2, Option1 x8, Option2 x4, Check1 x5,
    // Check2 x2, Check3-5, Label4-6 x2 each, Label8-10.
    EXPECT_EQ(seen.size(), 1u + 6 + 2 + 8 + 4 + 5 + 2 + 3 + 6 + 3);
    // The readouts keep their right edge where the table lays them out.
    EXPECT_EQ(kReadoutRightEdge, 856 + 38);
    EXPECT_EQ(kReadoutLeftLimit, kGamenBox.left() + kGamenBox.width() + 2);
}

}  // namespace
