// The controls of the window and the elements inside gamen, as laid out.
#include <qdrawutil.h>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "AngleReadouts.h"
#include "Controls.h"
#include "Fonts.h"
#include "Form1.h"

using namespace Qt::StringLiterals;

namespace {

const QColor kWindowBack(192, 255, 192);
constexpr int kFrameWidth = 1;  // gamen's frame
const QColor kFrameColor(128, 128, 128);

QFont Gothic(double points, bool bold = false) { return CaptionFont(kGothic, points, bold); }
QFont Mincho(double points, bool bold = false) { return CaptionFont(kMincho, points, bold); }

QPushButton* Button(QWidget* parent, const QString& caption, QRect box) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(box);
    button->setFont(Gothic(12));
    PressOnEnter(button);
    return button;
}

template <typename Box>
Box* Check(QWidget* parent, const QString& caption, QRect box, const QFont* font = nullptr) {
    auto* check = new Box(caption, parent);
    check->setGeometry(box);
    if (font) check->setFont(*font);
    return check;
}

QRadioButton* Option(QWidget* parent, const QString& caption, QRect box) {
    auto* option = new QRadioButton(caption, parent);
    option->setGeometry(box);
    return option;
}

QLabel* Label(QWidget* parent, const QString& caption, QRect box, const QFont& font,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop) {
    auto* label = new QLabel(caption, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(align);
    label->setGeometry(box);
    return label;
}

void SetColors(QWidget* w, const QColor& back, const QColor& text) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::WindowText, text);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

OverlayLine Line(QColor color, int width) {
    OverlayLine line;
    line.BorderColor = color;
    line.BorderWidth = width;
    return line;
}

OverlayLabel NameLabel(const QString& caption, const QFont& font) {
    OverlayLabel label;
    label.Caption = caption;
    label.Font = font;
    label.ForeColor = Qt::black;
    label.BackColor = Qt::white;
    return label;
}

// The title in its own colours, top left.
void BuildTitle(QWidget* window, Form& f) {
    f.Label1 = Label(window, u"円周角"_s, {8, 8, 99, 33}, Gothic(24, true));
    SetColors(f.Label1, QColor(0, 128, 0), QColor(0, 255, 0));
    f.Label1->adjustSize();
}

// "直線", its four colours and the five line boxes.
void BuildLineTools(QWidget* window, Form& f) {
    f.Command5 = Button(window, u"直線"_s, {232, 8, 57, 33});
    const QString lineColors[] = {u"赤"_s, u"緑"_s, u"青"_s, u"白"_s};
    for (int i = 0; i < 4; ++i)
        f.Option2[i] = Option(window, lineColors[i], {296 + 40 * i, 8, 33, 17});
    for (int i = 0; i < 5; ++i) {
        f.Check1[i] = Check<QCheckBox>(window, QString::number(i + 1), {296 + 32 * i, 24, 25, 17});
        // The digit must fit beside the indicator in a 25 px box.
        SetCaptionSpacing(f.Check1[i], 2);
    }
}

// "メモ" and its pens: a bold row above a thin one, the eraser last in each.
void BuildMemoTools(QWidget* window, Form& f) {
    f.Command3 = Button(window, u"メモ"_s, {464, 8, 57, 33});
    f.Label4[0] = Label(window, u"太字"_s, {528, 10, 24, 12}, window->font());
    f.Label4[1] = Label(window, u"細字"_s, {528, 27, 24, 12}, window->font());
    for (QLabel* label : f.Label4) label->adjustSize();
    const QString pens[] = {u"赤"_s, u"緑"_s, u"青"_s, u"消しゴム"_s};
    for (int i = 0; i < 4; ++i) {
        const int width = i == 3 ? 81 : 57;
        f.Option1[i + 4] = Option(window, pens[i], {560 + 40 * i, 8, width, 17});
        f.Option1[i] = Option(window, pens[i], {560 + 40 * i, 24, width, 17});
    }
    f.Option1[0]->setChecked(true);
}

