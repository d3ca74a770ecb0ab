// Every control of the window at its place, with its caption and look.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QStyleOptionButton>
#include <QTest>

#include "RasterImage.h"
#include "TestSupport.h"
#include "WindowTest.h"

using namespace Qt::StringLiterals;

// Compares the window with a fixed table of its layout and then looks at what a table can't hold.
// control_data gives name, caption, box and font for each row, and control finds the widget
// through Control and checks it. The other tests cover the frame around gamen, the exclusive
// options, room for the digits, the overlay labels, the readouts and the characters of the fonts.
// Boxes are in window coordinates, with gamen's including the 1 px frame that lies outside the
// widget.
class LayoutTest : public WindowTest {
    Q_OBJECT
    QWidget* Control(const QString& name) {
        Widgets& w = window->widgets();
        // Takes the number out of a name such as "Command7(1)": the part after the bracket is
        // "1)", and chopping the last character leaves "1". It captures nothing, so it can be
        // static.
        static const auto indexOf = [](const QString& n) {
            return n.section('(', 1).chopped(1).toInt();
        };
        if (name == "Label1") return w.Label1;
        if (name == "gamen") return w.gamen;
        if (name.startsWith("Command7(")) return w.Command7[indexOf(name)];
        if (name.startsWith("Option1(")) return w.Option1[indexOf(name)];
        if (name.startsWith("Option2(")) return w.Option2[indexOf(name)];
        if (name.startsWith("Check1(")) return w.Check1[indexOf(name)];
        if (name.startsWith("Check2(")) return w.Check2[indexOf(name)];
        if (name.startsWith("Label4(")) return w.Label4[indexOf(name)];
        if (name.startsWith("Label5(")) return w.Label5[indexOf(name)];
        if (name.startsWith("Label6(")) return w.Label6[indexOf(name)];
        // Built on each call because it holds the widgets of the present window. A name that is
        // not in it makes at() throw, so a misspelt row can't pass unnoticed.
        const std::map<QString, QWidget*> single = {
            {"Command1", w.Command1}, {"Command2", w.Command2}, {"Command3", w.Command3},
            {"Command4", w.Command4}, {"Command5", w.Command5}, {"Command6", w.Command6},
            {"Check3", w.Check3},     {"Check4", w.Check4},     {"Check5", w.Check5},
            {"Label8", w.Label8},     {"Label9", w.Label9},     {"Label10", w.Label10}};
        return single.at(name);
    }

    // QAbstractButton takes in push buttons, check boxes and radio buttons alike. A widget that is
    // neither a button nor a label, such as gamen, has an empty caption, as its row expects.
    static QString Caption(QWidget* w) {
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
        if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
        return {};
    }

private slots:
    void windowItself();

    void control_data();
    void control();

    void drawingAreaStartsInsideItsFrame();
    void optionGroupIsExclusive();
    void digitsFitBesideTheirBoxes();
    void pointNames();
    void readoutsGrowToTheLeft();
    void captionsAreInTheirFaces();
};

// The first pixel lies on bare window below gamen. The second is inside the box of Check5, x 832
// to 904 and y 264 to 312, so the window's colour has to show behind a control too.
void LayoutTest::windowItself() {
    QCOMPARE(this->window->windowTitle(), u"円周角の定理\u3000\u3000 by t.Vaskel"_s);
    QCOMPARE(this->window->size(), QSize(917, 687));
    const QImage shot = this->window->grab().toImage();
    QCOMPARE(QColor(shot.pixel(2, 680)), QColor(192, 255, 192));
    QCOMPARE(QColor(shot.pixel(900, 300)), QColor(192, 255, 192));
}

