// The page's side of the core, natively: what a session reports after each
// step, the raster's pixels as the canvas takes them, the keys by the DOM's
// names, the accessible names and focus order, and the JSON it writes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "ControlNames.h"
#include "Dragging.h"
#include "Geometry.h"
#include "Json.h"
#include "Keys.h"
#include "Layout.h"
#include "RasterPixels.h"
#include "TextWidths.h"
#include "WebSession.h"

namespace {

// Widths from the byte count alone, so no font is needed and the results are the same everywhere:
// "90" at 10 points is int(2 * 10 * 0.6) = 12. A Japanese character counts as its three UTF-8
// bytes.
class FixedWidths : public TextWidths {
public:
    int Width(const TextFont& font, std::string_view utf8) override {
        return int(double(utf8.size()) * font.points * 0.6);
    }
};

// A control's place in the layout table, the index that the session's calls take and its reports
// carry. A name not in the table gives -1, which the session refuses like any index outside it.
int IndexOf(const std::string& name) {
    const auto& table = WindowLayout();
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].name == name) return int(i);
    return -1;
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

// The second report has to match as a whole string, so anything sent without a change fails the
// test.
TEST(WebSession, FirstReportTellsEverythingThenOnlyWhatChanged) {
    FixedWidths widths;
    WebSession s(1, widths);
    const std::string first = s.TakeChanges();
    // Every control of the layout but gamen.
    for (const ControlLayout& c : WindowLayout()) {
        if (!c.of) continue;
        // The bracket before the index and the comma after it keep control 1 from matching an
        // entry for 11 or 12.
        EXPECT_TRUE(Has(first, "[" + std::to_string(IndexOf(c.name)) + ",{")) << c.name;
    }
    const size_t overlays = s.form().gamen.overlays.size();
    EXPECT_TRUE(Has(first, "\"count\":" + std::to_string(overlays)));
    EXPECT_TRUE(Has(first, "\"boxes\":[[0,0,804,628]],\"full\":true"));
    // At ratio 1 the raster is 804 by 628 pixels of 4 bytes each, 2,019,648 bytes in all.
    EXPECT_EQ(s.PixelBytes(), size_t(804 * 628 * 4));

    EXPECT_EQ(s.TakeChanges(),
              "{\"controls\":[],\"overlays\":{\"count\":" + std::to_string(overlays) +
                  ",\"changed\":[]},\"mark\":-1,\"raster\":null}");
    // The byte buffer is emptied by each report, also by one that has no boxes.
    EXPECT_EQ(s.PixelBytes(), 0u);
}

TEST(WebSession, AKeyStepReportsTheReadoutTheMarkAndTheWrittenPixels) {
    FixedWidths widths;
    WebSession s(1, widths);
    ASSERT_TRUE(s.SetValue(IndexOf("Check2(0)"), 1));
    // Taken and dropped, so that the next report holds the two key presses alone.
    s.TakeChanges();
    ASSERT_TRUE(s.Key("a", "KeyA", 0));
    ASSERT_TRUE(s.Key("ArrowRight", "ArrowRight", 1));
    const std::string step = s.TakeChanges();
    EXPECT_TRUE(Has(step, "[" + std::to_string(IndexOf("Label5(0)")) + ",{\"caption\":\"90\""))
        << step;
    // A control that looks as it did in the last report must stay out of this one.
    EXPECT_FALSE(Has(step, "[" + std::to_string(IndexOf("Command1")) + ",{")) << step;
    EXPECT_FALSE(Has(step, "\"mark\":-1"));
    EXPECT_TRUE(Has(step, "\"full\":false"));
    EXPECT_GT(s.PixelBytes(), 0u);
    EXPECT_TRUE(Has(s.Description(), "中心角 AOB 90°"));
    // Escape takes the mark away, and the next report says so.
    ASSERT_TRUE(s.Key("Escape", "Escape", 0));
    EXPECT_TRUE(Has(s.TakeChanges(), "\"mark\":-1"));
}

