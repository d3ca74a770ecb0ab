// Printing: the page arithmetic, the name dialog driven for real, the name
// label, failures reported without losing anything, and the figure after a
// print. Pages go to PDF files; no test here reaches a real printer queue.
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <tuple>

#include "NameDialog.h"
#include "PagePlan.h"
#include "PdfPrintService.h"
#include "PrintButton.h"
#include "PrintProblems.h"
#include "RasterImage.h"
#include "SystemPrintService.h"
#include "TestPixels.h"
#include "TestSupport.h"
#include "WindowPrint.h"
#include "print/ModalAnswers.h"
#include "print/PdfPages.h"

namespace {

// Runs the print path from its arithmetic to the finished PDF and checks what it leaves behind.
// The scale and page plan are tried on numbers alone; the other tests make a window, queue answers
// for the modal dialogs, start a print by the button or by calling its handler with a chosen
// service, and then look at the file, the caption and the figure. A snapshot taken before the
// print and compared afterwards shows whether work was lost. The tests share one scratch folder,
// set up before any of them runs.
constexpr double kTolerance = 0.01;

const QSizeF kWindow(917, 687);

// Print services a failing print is tried with; the system's printer also
// where only a couple more files can be opened once OK is pressed.
enum PrinterKind { kSystemPrinter, kSystemPrinterFewFiles, kPdfWithoutFile, kUnwritableFile };

// The files this process has open now.
int OpenFiles() {
    // Less the folder's own, open while it is read.
    return QDir(QStringLiteral("/proc/self/fd"))
               .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
               .size() -
           1;
}

// Leaves room for `spare` more open files while it lives.
class FewFiles {
public:
    // The limit bounds descriptor numbers: with 0 to 9 in use, a limit of 12 leaves two. Only the
    // soft limit is lowered; the hard one stays, so the destructor may raise it back without
    // special rights.
    explicit FewFiles(int spare) {
        ::getrlimit(RLIMIT_NOFILE, &old_);
        rlimit low = old_;
        low.rlim_cur = rlim_t(OpenFiles() + spare);
        ::setrlimit(RLIMIT_NOFILE, &low);
    }
    ~FewFiles() { ::setrlimit(RLIMIT_NOFILE, &old_); }

private:
    rlimit old_{};
};

// Everything a print must leave as it was, apart from the name label.
struct Kept {
    // A deep copy, so that drawing into the raster later cannot change the snapshot along with it.
    QImage raster;
    std::array<OverlayLine, 5> figureLines, straightLines;
    std::array<OverlayLine, 10> traceLines;
    std::array<OverlayLabel, 5> pointNames;
    std::array<OverlayLabel, 10> traceLabels;
    std::tuple<double, double, double, int, int, int, int, int, std::int16_t, float, float> state;

    // Values are matched to members by position. Line1 and Line4, like several of the ints, have
    // the same type, so a swap would still compile and compare, but under the wrong names. A new
    // piece of state that a print must keep has to be added both to the members and here.
    static Kept Of(const Form& f) {
        return {ImageOf(f.gamen.raster).copy(),
                f.Line1,
                f.Line4,
                f.Line5,
                f.Label2,
                f.Label3,
                {f.angleP, f.angleA, f.angleB, f.turnsA, f.turnsB, f.memoMode, f.lineMode,
                 f.lineSlot, f.traceCount, f.lastX, f.lastY}};
    }
    // Compares member by member. Label7 is not among them, because a print that goes ahead changes
    // its caption.
    bool operator==(const Kept&) const = default;
};

// Leaves a memo stroke in the raster, a straight line and a trace on the
// figure, so that a print has something to lose.
void AddWork(Form1& window) {
    Form& f = window.form();
    Raster& raster = f.gamen.raster;
    raster.SetDrawWidth(5);
    // The middle of this stroke is (170, 580), the pixel figureIsCleanAfterPrint looks at; moving
    // the stroke means moving that point too.
    raster.Segment(40, 560, 300, 600, qRgb(255, 0, 0));
    raster.SetDrawWidth(1);
    f.Line4[0].X1 = 50;
    f.Line4[0].X2 = 700;
    f.Line4[0].Y1 = f.Line4[0].Y2 = 610;
    f.Line5[0].X1 = f.Line5[1].X1 = 500;
    f.Label3[0].Left = 480;
    f.traceCount = 1;
    // The fields above are written directly, so the picture area is told to repaint afterwards.
    window.gamen()->Refresh();
}

// The rightmost column of dark text pixels inside `area`, or -1.
int RightmostInk(const QImage& image, QRect area) {
    // Columns are searched from the right, so the first dark pixel found is the answer. The limit
    // of 100 passes over the pale edges of smoothed text. Pure red has a grey value of 87 and
    // would count as ink too, so callers must look for red separately.
    for (int x = area.right(); x >= area.left(); --x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 100) return x;
    return -1;
}

}  // namespace

