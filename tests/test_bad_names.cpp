// Names no one expects, entered through the real name dialog: 100,000
// characters and more (of which the field takes 256), control characters,
// right-to-left text, emoji, lone surrogates, combining-mark floods and
// markup. Each is printed into a PDF
// file and shown in the name label as plain text on one line, and the
// window goes on working. No test here reaches a real printer queue.
#include <QClipboard>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "Geometry.h"
#include "PdfPrintService.h"
#include "PrintButton.h"
#include "PrintProblems.h"
#include "SystemPrintService.h"
#include "TestPixels.h"
#include "TestSupport.h"
#include "WindowPrint.h"
#include "WindowTest.h"
#include "print/ModalAnswers.h"

namespace {

// How the name gets into the dialog's field.
enum Entry {
    kKeys,         // one key press per code point, as a keyboard sends them
    kPaste,        // Ctrl+V of the clipboard: what no key can type
    kInputMethod,  // committed by an input method, as an emoji picker does
};

constexpr int kLongName = 100000;
// The most UTF-16 code units the name field takes.
constexpr int kLongestName = 256;
// Pixels of a label that may differ from plain drawing, for antialiasing.
constexpr double kInkSlack = 0.01;
// Degrees the pointer angle may miss the drag's target by (the 3.14
// conversion).
constexpr double kAngleSlack = 0.2;

// `unit` repeated to exactly `length` code units; `pad` (one code unit)
// fills the end, so no surrogate pair is cut.
QString Repeat(const QString& unit, int length, QChar pad = u'.') {
    QString text;
    while (text.size() + unit.size() <= length) text += unit;
    while (text.size() < length) text += pad;
    return text;
}

QString Combining(char32_t base, int marks) {
    QString text = QString::fromUcs4(&base, 1);
    for (int i = 0; i < marks; ++i) text += QChar(char16_t(0x0300 + i % 0x70));
    return text;
}

// What the field keeps of `name` typed or pasted into it: no more than
// its limit, and never the first half of a surrogate pair without the
// second.
QString Kept(const QString& name) {
    if (name.size() <= kLongestName) return name;
    QString kept = name.left(kLongestName);
    if (kept.back().isHighSurrogate() && name[kLongestName].isLowSurrogate()) kept.chop(1);
    return kept;
}

// The name as the name line holds it: in UTF-8, where a surrogate without
// its other half becomes U+FFFD, the replacement character.
QString Written(const QString& name) { return QString::fromStdString(name.toStdString()); }

// Where two long texts first differ, for a failure message.
QString Difference(const QString& got, const QString& wanted) {
    qsizetype i = 0;
    while (i < got.size() && i < wanted.size() && got[i] == wanted[i]) ++i;
    return QStringLiteral("lengths %1 and %2, first difference at %3")
        .arg(got.size())
        .arg(wanted.size())
        .arg(i);
}

int PdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const auto count = QRegularExpression(QStringLiteral(R"(/Type /Pages\s.*?/Count (\d+))"),
                                          QRegularExpression::DotMatchesEverythingOption)
                           .match(QString::fromLatin1(file.readAll()));
    return count.hasMatch() ? count.captured(1).toInt() : 0;
}

void Key(QWidget* field, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
    QApplication::sendEvent(field, &press);
    QApplication::sendEvent(field, &release);
}

// Puts `name` into the name dialog's field the way `entry` says, keeps what
// the field then holds, and presses OK.
ModalAnswers::Answer EnterName(const QString& name, Entry entry, QString* inField) {
    return [=](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        if (!dialog) return false;
        auto* field = dialog->findChild<QLineEdit*>();
        if (entry == kKeys) {
            const QList<uint> points = name.toUcs4();
            for (char32_t c : points) Key(field, QString::fromUcs4(&c, 1));
        } else if (entry == kPaste) {
            QGuiApplication::clipboard()->setText(name);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(name);
            QApplication::sendEvent(field, &commit);
        }
        *inField = field->text();
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
        return true;
    };
}

// The label as plain drawText() of `shown`, its one-line text, paints it, on
// white, in an image of `size` logical pixels at `scale` device pixels each.
QImage PlainLabel(const OverlayLabel& label, const QString& shown, QSize size, int scale) {
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    // Text sized for the screen, as the label's own fonts are.
    const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    const QFont font = FontOf(label.Font);
    const QFontMetricsF metrics(font);
    const QRectF box(label.Left, label.Top, std::ceil(metrics.horizontalAdvance(shown)),
                     std::ceil(metrics.height()));
    QPainter painter(&image);
    painter.fillRect(box, ColorOf(label.BackColor));
    painter.setFont(font);
    painter.setPen(ColorOf(label.ForeColor));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    return image;
}