TEST(WebSession, OnlyPixelsThatChangedAreSentAsRgbaBytes) {
    FixedWidths widths;
    WebSession s(1, widths);
    s.TakeChanges();
    // Drawn straight into the raster, past the figure's own code: the session learns of it only
    // through the raster's record of written tiles.
    Raster& raster = s.form().gamen.raster;
    raster.SetDrawWidth(1);
    raster.Segment(10, 20, 13, 20, 0xff123456u);
    // Far below, written with what was there: nothing to send.
    raster.Segment(10, 400, 13, 400, 0xffffffffu);
    // Both ends of a segment are drawn, so x from 10 to 13 is a box 4 wide and 1 high, 16 bytes.
    EXPECT_TRUE(Has(s.TakeChanges(), "\"boxes\":[[10,20,4,1]],\"full\":false"));
    ASSERT_EQ(s.PixelBytes(), 16u);
    const std::uint8_t* rgba = s.Pixels();
    for (int i = 0; i < 4; ++i) {
        // The word 0xff123456 has alpha on top; the canvas wants red first and alpha last, so the
        // bytes are 12, 34, 56, ff.
        EXPECT_EQ(rgba[4 * i], 0x12);
        EXPECT_EQ(rgba[4 * i + 1], 0x34);
        EXPECT_EQ(rgba[4 * i + 2], 0x56);
        EXPECT_EQ(rgba[4 * i + 3], 0xff);
    }
    // Painted again as it is: nothing; two changes far apart: two boxes.
    raster.Segment(10, 20, 13, 20, 0xff123456u);
    EXPECT_TRUE(Has(s.TakeChanges(), "\"raster\":null"));
    // Only the first of the four pixels goes back to white, so its box is 1 wide. Row 500 is far
    // more than kRowsApart below row 20 and gets a box of its own.
    raster.Segment(10, 20, 10, 20, 0xffffffffu);
    raster.Segment(300, 500, 301, 500, 0xff000000u);
    EXPECT_TRUE(Has(s.TakeChanges(), "\"boxes\":[[10,20,1,1],[300,500,2,1]]"));
}

TEST(WebSession, ARescaleShowsTheNewRasterWhole) {
    FixedWidths widths;
    WebSession s(1, widths);
    s.TakeChanges();
    EXPECT_TRUE(s.Rescale(2));
    // Twice 804 by 628 is 1608 by 1256. The kept copy has another size then, so nothing can be
    // compared and all of the raster is sent.
    EXPECT_TRUE(Has(s.TakeChanges(),
                    "{\"width\":1608,\"height\":1256,\"scale\":2,\"boxes\":[[0,0,1608,1256]],"
                    "\"full\":true}"));
    // The same ratio again is no change and reports false.
    EXPECT_FALSE(s.Rescale(2));
}

TEST(WebSession, ControlsAreHandedOnOnlyAsWhatTheyAre) {
    FixedWidths widths;
    WebSession s(1, widths);
    // gamen has a place in the table but no Control behind it, so it is refused like an index out
    // of range.
    EXPECT_FALSE(s.Click(IndexOf("gamen")));
    EXPECT_FALSE(s.Click(-1));
    EXPECT_FALSE(s.Click(int(WindowLayout().size())));
    // Select takes options only, and SetValue takes everything but options.
    EXPECT_FALSE(s.Select(IndexOf("Check4")));
    EXPECT_FALSE(s.SetValue(IndexOf("Option1(4)"), 1));
    EXPECT_TRUE(s.Select(IndexOf("Option2(1)")));
    EXPECT_EQ(s.form().Option2[1].Value, 1);
    // Selecting one option clears the one that was on in its group.
    EXPECT_EQ(s.form().Option2[0].Value, 0);
}

// The point of the figure's circle at `degrees`.
PointF OnCircle(const Form& f, double degrees) {
    return PointAt(f.centerX, f.centerY, degrees, f.radius);
}

TEST(WebSession, TwoTouchesMoveTwoPointsAndAThirdOnAHeldPointIsIgnored) {
    FixedWidths widths;
    WebSession s(1, widths);
    s.TakeChanges();
    const Form& f = s.form();
    // Copies of where the points stand now. f is a live view of the session's form, so its angles
    // change with the touches below.
    const PointF p = OnCircle(f, f.angleP), a = OnCircle(f, f.angleA);
    const double angleB = f.angleB;
    // Pointer ids as a browser gives them, not small numbers.
    EXPECT_TRUE(s.TouchPress(17, float(p.x()), float(p.y())));
    EXPECT_TRUE(s.TouchPress(23, float(a.x()), float(a.y())));
    // Touch 23 already holds A, so 31 gets no point and its later move and release are refused
    // too.
    EXPECT_FALSE(s.TouchPress(31, float(a.x()), float(a.y())));
    const PointF p2 = OnCircle(f, 80), a2 = OnCircle(f, 250);
    EXPECT_TRUE(s.TouchMove(23, float(a2.x()), float(a2.y())));
    EXPECT_TRUE(s.TouchMove(17, float(p2.x()), float(p2.y())));
    EXPECT_FALSE(s.TouchMove(31, float(p2.x()), float(p2.y())));
    // The expected angle comes from the same floats that were sent. Comparing with 80 itself would
    // trip over the rounding to float.
    EXPECT_DOUBLE_EQ(f.angleP, PointerAngle(f.centerX, f.centerY, float(p2.x()), float(p2.y())));
    EXPECT_DOUBLE_EQ(f.angleA, PointerAngle(f.centerX, f.centerY, float(a2.x()), float(a2.y())));
    EXPECT_EQ(f.angleB, angleB);
    // The readouts followed.
    EXPECT_TRUE(Has(s.TakeChanges(), "\"caption\":\""));
    EXPECT_FALSE(s.TouchRelease(31, 0, 0));
    EXPECT_TRUE(s.TouchCancel(23));
    // A cancelled touch is forgotten at once: its id moves nothing any more.
    EXPECT_FALSE(s.TouchMove(23, float(a.x()), float(a.y())));
    // P's touch plays the pointer; lost, it lets go of the drag.
    EXPECT_EQ(s.TouchesLost(), 1);
    EXPECT_EQ(s.TouchesLost(), 0);
    EXPECT_TRUE(f.gamen.touches.Empty());
    EXPECT_FALSE(s.form().gamen.ButtonHeld());
}