// The two angle boxes, each above its readout and degree sign.
void BuildReadouts(QWidget* window, Form& f) {
    const QFont bold12 = Gothic(12, true);
    f.Check2[1] = Check<QCheckBox>(window, u"円周角"_s, {832, 120, 73, 25}, &bold12);
    f.Check2[0] = Check<QCheckBox>(window, u"中心角"_s, {832, 192, 73, 25}, &bold12);
    for (int i : {1, 0}) {
        const int top = i == 1 ? 144 : 216;
        f.Label5[i] = Label(window, u"33"_s, {856, top, 38, 37}, Gothic(27.75),
                            Qt::AlignRight | Qt::AlignTop);
        f.Label6[i] = Label(window, u"°"_s, {896, top, i == 1 ? 17 : 9, 17}, Gothic(20.25, true));
    }
    FitReadoutsWhenShown(f);
}

// The column below the readouts, top to bottom. Each note comes before the
// button below it, which is drawn over it where the two touch.
void BuildLowerColumn(QWidget* window, Form& f) {
    const QFont bold12 = Gothic(12, true);
    const QFont small = Gothic(8.25);
    f.Check5 = Check<WrappingCheckBox>(window, u"円周角に対する弧"_s, {832, 264, 73, 49}, &bold12);
    f.Label10 = Label(window, u"メモは消去される"_s, {832, 318, 81, 17}, small, Qt::AlignHCenter);
    SetColors(f.Label10, kWindowBack, QColor(255, 0, 0));
    f.Label8 = Label(window, u"５カ所まで"_s, {824, 348, 81, 17}, small, Qt::AlignHCenter);
    f.Command7[0] = Button(window, u"跡を残す"_s, {824, 360, 81, 33});
    f.Label9 = Label(window, u"新しい跡から順に"_s, {824, 412, 81, 17}, small);
    f.Command7[1] = Button(window, u"跡を消す"_s, {824, 424, 81, 33});
    f.Check4 = Check<QCheckBox>(window, u"補助線"_s, {832, 488, 73, 25}, &bold12);
    f.Check3 = Check<QCheckBox>(window, u"nonClear"_s, {832, 536, 73, 25});
    f.Command6 = Button(window, u"印刷"_s, {840, 584, 65, 33});
    f.Command2 = Button(window, u"終了"_s, {824, 640, 81, 33});
}

// The box laid out for gamen holds its thin frame, which the window paints,
// and, inside it, the drawing surface, whose (0, 0) is the first pixel inside
// the frame. The frame is no widget, so assistive technology meets the
// drawing area alone, not an unnamed panel around it.
DrawingArea* FramedDrawingArea(QWidget* window) {
    const QRect inside =
        Form1::kGamenBox.adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth);
    auto* gamen = new DrawingArea(inside.width(), inside.height(), window);
    gamen->move(inside.topLeft());
    return gamen;
}

// The grid's first lines, the circle, the figure's lines, the straight
// lines and the trace chords, painted in this order.
void AddLines(Form& f, DrawingArea& g) {
    f.Line2.push_back(Line(QColor(192, 192, 192), 1));
    f.Line3.push_back(Line(QColor(192, 192, 192), 1));
    g.AddOverlay(&f.Line2.front(), kGridLayer);
    g.AddOverlay(&f.Line3.front(), kGridLayer);

    f.Shape2.BorderColor = Qt::black;
    f.Shape2.BorderWidth = 4;
    g.AddOverlay(&f.Shape2, kFigureLayer);
    f.Line1 = {Line(QColor(0, 0, 255), 3), Line(QColor(0, 0, 255), 3), Line(QColor(255, 0, 0), 3),
               Line(Qt::black, 4), Line(Qt::black, 4)};
    for (OverlayLine& line : f.Line1) g.AddOverlay(&line, kFigureLayer);
    for (OverlayLine& line : f.Line4) {
        line = Line(QColor(255, 0, 0), 4);
        g.AddOverlay(&line, kFigureLayer);
    }
    for (OverlayLine& line : f.Line5) {
        line = Line(QColor(0, 128, 0), 3);
        g.AddOverlay(&line, kFigureLayer);
    }
}

