/*
 * Builds the table that describes the window once, then applies it to a Form. The group functions
 * append their controls to a Builder in drawing order, and WindowLayout keeps the finished table
 * for all callers. LayOut walks that table and reaches each control through its `of` function, so
 * one table serves every Form. The overlays inside gamen are not in the table: LayOut sets their
 * looks directly on the Form and stacks pointers to them in gamen. It adds grid lines and stack
 * entries each time it runs, so it must run just once for a Form.
 */
#include "Layout.h"

#include <string>

#include "Form.h"

namespace {

TextFont Gothic(double points, bool bold = false) { return {kGothic, points, bold}; }
TextFont Mincho(double points, bool bold = false) { return {kMincho, points, bold}; }

using Of = std::function<Control&(Form&)>;

// Collects the rows of the table. The methods return a reference into the vector so that the
// caller can set further fields, but the next added row may move the storage, so a reference must
// be used up before anything else is added.
struct Builder {
    std::vector<ControlLayout> table;

    ControlLayout& Add(std::string name, ControlKind kind, std::string caption, Rect box, Of of) {
        ControlLayout& c = table.emplace_back();
        c.name = std::move(name);
        c.kind = kind;
        c.caption = std::move(caption);
        c.box = box;
        c.of = std::move(of);
        return c;
    }
    // Every button gets 12 point Gothic of its own instead of the window's font.
    ControlLayout& Button(std::string name, std::string caption, Rect box, Of of) {
        ControlLayout& c = Add(std::move(name), ControlKind::Button, std::move(caption), box, of);
        c.ownFont = true;
        c.font = Gothic(12);
        return c;
    }
    ControlLayout& Label(std::string name, std::string caption, Rect box, TextFont font, Of of,
                         int align = kAlignLeft | kAlignTop) {
        ControlLayout& c = Add(std::move(name), ControlKind::Label, std::move(caption), box, of);
        c.ownFont = true;
        c.font = std::move(font);
        c.align = align;
        return c;
    }
    // With no font given, ownFont stays false and LayOut falls back to WindowFont. The font is
    // copied during the call, so a pointer to a caller's local is enough.
    ControlLayout& Box(std::string name, ControlKind kind, std::string caption, Rect box, Of of,
                       const TextFont* font = nullptr) {
        ControlLayout& c = Add(std::move(name), kind, std::move(caption), box, of);
        if (font) {
            c.ownFont = true;
            c.font = *font;
        }
        return c;
    }
};

// The inner brackets build a std::string first, which the plain `name` pointer can then be added
// to: "Check1" and 2 give "Check1(2)".
std::string Indexed(const char* name, int i) { return name + ("(" + std::to_string(i) + ")"); }

// The title in its own colours, top left.
void Title(Builder& b) {
    ControlLayout& title = b.Label("Label1", "円周角", {8, 8, 99, 33}, Gothic(24, true),
                                   [](Form& f) -> Control& { return f.Label1; });
    title.back = RgbOf(0, 128, 0);
    title.text = RgbOf(0, 255, 0);
    title.followsText = true;
}

// "直線", its four colours and the five line boxes.
void LineTools(Builder& b) {
    b.Button("Command5", "直線", {232, 8, 57, 33}, [](Form& f) -> Control& { return f.Command5; });
    const char* colors[] = {"赤", "緑", "青", "白"};
    // The four options start at x 296, 336, 376 and 416. They are 17 px high from y 8, so their
    // last row is 24, which is also the first row of the line boxes; those come later in the table
    // and are drawn over them.
    for (int i = 0; i < 4; ++i)
        b.Box(Indexed("Option2", i), ControlKind::Option, colors[i], {296 + 40 * i, 8, 33, 17},
              [i](Form& f) -> Control& { return f.Option2[size_t(i)]; });
    for (int i = 0; i < 5; ++i) {
        ControlLayout& box = b.Box(Indexed("Check1", i), ControlKind::CheckBox,
                                   std::to_string(i + 1), {296 + 32 * i, 24, 25, 17},
                                   [i](Form& f) -> Control& { return f.Check1[size_t(i)]; });
        // The digit must fit beside the indicator in a 25 px box.
        box.captionGap = 2;
    }
}

// "メモ" and its pens: a bold row above a thin one, the eraser last in each.
void MemoTools(Builder& b) {
    b.Button("Command3", "メモ", {464, 8, 57, 33}, [](Form& f) -> Control& { return f.Command3; });
    b.Label("Label4(0)", "太字", {528, 10, 24, 12}, WindowFont(), [](Form& f) -> Control& {
         return f.Label4[0];
     }).followsText = true;
    b.Label("Label4(1)", "細字", {528, 27, 24, 12}, WindowFont(), [](Form& f) -> Control& {
         return f.Label4[1];
     }).followsText = true;
    const char* pens[] = {"赤", "緑", "青", "消しゴム"};
    // Boxes start 40 px apart but are 57 px wide, so each reaches 17 px into the next one, which
    // comes later and is drawn over it. The eraser's longer caption gets 81 px. Index i + 4 is the
    // bold pen above thin pen i, the split that AccessibleName relies on.
    for (int i = 0; i < 4; ++i) {
        const int width = i == 3 ? 81 : 57;
        b.Box(Indexed("Option1", i + 4), ControlKind::Option, pens[i], {560 + 40 * i, 8, width, 17},
              [i](Form& f) -> Control& { return f.Option1[size_t(i + 4)]; });
        b.Box(Indexed("Option1", i), ControlKind::Option, pens[i], {560 + 40 * i, 24, width, 17},
              [i](Form& f) -> Control& { return f.Option1[size_t(i)]; });
    }
}

// The two angle boxes, each above its readout and degree sign.
void Readouts(Builder& b) {
    // In Check2, Label5 and Label6 alike, index 1 belongs to the inscribed angle and index 0 to
    // the central angle.
    const TextFont bold12 = Gothic(12, true);
    b.Box(
        "Check2(1)", ControlKind::CheckBox, "円周角", {832, 120, 73, 25},
        [](Form& f) -> Control& { return f.Check2[1]; }, &bold12);
    b.Box(
        "Check2(0)", ControlKind::CheckBox, "中心角", {832, 192, 73, 25},
        [](Form& f) -> Control& { return f.Check2[0]; }, &bold12);
    // The inscribed angle stands above the central one, hence 1 before 0. The number's box ends at
    // 856 + 38 = 894, which Layout.h repeats as kReadoutRightEdge, so the two must change
    // together; the degree sign follows 2 px further right.
    for (int i : {1, 0}) {
        const int top = i == 1 ? 144 : 216;
        b.Label(
             Indexed("Label5", i), "33", {856, top, 38, 37}, ReadoutFont(),
             [i](Form& f) -> Control& { return f.Label5[size_t(i)]; }, kAlignRight | kAlignTop)
            .followsText = true;
        b.Label(Indexed("Label6", i), "°", {896, top, i == 1 ? 17 : 9, 17}, Gothic(20.25, true),
                [i](Form& f) -> Control& { return f.Label6[size_t(i)]; });
    }
}

// The column below the readouts, top to bottom. Each note comes before the
// button below it, which is drawn over it where the two touch.
void LowerColumn(Builder& b) {
    const TextFont bold12 = Gothic(12, true);
    const TextFont small = Gothic(8.25);
    b.Box(
        "Check5", ControlKind::WrappingCheckBox, "円周角に対する弧", {832, 264, 73, 49},
        [](Form& f) -> Control& { return f.Check5; }, &bold12);
    ControlLayout& warning = b.Label(
        "Label10", "メモは消去される", {832, 318, 81, 17}, small,
        [](Form& f) -> Control& { return f.Label10; }, kAlignHCenter);
    warning.back = kWindowBack;
    warning.text = RgbOf(255, 0, 0);
    b.Label(
        "Label8", "５カ所まで", {824, 348, 81, 17}, small,
        [](Form& f) -> Control& { return f.Label8; }, kAlignHCenter);
    // Label8 covers rows 348 to 364 and this button begins at 360, so five rows overlap and the
    // order of the two decides which is seen.
    b.Button("Command7(0)", "跡を残す", {824, 360, 81, 33},
             [](Form& f) -> Control& { return f.Command7[0]; });
    b.Label("Label9", "新しい跡から順に", {824, 412, 81, 17}, small,
            [](Form& f) -> Control& { return f.Label9; });
    b.Button("Command7(1)", "跡を消す", {824, 424, 81, 33},
             [](Form& f) -> Control& { return f.Command7[1]; });
    b.Box(
        "Check4", ControlKind::CheckBox, "補助線", {832, 488, 73, 25},
        [](Form& f) -> Control& { return f.Check4; }, &bold12);
    b.Box("Check3", ControlKind::CheckBox, "nonClear", {832, 536, 73, 25},
          [](Form& f) -> Control& { return f.Check3; });
    b.Button("Command6", "印刷", {840, 584, 65, 33},
             [](Form& f) -> Control& { return f.Command6; });
    b.Button("Command2", "終了", {824, 640, 81, 33},
             [](Form& f) -> Control& { return f.Command2; });
}

// The order of these calls is the order of the table, and so decides what is drawn over what.
std::vector<ControlLayout> Build() {
    Builder b;
    Title(b);
    // gamen has no Control in the Form, so its `of` is empty and LayOut has to skip it.
    b.Add("gamen", ControlKind::DrawingArea, "", kGamenBox, nullptr);
    LineTools(b);
    MemoTools(b);
    b.Button("Command1", "初期画面", {824, 8, 81, 33},
             [](Form& f) -> Control& { return f.Command1; });
    b.Button("Command4", "方眼", {840, 64, 65, 33}, [](Form& f) -> Control& { return f.Command4; });
    Readouts(b);
    LowerColumn(b);
    // A member of a local is not moved by itself on return; without std::move the whole table
    // would be copied.
    return std::move(b.table);
}

// Sets the look alone: both ends stay at 0, 0 and the line stays visible.
OverlayLine Line(Rgb color, int width) {
    OverlayLine line;
    line.BorderColor = color;
    line.BorderWidth = width;
    return line;
}

// Black on opaque white, so the name stays readable where it crosses lines.
OverlayLabel NameLabel(std::string caption, TextFont font) {
    OverlayLabel label;
    label.Caption = std::move(caption);
    label.Font = std::move(font);
    label.ForeColor = RgbOf(0, 0, 0);
    label.BackColor = RgbOf(255, 255, 255);
    return label;
}

// The grid's first lines, the circle, the figure's lines, the straight
// lines and the trace chords, painted in this order.
void LayOutLines(Form& f) {
    // gamen keeps pointers to these objects, so they must not move. Adding to the end of a deque
    // leaves its existing elements in place, which lets Line2 and Line3 grow after their first
    // line is stacked.
    Gamen& g = f.gamen;
    f.Line2.push_back(Line(RgbOf(192, 192, 192), 1));
    f.Line3.push_back(Line(RgbOf(192, 192, 192), 1));
    Stack(g, &f.Line2.front(), kGridLayer);
    Stack(g, &f.Line3.front(), kGridLayer);

    f.Shape2.BorderColor = RgbOf(0, 0, 0);
    f.Shape2.BorderWidth = 4;
    Stack(g, &f.Shape2, kFigureLayer);
    // Assigned as a whole before stacking, in the order OA, OB, PC, PA, PB. The two chords from P
    // come last and are painted over the others.
    f.Line1 = {Line(RgbOf(0, 0, 255), 3), Line(RgbOf(0, 0, 255), 3), Line(RgbOf(255, 0, 0), 3),
               Line(RgbOf(0, 0, 0), 4), Line(RgbOf(0, 0, 0), 4)};
    for (OverlayLine& line : f.Line1) Stack(g, &line, kFigureLayer);
    for (OverlayLine& line : f.Line4) {
        line = Line(RgbOf(255, 0, 0), 4);
        Stack(g, &line, kFigureLayer);
    }
    for (OverlayLine& line : f.Line5) {
        line = Line(RgbOf(0, 128, 0), 3);
        Stack(g, &line, kFigureLayer);
    }
}

// The point names, the trace labels and the name line.
void LayOutLabels(Form& f) {
    Gamen& g = f.gamen;
    const char* names[] = {"Ｐ", "Ａ", "Ｂ", "O", "Ｃ"};
    for (int i = 0; i < 5; ++i) {
        f.Label2[size_t(i)] = NameLabel(names[i], Mincho(21.75, true));
        Stack(g, &f.Label2[size_t(i)], kLabelLayer);
    }
    // No trace is left yet, so their labels are not shown (Traces.cpp).
    for (int i = 0; i < 10; ++i) {
        OverlayLabel& label = f.Label3[size_t(i)];
        label = i < 5 ? NameLabel("Ｐ", Mincho(21.75, true))
                      : NameLabel(std::to_string(i - 4), Mincho(9.75, true));
        label.Visible = false;
        Stack(g, &label, kLabelLayer);
    }
    // Black text, so the name written before printing can be read. A name
    // may hold any character, so its face takes what it lacks from other
    // fonts. It is shown once a name is written: until then it is empty
    // and not worth measuring.
    TextFont nameFont = Gothic(12);
    nameFont.anyText = true;
    f.Label7 = NameLabel(std::string(), nameFont);
    f.Label7.Visible = false;
    f.Label7.Left = 8;
    f.Label7.Top = 8;
    Stack(g, &f.Label7, kLabelLayer);
}

// The outline is the largest circle that fits the box, so 57 x 41 gives a circle 41 px across with
// 8 px free on its left and right.
void LayOutEraserCursor(Form& f) {
    f.Shape1.Width = 57;
    f.Shape1.Height = 41;
    f.Shape1.BorderColor = RgbOf(0, 0, 0);
    f.Shape1.BorderWidth = 1;
    Stack(f.gamen, &f.Shape1, kCursorLayer);
}

}  // namespace

TextFont WindowFont() { return Gothic(9); }
TextFont ReadoutFont() { return Gothic(27.75); }

const std::vector<ControlLayout>& WindowLayout() {
    // Built on the first call and unchanged afterwards, so callers may keep the reference.
    static const std::vector<ControlLayout> table = Build();
    return table;
}

void LayOut(Form& f) {
    for (const ControlLayout& c : WindowLayout()) {
        if (!c.of) continue;
        Control& control = c.of(f);
        control.Caption = c.caption;
        // A row without a font of its own still carries an empty TextFont, which must not reach
        // the control.
        control.Font = c.ownFont ? c.font : WindowFont();
    }
    // The thin red pen is the one selected as laid out.
    f.Option1[0].Value = 1;
    // Within a layer, what is stacked later is painted on top. Between layers the order of these
    // calls does not matter, since Stack sorts by layer.
    LayOutLines(f);
    LayOutLabels(f);
    LayOutEraserCursor(f);
}