// Device pixels inside `area` (logical, of `shown`) that differ clearly
// from `wanted`; `origin` is where the area's logical (0, 0) lies in `shown`.
double DifferingShare(const QImage& shown, QPoint origin, const QImage& wanted, QRect area) {
    const int scale = qRound(wanted.devicePixelRatio());
    const QRect pixels(area.topLeft() * scale, area.size() * scale);
    int differing = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QRgb a = shown.pixel(QPoint(x, y) + origin * scale), b = wanted.pixel(x, y);
            differing += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                   std::abs(qBlue(a) - qBlue(b))}) > 64;
        }
    return pixels.isEmpty() ? 0 : double(differing) / (pixels.width() * pixels.height());
}

}  // namespace

class BadNamesTest : public WindowTest {
    Q_OBJECT
    QTemporaryDir scratch;
    QString redPicture;

    // What of the name label can be seen in gamen.
    static QRect SeenBox(const Form& f) {
        return BoundsOf(f.Label7).toAlignedRect() & QRect(0, 0, f.gamen.width, f.gamen.height);
    }
    // Drags P to `degrees` through gamen's real mouse events.
    static void DragP(Form1& window, double degrees) {
        const Form& f = window.form();
        DrawingArea* gamen = window.gamen();
        const QPoint from = QPointF(f.px, f.py).toPoint();
        const QPoint to = PointOf(PointAt(f.centerX, f.centerY, degrees, 200)).toPoint();
        QTest::mousePress(gamen, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(gamen, (from + to) / 2);
        QTest::mouseMove(gamen, to);
        QTest::mouseRelease(gamen, Qt::LeftButton, Qt::NoModifier, to);
    }

private slots:
    void initTestCase() {
        QVERIFY(scratch.isValid());
        UseNoPrintingService(scratch);
        redPicture = scratch.filePath(QStringLiteral("red.png"));
        QImage red(60, 60, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(redPicture));
    }

    void shownAndPrinted_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("entry");
        // What the one-line label shows of the name, where that is not the
        // name itself: every control character and line or paragraph
        // separator becomes a space.
        QTest::addColumn<QString>("shownName");

        QTest::newRow("latin-kana-100000-pasted")
            << Repeat(QStringLiteral(u"Taro Yamada 山田たろう "), kLongName) << int(kPaste)
            << QString();
        // One right-to-left run with no left-to-right letter: what shows
        // beside the colon is the name's logical end.
        QTest::newRow("rtl-100000-pasted")
            << Repeat(QStringLiteral(u"שלום עולם مرحبا بالعالم 2024 "), kLongName, u'ש')
            << int(kPaste) << QString();
        QTest::newRow("emoji-100000-pasted")
            << Repeat(
                   QStringLiteral(u"👩‍👩‍👧‍👦 👍🏽 🇯🇵 🏳️‍🌈 "),
                   kLongName, QChar(0x263A))
            << int(kPaste) << QString();
        QTest::newRow("field-default-limit-plus-one-pasted")
            << Repeat(QStringLiteral(u"あ"), 32768) << int(kPaste) << QString();
        QTest::newRow("one-letter-and-a-million-marks-pasted")
            << Combining(U'H', 1'000'000) << int(kPaste) << QString();
        QTest::newRow("past-the-limit-typed")
            << Repeat(QStringLiteral(u"ab"), 300) << int(kKeys) << QString();
        QTest::newRow("emoji-across-the-limit-pasted")
            << Repeat(QStringLiteral(u"a"), kLongestName - 1) + QStringLiteral(u"👍🏽")
            << int(kPaste) << QString();
        QTest::newRow("emoji-across-the-limit-typed")
            << Repeat(QStringLiteral(u"a"), kLongestName - 1) + QStringLiteral(u"👍🏽")
            << int(kKeys) << QString();

        const auto with = [](QChar c) { return QStringLiteral(u"太") + c + QStringLiteral(u"郎"); };
        QTest::newRow("nul-pasted") << with(QChar(0)) << int(kPaste) << QStringLiteral(u"太 郎");
        QTest::newRow("carriage-return-pasted")
            << with(u'\r') << int(kPaste) << QStringLiteral(u"太 郎");
        QTest::newRow("line-feed-pasted") << with(u'\n') << int(kPaste) << QStringLiteral(u"太 郎");
        QTest::newRow("crlf-at-end-pasted")
            << QStringLiteral(u"太郎\r\n") << int(kPaste) << QStringLiteral(u"太郎  ");
        QTest::newRow("tab-pasted") << with(u'\t') << int(kPaste) << QStringLiteral(u"太 郎");
        QTest::newRow("escape-pasted")
            << with(QChar(0x1b)) << int(kPaste) << QStringLiteral(u"太 郎");
        QTest::newRow("next-line-u0085-pasted")
            << with(QChar(0x85)) << int(kPaste) << QStringLiteral(u"太 郎");
        QTest::newRow("string-terminator-u009c-pasted")
            << with(QChar(0x9c)) << int(kPaste) << QStringLiteral(u"太 郎");
        QTest::newRow("line-separator-u2028-pasted")
            << with(QChar(0x2028)) << int(kPaste) << QStringLiteral(u"太 郎");
        QTest::newRow("paragraph-separator-u2029-pasted")
            << with(QChar(0x2029)) << int(kPaste) << QStringLiteral(u"太 郎");
        QTest::newRow("only-controls-pasted")
            << QStringLiteral(u"\r\n\t\u2028") << int(kPaste) << QStringLiteral(u"    ");

        QTest::newRow("arabic-typed") << QStringLiteral(u"محمد علي") << int(kKeys) << QString();
        QTest::newRow("hebrew-typed") << QStringLiteral(u"דוד לוי") << int(kKeys) << QString();
        QTest::newRow("rtl-latin-digits-typed")
            << QStringLiteral(u"Ali علي 123 דוד 45 Smith") << int(kKeys) << QString();
        QTest::newRow("arabic-input-method")
            << QStringLiteral(u"فاطمة ٢٠٢٤") << int(kInputMethod) << QString();
        QTest::newRow("emoji-sequences-typed")
            << QStringLiteral(
                   u"👩‍👩‍👧‍👦👍🏽👋🏿🇯🇵🇺🇳🏳️‍🌈")
            << int(kKeys) << QString();
        QTest::newRow("emoji-input-method")
            << QStringLiteral(u"花子👩🏽‍🚀") << int(kInputMethod) << QString();

        const auto around = [](QString middle) { return QStringLiteral(u"a") + middle + u'b'; };
        QTest::newRow("lone-high-surrogate-pasted")
            << around(QChar(0xD800)) << int(kPaste) << QString();
        QTest::newRow("lone-low-surrogate-pasted")
            << around(QChar(0xDC00)) << int(kPaste) << QString();
        QTest::newRow("swapped-pair-pasted")
            << around(QString(QChar(0xDC00)) + QChar(0xD800)) << int(kPaste) << QString();
        QTest::newRow("lone-surrogate-at-end-input-method")
            << QStringLiteral(u"花子") + QChar(0xD800) << int(kInputMethod) << QString();

        QTest::newRow("zalgo-typed")
            << Combining(U'Z', 20) + Combining(U'a', 25) + Combining(U'l', 30) << int(kKeys)
            << QString();
        QTest::newRow("combining-flood-pasted")
            << Combining(U'H', 5000) << int(kPaste) << QString();

        QTest::newRow("bold-markup-typed") << QStringLiteral("<b>x</b>") << int(kKeys) << QString();
        QTest::newRow("image-markup-typed")
            << QStringLiteral("<img src=\"%1\">").arg(redPicture) << int(kKeys) << QString();
        QTest::newRow("entity-typed")
            << QStringLiteral("&amp; &lt;i&gt;") << int(kKeys) << QString();
        QTest::newRow("mnemonic-ampersands-typed")
            << QStringLiteral("&x &&y&") << int(kKeys) << QString();
    }