// The point names, the trace labels and the name line.
void AddLabels(Form& f, DrawingArea& g) {
    const QString names[] = {u"Ｐ"_s, u"Ａ"_s, u"Ｂ"_s, u"O"_s, u"Ｃ"_s};
    for (int i = 0; i < 5; ++i) {
        f.Label2[i] = NameLabel(names[i], Mincho(21.75, true));
        g.AddOverlay(&f.Label2[i], kLabelLayer);
    }
    // No trace is left yet, so their labels are not shown (Traces.cpp).
    for (int i = 0; i < 10; ++i) {
        f.Label3[i] = i < 5 ? NameLabel(u"Ｐ"_s, Mincho(21.75, true))
                            : NameLabel(QString::number(i - 4), Mincho(9.75, true));
        f.Label3[i].Visible = false;
        g.AddOverlay(&f.Label3[i], kLabelLayer);
    }
    // Black text, so the name written before printing can be read. A name
    // may hold any character, so its face takes what it lacks from other
    // fonts. It is shown once a name is written: until then it is empty
    // and not worth measuring.
    f.Label7 = NameLabel(QString(), LayoutFont(kGothic, 12));
    f.Label7.Visible = false;
    f.Label7.Left = 8;
    f.Label7.Top = 8;
    g.AddOverlay(&f.Label7, kLabelLayer);
}

void AddEraserCursor(Form& f, DrawingArea& g) {
    f.Shape1.Width = 57;
    f.Shape1.Height = 41;
    f.Shape1.BorderColor = Qt::black;
    f.Shape1.BorderWidth = 1;
    g.AddOverlay(&f.Shape1, kCursorLayer);
}

}  // namespace

// Made in the order of the layout: where two controls touch, the later one
// is drawn over the earlier.
void Form1::BuildControls() {
    Form& f = form_;
    BuildTitle(this, f);
    BuildDrawingArea();
    BuildLineTools(this, f);
    BuildMemoTools(this, f);
    f.Command1 = Button(this, u"初期画面"_s, {824, 8, 81, 33});
    f.Command4 = Button(this, u"方眼"_s, {840, 64, 65, 33});
    BuildReadouts(this, f);
    BuildLowerColumn(this, f);
}

void Form1::BuildDrawingArea() {
    Form& f = form_;
    f.gamen = FramedDrawingArea(this);
    AddLines(f, *f.gamen);
    AddLabels(f, *f.gamen);
    AddEraserCursor(f, *f.gamen);
}

void Form1::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    qDrawPlainRect(&painter, kGamenBox, kFrameColor, kFrameWidth);
}

void Form1::SetFocusOrder() {
    const Form& f = form_;
    std::vector<QWidget*> order = {f.gamen, f.Command1, f.Command2, f.Command3};
    order.insert(order.end(), f.Option1.begin(), f.Option1.end());
    order.insert(order.end(), {f.Command4, f.Command5});
    order.insert(order.end(), f.Check1.begin(), f.Check1.end());
    order.insert(order.end(), f.Option2.begin(), f.Option2.end());
    order.insert(order.end(), {f.Check2[0], f.Check3, f.Command6, f.Check4, f.Command7[0],
                               f.Command7[1], f.Check2[1], f.Check5});
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void Form1::SetAccessibleNames() {
    Form& f = form_;
    // Buttons, boxes and labels are named by their captions; the rest by
    // what they are for.
    for (auto* w : findChildren<QAbstractButton*>()) w->setAccessibleName(w->text());
    for (auto* w : findChildren<QLabel*>()) w->setAccessibleName(w->text());
    // The line boxes' captions are bare digits: their names say whose.
    for (QCheckBox* box : f.Check1) box->setAccessibleName(u"直線 "_s + box->text());
    // Three options read "赤": each also says which choice it belongs to.
    for (QRadioButton* option : f.Option2)
        option->setAccessibleName(u"直線の色 "_s + option->text());
    for (int i = 0; i < 4; ++i) {
        f.Option1[i + 4]->setAccessibleName(f.Label4[0]->text() + u' ' + f.Option1[i + 4]->text());
        f.Option1[i]->setAccessibleName(f.Label4[1]->text() + u' ' + f.Option1[i]->text());
    }
    f.gamen->setAccessibleName(u"作図エリア (drawing area)"_s);
    f.Label5[0]->setAccessibleName(u"中心角の大きさ (central angle in degrees)"_s);
    f.Label5[1]->setAccessibleName(u"円周角の大きさ (inscribed angle in degrees)"_s);
    for (QLabel* degree : f.Label6) degree->setAccessibleName(u"度 (degrees)"_s);
}