class PrintingTest : public QObject {
    Q_OBJECT
    QTemporaryDir scratch;

private slots:
    // Qt Test calls this slot before the others, and a failure here keeps them from running.
    void initTestCase() {
        QVERIFY(scratch.isValid());
        UseNoPrintingService(scratch);
    }

    void pictureScale_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("scale");
        // The expected scale is the smallest whole multiple of the ratio that reaches 2: 1.25 and
        // 1.5 are doubled to 2.5 and 3, while 2 and 3 stay as they are. A ratio of 0 has no such
        // multiple and still must give 2.
        QTest::newRow("plain-screen") << 1.0 << 2.0;
        QTest::newRow("ratio-1.25") << 1.25 << 2.5;
        QTest::newRow("ratio-1.5") << 1.5 << 3.0;
        QTest::newRow("ratio-2") << 2.0 << 2.0;
        QTest::newRow("ratio-3") << 3.0 << 3.0;
        QTest::newRow("below-one") << 0.5 << 2.0;
        QTest::newRow("no-ratio") << 0.0 << 2.0;
    }
    // The printed picture holds each of the raster's device pixels as a
    // whole number of its own, and is never coarser than twice the window.
    void pictureScale() {
        QFETCH(double, ratio);
        QTEST(PictureScale(ratio), "scale");
    }

    void pagePlan_data() {
        QTest::addColumn<QPageLayout>("printerLayout");
        QTest::addColumn<int>("resolution");
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<QRectF>("expectedTarget");

        // Without margins the whole sheet is the paint area, so the expected numbers follow from
        // the paper size. Turned, it is 842 x 595: 595 / 687 is about 0.866, which makes the
        // window 794.2 wide and leaves 23.9 on either side.
        const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
        // A4 is 595 x 842 points; landscape at 72 dpi its height limits the window.
        QTest::newRow("a4-portrait-turned-height-bound")
            << a4 << 72 << kWindow << QRectF(23.9, 0, 794.2, 595);
        QPageLayout a4Landscape = a4;
        a4Landscape.setOrientation(QPageLayout::Landscape);
        // A layout that is landscape to begin with must stay so, not be turned a second time.
        QTest::newRow("a4-already-landscape")
            << a4Landscape << 72 << kWindow << QRectF(23.9, 0, 794.2, 595);
        // Letter, half-inch margins, 300 dpi: 3000 x 2250 pixels inside the
        // margins, where the width limits the window.
        const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                 QMarginsF(36, 36, 36, 36), QPageLayout::Point);
        // The scale is 3000 / 917, about 3.27, giving a height of 2247.55; the 2.45 left of 2250
        // is split above and below.
        QTest::newRow("letter-margins-width-bound")
            << letter << 300 << kWindow << QRectF(0, 1.22, 3000, 2247.55);
        // The height limits again: 595 / 200 is 2.975, so the width is 297.5, with 272.25 on
        // either side.
        QTest::newRow("tall-picture-centred-across")
            << a4 << 72 << QSizeF(100, 200) << QRectF(272.25, 0, 297.5, 595);
        QTest::newRow("empty-picture") << a4 << 72 << QSizeF() << QRectF();
    }

    void pagePlan() {
        QFETCH(QPageLayout, printerLayout);
        QFETCH(int, resolution);
        QFETCH(QSizeF, picture);
        QFETCH(QRectF, expectedTarget);

        const PagePlan plan = PlanPage(printerLayout, resolution, picture);
        QCOMPARE(plan.layout.orientation(), QPageLayout::Landscape);
        QVERIFY(plan.paintRect.width() > plan.paintRect.height());
        const auto near = [](double a, double b) { return std::abs(a - b) <= kTolerance; };
        QVERIFY2(near(plan.target.x(), expectedTarget.x()) &&
                     near(plan.target.y(), expectedTarget.y()) &&
                     near(plan.target.width(), expectedTarget.width()) &&
                     near(plan.target.height(), expectedTarget.height()),
                 qPrintable(QStringLiteral("target %1,%2 %3x%4")
                                .arg(plan.target.x())
                                .arg(plan.target.y())
                                .arg(plan.target.width())
                                .arg(plan.target.height())));
        // An empty picture gets an empty target, whose height of 0 would be a divisor below.
        if (picture.isEmpty()) return;
        // The target touches two edges of the paint area, so it is drawn in by the tolerance
        // first; otherwise rounding alone could put it outside.
        QVERIFY(plan.paintRect.contains(
            plan.target.adjusted(kTolerance, kTolerance, -kTolerance, -kTolerance)));
        QVERIFY(
            near(plan.target.width() / plan.target.height(), picture.width() / picture.height()));
        // The plan's scale is device pixels per unit of the picture, and must agree with the
        // target it comes with.
        QVERIFY(near(plan.scale * picture.width(), plan.target.width()));

        // A real printer given the planned layout paints in the same area.
        QPrinter printer;
        // PDF output lets QPrinter work with no printer installed.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(resolution);
        QVERIFY(printer.setPageLayout(plan.layout));
        QCOMPARE(printer.pageRect(QPrinter::DevicePixel).size(), plan.paintRect.size());
    }

    void nameDialog() {
        QCOMPARE(NamePrompt(), QStringLiteral(u"名前を入力してください。\r\r"
                                              u"名前を入力しないと印刷できません。"));
        auto window = MakeWindow();
        Widgets& w = window->widgets();
        DialogSeen seen;
        ModalAnswers answers;
        // The answer is queued before the click, because the dialog is opened and closed within
        // it: the checks straight after already read what was seen.
        answers.Then(AnswerName(&seen, QString(), /*ok=*/false));
        QTest::mouseClick(w.Command6, Qt::LeftButton);
        QVERIFY(seen.opened);
        QCOMPARE(answers.unexpected, QStringList());
        QCOMPARE(seen.title, QStringLiteral(u"印刷"));
        QCOMPARE(seen.initialText, QString());
        // The two carriage returns show as two line breaks: three lines,
        // the middle one empty, drawn as plain text.
        QCOMPARE(seen.label, QStringLiteral(u"名前を入力してください。\n\n"
                                            u"名前を入力しないと印刷できません。"));
        QCOMPARE(seen.labelLines, 3);
        QVERIFY(seen.plainLabel);
        // Qt's own texts of the dialog are Japanese too, whatever the locale.
        QCOMPARE(seen.okText, QStringLiteral("OK"));
        QCOMPARE(seen.cancelText, QStringLiteral(u"キャンセル"));
        QVERIFY2(seen.fieldMenu.size() >= 6 && seen.fieldMenu.front().startsWith(u"元に戻す"),
                 qPrintable(seen.fieldMenu.join(u" | ")));
        // Three Latin letters in a row mark a text left untranslated. A lone access key, as in
        // 元に戻す(U), passes.
        for (const QString& entry : seen.fieldMenu)
            QVERIFY2(!entry.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3}"))),
                     qPrintable(entry));
    }

    void nameAnswers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("prints");

        // The text typed before cancelling must not count: the dialog's result decides, not the
        // content of the field.
        QTest::newRow("cancel") << QStringLiteral(u"太郎") << false << false;
        QTest::newRow("empty") << QString() << true << false;
        // Blanks are a name like any other. Only a text of length zero is refused, so trimming the
        // input would break this row and the next.
        QTest::newRow("three-blanks") << QStringLiteral("   ") << true << true;
        QTest::newRow("three-full-width-blanks")
            << QStringLiteral(u"\u3000\u3000\u3000") << true << true;
        QTest::newRow("two-characters") << QStringLiteral(u"太郎") << true << true;
    }

    void nameAnswers() {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(bool, prints);

        auto window = MakeWindow();
        Form& f = window->form();
        // The caption an earlier print left.
        const std::string earlier = "名前：花子";
        f.Label7.Caption = earlier;
        AddWork(*window);
        const Kept before = Kept::Of(f);
        // One file per row, so that a PDF from an earlier row cannot be taken for this one's.
        const QString pdf = scratch.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));

        DialogSeen seen;
        ModalAnswers answers;
        answers.Then(AnswerName(&seen, typed, ok));
        PdfPrintService print(pdf);
        // Calling the handler directly, not through the button, lets the test hand in its own
        // print service.
        Command6_Click(f, *window->gamen(), print);
        QVERIFY(seen.opened);
        QCOMPARE(answers.unexpected, QStringList());
        // Checked before the branch, so it holds for refused and finished prints alike.
        QVERIFY(Kept::Of(f) == before);
        if (!prints) {
            QCOMPARE(f.Label7.Caption, earlier);
            QVERIFY(!QFile::exists(pdf));
            return;
        }
        // The caption is the prefix plus the typed text, blanks included.
        QCOMPARE(QString::fromStdString(f.Label7.Caption), QStringLiteral(u"名前：") + typed);
        const PdfPages pages = ReadPdf(pdf);
        QCOMPARE(pages.count, 1);
        QCOMPARE(pages.title, QStringLiteral(u"円周角の定理"));
        QVERIFY2(pages.size.width() > pages.size.height(),
                 qPrintable(QStringLiteral("page %1 x %2 points is not landscape")
                                .arg(pages.size.width())
                                .arg(pages.size.height())));
    }

    void nameShownAsTyped_data() {
        QTest::addColumn<QString>("name");
        const QString picture = scratch.filePath(QStringLiteral("red.png"));
        QImage red(60, 60, QImage::Format_RGB32);
        red.fill(Qt::red);
        // The picture has to exist for the image row to prove anything: with no file at the path,
        // no red would appear even if the tag were obeyed.
        QVERIFY(red.save(picture));

        QTest::newRow("bold-markup") << QStringLiteral("<b>x</b>");
        QTest::newRow("image-markup") << QStringLiteral("<img src=\"%1\">").arg(picture);
    }

    void nameShownAsTyped() {
        QFETCH(QString, name);
        auto window = MakeWindow();
        Form& f = window->form();
        DialogSeen seen;
        ModalAnswers answers;
        answers.Then(AnswerName(&seen, name));
        PdfPrintService print(scratch.filePath(QStringLiteral("markup.pdf")));
        Command6_Click(f, *window->gamen(), print);
        QVERIFY(seen.opened);
        QCOMPARE(QString::fromStdString(f.Label7.Caption), QStringLiteral(u"名前：") + name);

        const QImage shown = RenderGamen(*window);
        const QRectF box = BoundsOf(f.Label7);
        QCOMPARE(box.topLeft(), QPointF(8, 8));
        QCOMPARE(shown.pixel(box.topLeft().toPoint() + QPoint(1, 1)), qRgb(255, 255, 255));
        // Black text on white, reaching as far as the markup's own last
        // characters reach: the tags are drawn, not obeyed.
        const QFontMetricsF metrics(FontOf(f.Label7.Font));
        // The last character is left out because its ink ends before its full advance. Had the
        // tags been obeyed, <b>x</b> would have shrunk to one letter and ended far short of this.
        const QString shortened = QString::fromStdString(f.Label7.Caption).chopped(1);
        const int reach = RightmostInk(shown, box.toAlignedRect());
        QVERIFY2(reach >= box.left() + metrics.horizontalAdvance(shortened),
                 qPrintable(QStringLiteral("text ends at x %1").arg(reach)));
        // No picture loaded from the path.
        QCOMPARE(CountPixels(shown, QRect(0, 0, 806, 70), qRgb(255, 0, 0)), 0);
    }

    void failedPrintKeepsEverything_data() {
        // The kind of printer travels as an int, which Qt Test can store without registering the
        // enum.
        QTest::addColumn<int>("printer");
        QTest::addColumn<QString>("message");
        QTest::newRow("no-printing-service") << int(kSystemPrinter) << print_problem::kNoPrinter;
        QTest::newRow("two-files-to-spare")
            << int(kSystemPrinterFewFiles) << print_problem::kTooFewFiles;
        QTest::newRow("pdf-without-file-name") << int(kPdfWithoutFile) << print_problem::kNoPrinter;
        QTest::newRow("painter-cannot-begin")
            << int(kUnwritableFile) << print_problem::kCannotBegin;
    }

    void failedPrintKeepsEverything() {
        QFETCH(int, printer);
        QFETCH(QString, message);
        SystemPrintService system;
        // The folder "missing" is not created in the scratch folder, so this file cannot be opened
        // for writing.
        PdfPrintService pdf(printer == kPdfWithoutFile
                                ? QString()
                                : scratch.filePath(QStringLiteral("missing/page.pdf")));
        const bool onSystem = printer == kSystemPrinter || printer == kSystemPrinterFewFiles;
        // The cast gives both branches a common type; the two services are otherwise unrelated to
        // the conditional. Both are declared before the window, so they outlive it.
        PrintService& failing = onSystem ? static_cast<PrintService&>(system) : pdf;
        auto window = MakeWindow(failing);
        Form& f = window->form();
        Widgets& w = window->widgets();
        AddWork(*window);
        const Kept before = Kept::Of(f);

        DialogSeen seen;
        std::optional<QString> shown;
        // Held outside the answer below, so that the lowered limit lasts from the press of OK
        // until the click returns.
        std::optional<FewFiles> fewFiles;
        ModalAnswers answers;
        // The limit drops only once the name has been given, so the dialog itself opens with files
        // to spare. A false from AnswerName is passed on with the limit untouched.
        answers.Then([&](QWidget* modal) {
            if (!AnswerName(&seen, QStringLiteral(u"太郎"))(modal)) return false;
            if (printer == kSystemPrinterFewFiles) fewFiles.emplace(2);
            return true;
        });
        // The second modal expected is the message box, whose text is kept for comparison.
        answers.Then(DismissMessage(&shown));
        QTest::mouseClick(w.Command6, Qt::LeftButton);
        // The limit is lifted before the checks and the second print, which open files of their
        // own.
        fewFiles.reset();
        QVERIFY(seen.opened);
        // The busy cursor of the wait for the printing service is gone.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QVERIFY2(shown.has_value(), "no message box");
        QCOMPARE(answers.unexpected, QStringList());
        QCOMPARE(*shown, message);
        QVERIFY(Kept::Of(f) == before);
        // Unlike a cancelled dialog, a failed print keeps the new name: the caption is set even
        // though no page comes out.
        QCOMPARE(f.Label7.Caption, std::string("名前：太郎"));

        // The program goes on: the next print works.
        PdfPrintService after(scratch.filePath(QStringLiteral("after-failure.pdf")));
        answers.Then(AnswerName(&seen, QStringLiteral(u"次郎")));
        Command6_Click(f, *window->gamen(), after);
        QVERIFY(answers.AllAnswered());
        QCOMPARE(ReadPdf(after.file()).count, 1);
        QCOMPARE(f.Label7.Caption, std::string("名前：次郎"));
    }

    void figureIsCleanAfterPrint() {
        auto window = MakeWindow();
        Form& f = window->form();
        Widgets& w = window->widgets();
        // Copied from a fresh window, this is the state that both ways of clearing below must
        // bring back.
        const QImage clean = ImageOf(f.gamen.raster).copy();
        AddWork(*window);
        const QImage worked = ImageOf(f.gamen.raster).copy();
        // Makes sure there was something to lose; without it the comparisons further on could pass
        // on an untouched raster.
        QVERIFY(worked != clean);

        DialogSeen seen;
        ModalAnswers answers;
        answers.Then(AnswerName(&seen, QStringLiteral(u"太郎")));
        PdfPrintService print(scratch.filePath(QStringLiteral("clean.pdf")));
        Command6_Click(f, *window->gamen(), print);
        QVERIFY(seen.opened);
        QCOMPARE(ImageOf(f.gamen.raster), worked);

        const QPoint stroke(170, 580);
        QCOMPARE(RenderGamen(*window).pixel(stroke), qRgb(255, 0, 0));
        // A right click well away from the stroke must wipe the memo drawing in the raster and on
        // the screen.
        QTest::mouseClick(w.gamen, Qt::RightButton, Qt::NoModifier, QPoint(750, 600));
        QCOMPARE(ImageOf(f.gamen.raster), clean);
        QCOMPARE(RenderGamen(*window).pixel(stroke), qRgb(255, 255, 255));

        // The stroke was just erased, so it is drawn again for the button to clear.
        AddWork(*window);
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QCOMPARE(ImageOf(f.gamen.raster), clean);
        QCOMPARE(RenderGamen(*window).pixel(stroke), qRgb(255, 255, 255));
    }
};

// Supplies the application object that the windows, dialogs and fonts used here depend on.
QTEST_MAIN(PrintingTest)
#include "test_printing.moc"