    void shownAndPrinted() {
        QFETCH(QString, typed);
        QFETCH(int, entry);
        QFETCH(QString, shownName);
        Form& f = this->f();
        Widgets& w = this->w();
        const QString pdf = scratch.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));

        QString inField;
        ModalAnswers answers;
        answers.Then(EnterName(typed, Entry(entry), &inField));
        PdfPrintService print(pdf);
        Command6_Click(f, *window->gamen(), print);
        QVERIFY(answers.AllAnswered());
        QCOMPARE(answers.unexpected, QStringList());
        // What the field took is the name, shown and printed in full.
        const QString name = Kept(typed);
        QVERIFY2(inField == name, qPrintable(Difference(inField, name)));
        const QString caption = QStringLiteral(u"名前：") + Written(name);
        const QString written = QString::fromStdString(f.Label7.Caption);
        QVERIFY2(written == caption, qPrintable(Difference(written, caption)));
        QCOMPARE(PdfPageCount(pdf), 1);

        // One line in a box that fits it (measuring and laying out a long
        // line may round a pixel apart at its far end).
        const QFontMetricsF metrics(FontOf(f.Label7.Font));
        const QString shown =
            QStringLiteral(u"名前：") + (shownName.isNull() ? Written(name) : shownName);
        const QRectF box = BoundsOf(f.Label7);
        QCOMPARE(box.topLeft(), QPointF(8, 8));
        QCOMPARE(box.height(), std::ceil(metrics.height()));
        QVERIFY2(std::abs(box.width() - std::ceil(metrics.horizontalAdvance(shown))) <= 1,
                 qPrintable(QStringLiteral("box %1 wide").arg(box.width())));

        // On the screen and in the printed picture, at twice the pixels, as
        // plain drawing of the one-line text shows it: markup as typed, no
        // picture loaded from a path.
        const QRect seen = SeenBox(f);
        const QImage screen = RenderGamen(*window);
        const double onScreen =
            DifferingShare(screen, {}, PlainLabel(f.Label7, shown, w.gamen->size(), 1), seen);
        QVERIFY2(onScreen <= kInkSlack, qPrintable(QString::number(onScreen)));
        QCOMPARE(CountPixels(screen, seen, qRgb(255, 0, 0)), 0);
        const QImage printed = WindowPicture(*window, 2);
        const double onPaper =
            DifferingShare(printed, w.gamen->mapTo(window.get(), QPoint()),
                           PlainLabel(f.Label7, shown, w.gamen->size(), 2), seen);
        QVERIFY2(onPaper <= kInkSlack, qPrintable(QString::number(onPaper)));

        // The window goes on: P follows a drag and gamen repaints around
        // the name, which stays as it was.
        DragP(*window, 250);
        QVERIFY2(std::abs(f.angleP - 250) <= kAngleSlack, qPrintable(QString::number(f.angleP)));
        QCOMPARE(f.dragTarget, 0);
        const QImage after = RenderGamen(*window);
        QVERIFY(after != screen);
        QCOMPARE(after.copy(seen), screen.copy(seen));
    }

    // A print that fails with a long name in the label: the message box
    // says what happened in its own words, and the window goes on.
    void failedPrintWithLongName() {
        SystemPrintService system;
        auto window = MakeWindow(system);
        Form& f = window->form();
        Widgets& w = window->widgets();
        const QString name = Repeat(QStringLiteral(u"Taro Yamada 山田たろう "), kLongName);
        QString inField;
        std::optional<QString> message;
        ModalAnswers answers;
        answers.Then(EnterName(name, kPaste, &inField));
        answers.Then(DismissMessage(&message));
        QTest::mouseClick(w.Command6, Qt::LeftButton);
        QVERIFY(answers.AllAnswered());
        QCOMPARE(answers.unexpected, QStringList());
        QVERIFY2(message.has_value(), "no message box");
        QCOMPARE(*message, print_problem::kNoPrinter);
        QVERIFY(QString::fromStdString(f.Label7.Caption) == QStringLiteral(u"名前：") + Kept(name));
        DragP(*window, 250);
        QVERIFY2(std::abs(f.angleP - 250) <= kAngleSlack, qPrintable(QString::number(f.angleP)));
    }

    // A label painted once and then changed shows the change at once: what
    // was measured and laid out for it is worked out anew.
    void labelFollowsChanges_data() {
        QTest::addColumn<QString>("change");
        for (const char* change : {"caption", "longer-caption", "font", "text-colour",
                                   "back-colour", "moved", "moved-to-the-left-edge"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }

    void labelFollowsChanges() {
        QFETCH(QString, change);
        OverlayLabel label;
        label.Caption =
            (QStringLiteral(u"名前：") + Repeat(QStringLiteral(u"שלום abc "), 2000)).toStdString();
        label.Font = TextFont{"IPAPGothic", 12, false, true};
        label.Left = 8;
        label.Top = 8;
        const QSize area(806, 80);
        QImage image(area, QImage::Format_ARGB32_Premultiplied);
        LabelMemo memo;
        const auto paint = [&] {
            image.fill(Qt::white);
            QPainter painter(&image);
            memo.Paint(painter, label);
        };
        paint();
        const OverlayLabel before = label;

        if (change == "caption") label.Caption = "名前：花子";
        if (change == "longer-caption") label.Caption += " 花子";
        if (change == "font") label.Font.points = 20;
        if (change == "text-colour") label.ForeColor = RgbOf(255, 0, 0);
        if (change == "back-colour") label.BackColor = RgbOf(255, 255, 0);
        if (change == "moved") label.Top = 40.5;
        if (change == "moved-to-the-left-edge") label.Left = -20000.25;
        QVERIFY(!(label == before));
        paint();
        const QRect whole(QPoint(), area);
        const double share = DifferingShare(
            image, {}, PlainLabel(label, QString::fromStdString(label.Caption), area, 1), whole);
        QVERIFY2(share <= kInkSlack, qPrintable(QString::number(share)));
    }
};

QTEST_MAIN(BadNamesTest)
#include "test_bad_names.moc"