void LayoutTest::control_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<double>("points");  // 0: the window's default font
    QTest::addColumn<bool>("bold");
    // The name serves both as the row's tag and as the key for Control, so it has to be spelt as
    // Control expects.
    const auto row = [](const char* name, const QString& caption, QRect box, double points = 0,
                        bool bold = false) {
        QTest::newRow(name) << QString::fromLatin1(name) << caption << box << points << bold;
    };
    row("gamen", {}, {8, 48, 806, 630});
    row("Command5", u"直線"_s, {232, 8, 57, 33}, 12);
    const QString colors[] = {u"赤"_s, u"緑"_s, u"青"_s, u"白"_s};
    for (int i = 0; i < 4; ++i)
        row(qPrintable(u"Option2(%1)"_s.arg(i)), colors[i], {296 + 40 * i, 8, 33, 17});
    // The index counts from 0 and the caption from 1: Check1(0) is the box labelled 1.
    for (int i = 0; i < 5; ++i)
        row(qPrintable(u"Check1(%1)"_s.arg(i)), QString::number(i + 1), {296 + 32 * i, 24, 25, 17});
    row("Command3", u"メモ"_s, {464, 8, 57, 33}, 12);
    const QString pens[] = {u"赤"_s, u"緑"_s, u"青"_s, u"消しゴム"_s};
    // Two rows of four with the same captions: indices 4 to 7 on top at y 8, 0 to 3 below at y 24.
    // The fourth caption is longer, so for i = 3 both boxes are at x 680 and 81 px wide instead of
    // 57.
    for (int i = 0; i < 4; ++i) {
        const int w = i == 3 ? 81 : 57;
        row(qPrintable(u"Option1(%1)"_s.arg(i + 4)), pens[i], {560 + 40 * i, 8, w, 17});
        row(qPrintable(u"Option1(%1)"_s.arg(i)), pens[i], {560 + 40 * i, 24, w, 17});
    }
    row("Command1", u"初期画面"_s, {824, 8, 81, 33}, 12);
    row("Command4", u"方眼"_s, {840, 64, 65, 33}, 12);
    row("Check2(1)", u"円周角"_s, {832, 120, 73, 25}, 12, true);
    row("Label6(1)", u"°"_s, {896, 144, 17, 17}, 20.25, true);
    row("Check2(0)", u"中心角"_s, {832, 192, 73, 25}, 12, true);
    row("Label6(0)", u"°"_s, {896, 216, 9, 17}, 20.25, true);
    row("Check5", u"円周角に対する弧"_s, {832, 264, 73, 49}, 12, true);
    row("Label10", u"メモは消去される"_s, {832, 318, 81, 17}, 8.25);
    row("Label8", u"５カ所まで"_s, {824, 348, 81, 17}, 8.25);
    row("Command7(0)", u"跡を残す"_s, {824, 360, 81, 33}, 12);
    row("Label9", u"新しい跡から順に"_s, {824, 412, 81, 17}, 8.25);
    row("Command7(1)", u"跡を消す"_s, {824, 424, 81, 33}, 12);
    row("Check4", u"補助線"_s, {832, 488, 73, 25}, 12, true);
    // Without a size, only place, caption and weight are checked, not the font's family or points.
    row("Check3", u"nonClear"_s, {832, 536, 73, 25});
    row("Command6", u"印刷"_s, {840, 584, 65, 33}, 12);
    row("Command2", u"終了"_s, {824, 640, 81, 33}, 12);
}

void LayoutTest::control() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, box);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QWidget* w = Control(name);
    QVERIFY(w);
    // The box laid out for gamen holds its frame around it.
    QCOMPARE(name == "gamen" ? w->geometry().adjusted(-1, -1, 1, 1) : w->geometry(), box);
    QCOMPARE(Caption(w), caption);
    const QFont font = w->font();
    if (points > 0) {
        QCOMPARE(font.family(), u"ＭＳ Ｐゴシック"_s);
        QCOMPARE(font.pointSizeF(), points);
    }
    QCOMPARE(font.bold(), bold);
    // The stored face resolves to the metric-compatible IPA face.
    if (points > 0)
        QVERIFY2(QFontInfo(font).family().startsWith("IPA"), qPrintable(QFontInfo(font).family()));
}

// gamen's (0, 0) is the first pixel inside its frame, for what it paints and
// for the pointer alike; the frame keeps to the laid-out box, and what lies
// inside it holds the whole grid.
void LayoutTest::drawingAreaStartsInsideItsFrame() {
    Form& f = window->form();
    Widgets& w = window->widgets();
    const QRect box(8, 48, 806, 630);
    const QPoint origin = w.gamen->mapTo(window.get(), QPoint(0, 0));
    QCOMPARE(origin, box.topLeft() + QPoint(1, 1));
    QCOMPARE(QRect(origin, w.gamen->size()), box.adjusted(1, 1, -1, -1));
    QCOMPARE(ImageOf(f.gamen.raster).size(), w.gamen->size());
    QVERIFY(w.gamen->rect().contains(QPoint(800, 625)));
    // The window hands a pointer at the first pixel inside the frame to
    // gamen as its (0, 0).
    QCOMPARE(window->childAt(origin), w.gamen);
    QCOMPARE(w.gamen->mapFrom(window.get(), origin), QPoint(0, 0));
    // The frame is the window's own painting, no widget.
    QCOMPARE(window->childAt(box.topLeft()), nullptr);
    // On the screen: the frame on the box's outermost pixels, the white
    // surface right inside it.
    const QImage shot = window->grab().toImage();
    // The frame's colour is read from a corner and not prescribed. It only has to differ from the
    // white surface and from the window's background, and be the same at the other points.
    const QColor frame(shot.pixel(box.topLeft()));
    QVERIFY(frame != QColor(Qt::white) && frame != QColor(192, 255, 192));
    // The opposite corner and one point on each side: x 8 and 813, y 48 and 677 are the box's
    // outermost pixels.
    for (QPoint p :
         {box.bottomRight(), QPoint(8, 300), QPoint(813, 300), QPoint(400, 48), QPoint(400, 677)})
        QCOMPARE(QColor(shot.pixel(p)), frame);
    for (QPoint p : {origin, QPoint(812, 676), QPoint(9, 300), QPoint(400, 49)})
        QCOMPARE(QColor(shot.pixel(p)), QColor(Qt::white));
}