TEST(WebSession, TheLayoutSaysWhatThePictureKeysDo) {
    // The hint is quoted the same way on both sides, so the test holds whatever characters it
    // contains.
    EXPECT_TRUE(
        Has(WebSession::LayoutJson(), "\"pictureKeysHint\":" + json::Quote(kPictureKeysHint)));
}

TEST(WebSession, KeysByTheirDomNames) {
    // Looked up by the key's name alone, without a code. Names have to match whole: "Left" is not
    // "ArrowLeft".
    const std::pair<const char*, Key> table[] = {
        {"p", Key::P},
        {"P", Key::P},
        {"a", Key::A},
        {"A", Key::A},
        {"b", Key::B},
        {"B", Key::B},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"Escape", Key::Escape},
        {"Enter", Key::Other},
        {"c", Key::Other},
        {"Left", Key::Other},
    };
    for (const auto& [name, key] : table) EXPECT_EQ(KeyOfDom(name), key) << name;
    // A kana keyboard: the character is another, the key pressed says which.
    const std::tuple<const char*, const char*, Key> keys[] = {
        {"ち", "KeyA", Key::A}, {"せ", "KeyP", Key::P},     {"こ", "KeyB", Key::B},
        {"b", "KeyX", Key::B},  {"ち", "KeyC", Key::Other}, {"Process", "KeyA", Key::A},
    };
    // A character that is p, a or b wins over the code: "b" typed on KeyX is B. Only other
    // characters fall back to the code, and ち on KeyC matches by neither.
    for (const auto& [name, code, key] : keys) EXPECT_EQ(KeyOfDom(name, code), key) << name;
}

TEST(ControlNames, NamesAndFocusOrderAreTheWindows) {
    const std::pair<const char*, const char*> table[] = {
        {"Check1(0)", "直線 1"},
        {"Check1(4)", "直線 5"},
        {"Option2(0)", "直線の色 赤"},
        {"Option2(3)", "直線の色 白"},
        {"Option1(4)", "太字 赤"},
        {"Option1(7)", "太字 消しゴム"},
        {"Option1(0)", "細字 赤"},
        {"Option1(3)", "細字 消しゴム"},
        {"gamen", "作図エリア (drawing area)"},
        {"Command6", "印刷"},
        {"Check5", "円周角に対する弧"},
        {"Label6(0)", "度 (degrees)"},
        {"Label5(1)", "円周角の大きさ (inscribed angle in degrees)"},
    };
    for (const auto& [name, want] : table)
        EXPECT_EQ(AccessibleName(WindowLayout()[size_t(IndexOf(name))]), want) << name;
    std::set<std::string> seen;
    for (const std::string& name : FocusOrder()) {
        EXPECT_GE(IndexOf(name), 0) << name;
        // insert reports false for a name that is already there, which catches a control listed
        // twice.
        EXPECT_TRUE(seen.insert(name).second) << name;
    }
    // Every control that takes the focus on the desktop, and nothing else.
    size_t focusable = 0;
    for (const ControlLayout& c : WindowLayout()) focusable += c.kind != ControlKind::Label;
    // Known names, none twice, and as many as there are controls other than labels.
    EXPECT_EQ(FocusOrder().size(), focusable);
}

TEST(Json, TextsNumbersAndColours) {
    EXPECT_EQ(json::Quote("名前：\"a\\b\"\n\x01"), "\"名前：\\\"a\\\\b\\\"\\u000a\\u0001\"");
    EXPECT_EQ(json::Number(0.1), "0.10000000000000001");
    // JSON has no way to write infinity.
    EXPECT_EQ(json::Number(1.0 / 0.0), "null");
    EXPECT_EQ(json::Colour(RgbOf(0, 128, 255)), "\"#0080ff\"");
    // The last two numbers are width and height, not the right and bottom edges.
    EXPECT_EQ(json::Box(Rect(8, 48, 806, 630)), "[8,48,806,630]");
}