// Option1 and Option2 have to act as one group, so the check is made in both directions, and in
// the end exactly one button of both sets may be on.
void LayoutTest::optionGroupIsExclusive() {
    Widgets& w = window->widgets();
    w.Option1[2]->setChecked(true);
    w.Option2[0]->setChecked(true);
    QVERIFY(!w.Option1[2]->isChecked());
    w.Option1[2]->setChecked(true);
    QVERIFY(!w.Option2[0]->isChecked());
    int selected = 0;
    for (auto* o : w.Option1) selected += o->isChecked();
    for (auto* o : w.Option2) selected += o->isChecked();
    QCOMPARE(selected, 1);
}

// The five line boxes are 25 px wide: their digits must be drawn inside.
void LayoutTest::digitsFitBesideTheirBoxes() {
    for (QCheckBox* box : window->widgets().Check1) {
        // The style works out the rectangle beside the indicator from the option. initFrom fills
        // in only what widgets have in common, so the text is set separately.
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const QRect caption =
            box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        const int right = caption.left() + box->fontMetrics().horizontalAdvance(box->text());
        QVERIFY2(right <= box->width(), qPrintable(u"%1 ends at %2"_s.arg(box->text()).arg(right)));
    }
}

// The captions are compared as UTF-8 bytes, so width matters: O is the ASCII letter, the other
// four are full-width.
void LayoutTest::pointNames() {
    Form& f = window->form();
    const char* names[] = {"Ｐ", "Ａ", "Ｂ", "O", "Ｃ"};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(f.Label2[i].Caption, std::string(names[i]));
        QCOMPARE(FontOf(f.Label2[i].Font).family(), u"ＭＳ Ｐ明朝"_s);
        QCOMPARE(f.Label2[i].Font.points, 21.75);
        QVERIFY(f.Label2[i].Font.bold);
    }
    QCOMPARE(f.Label2[3].Caption, std::string("O"));
    // Boxes follow the text: about 21-24 x 29 px.
    for (const OverlayLabel& label : f.Label2) {
        const QSizeF size = BoundsOf(label).size();
        QVERIFY2(size.height() >= 26 && size.height() <= 32,
                 qPrintable(QString::number(size.height())));
        QVERIFY(size.width() >= 12 && size.width() <= 32);
    }
}

void LayoutTest::readoutsGrowToTheLeft() {
    Widgets& w = window->widgets();
    // The readouts are switched on first, so that they show their values and have the width of
    // their text.
    w.Check2[0]->setChecked(true);
    w.Check2[1]->setChecked(true);
    for (QLabel* label : w.Label5) {
        // right() is the last pixel inside, so adding 1 gives the edge at 894, 2 px short of the
        // degree signs at 896. With that edge fixed and the width following the text, a longer
        // number moves the left edge.
        QCOMPARE(label->geometry().right() + 1, 894);
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(label->font().pointSizeF(), 27.75);
        QVERIFY(label->geometry().right() < w.Label6[0]->x());
    }
    QVERIFY(w.Label5[0]->width() > w.Label5[1]->width());  // "100" against "50"
}

// The window's captions and numbers are drawn from their face alone, with
// no other font merged in, so the face must hold every character of them;
// the name line holds whatever was typed and may take from other fonts.
void LayoutTest::captionsAreInTheirFaces() {
    Form& f = window->form();
    Widgets& w = window->widgets();
    // Each text is collected with the font it is drawn in, from buttons, labels and the overlay
    // labels alike, so that one loop checks them all.
    std::vector<std::pair<QString, QFont>> texts;
    for (auto* b : window->findChildren<QAbstractButton*>())
        texts.emplace_back(b->text(), b->font());
    for (auto* l : window->findChildren<QLabel*>()) texts.emplace_back(l->text(), l->font());
    // Whatever the readouts can show.
    for (QLabel* l : w.Label5) texts.emplace_back(u"0123456789."_s, l->font());
    for (const OverlayLabel& l : f.Label2)
        texts.emplace_back(QString::fromStdString(l.Caption), FontOf(l.Font));
    for (const OverlayLabel& l : f.Label3)
        texts.emplace_back(QString::fromStdString(l.Caption), FontOf(l.Font));
    for (const auto& [text, font] : texts) {
        QVERIFY2(font.styleStrategy() & QFont::NoFontMerging, qPrintable(text));
        // A raw font is one physical face with no fallback, so supportsCharacter answers for that
        // face alone, where a QFont could borrow the character from another.
        const QRawFont face = QRawFont::fromFont(font);
        QVERIFY2(face.familyName().startsWith("IPA"), qPrintable(text + u' ' + face.familyName()));
        for (QChar c : text)
            QVERIFY2(face.supportsCharacter(c),
                     qPrintable(u"%1 lacks U+%2 of %3"_s.arg(face.familyName())
                                    .arg(c.unicode(), 4, 16, QChar(u'0'))
                                    .arg(text)));
    }
    // Label7 is left out of the list above and has to keep merging, or characters its face lacks
    // could not be taken from another font.
    QVERIFY(!(FontOf(f.Label7.Font).styleStrategy() & QFont::NoFontMerging));
}

QTEST_MAIN(LayoutTest)
#include "test_layout.moc"
