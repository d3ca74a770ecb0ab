// Printing through a real CUPS server: the window goes to the default queue,
// and the PDF its cups-pdf backend writes is checked page by page and pixel
// by pixel. run_cups_print_test.sh starts the private server this runs
// against and names its queue and output folder in the environment.
#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include <signal.h>

#include "ModulePrintService.h"
#include "PointerEvents.h"
#include "PrintButton.h"
#include "PrintProblems.h"
#include "SignalsEndTheLoop.h"
#include "SystemPrintService.h"
#include "SystemPrinter.h"
#include "TestSupport.h"
#include "WindowPrint.h"
#include "print/ModalAnswers.h"
#include "print/SignalDuringPrint.h"

namespace {

constexpr int kJobTimeoutMs = 90'000;
// A hung server must be reported well before this; unbounded, Qt waits for
// about two minutes.
constexpr int kHungServerMs = 15'000;
constexpr int kPageDpi = 100;
// The page holds a compressed picture, scaled twice on its way.
constexpr int kColourTolerance = 60;

// Runs a command-line tool; its standard output, or nothing if it failed.
std::optional<QByteArray> Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

QStringList Pdfs(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

// Waits until the server has no unfinished job and a new PDF lies in
// `folder`; returns its path.
QString WaitForPdf(const QString& folder, const QStringList& before) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kJobTimeoutMs) {
        QStringList now = Pdfs(folder);
        for (const QString& old : before) now.removeAll(old);
        const auto jobs = Run(QStringLiteral("lpstat"), {QStringLiteral("-o")});
        if (!now.isEmpty() && jobs && jobs->trimmed().isEmpty())
            return QDir(folder).filePath(now.front());
        QTest::qWait(200);
    }
    return {};
}

// cups-pdf names the PDF after the job's title, each byte of its UTF-8 in
// octal followed by an underscore, and cuts a long title short.
QString TitleInFileName(const QString& start) {
    QString name;
    for (const char byte : start.toUtf8()) name += QString::number(uchar(byte), 8) + u'_';
    return name;
}

bool Near(QRgb actual, QRgb expected) {
    return std::abs(qRed(actual) - qRed(expected)) <= kColourTolerance &&
           std::abs(qGreen(actual) - qGreen(expected)) <= kColourTolerance &&
           std::abs(qBlue(actual) - qBlue(expected)) <= kColourTolerance;
}

QString Describe(QRgb c) {
    return QStringLiteral("rgb(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

// The bounding box of everything that is not paper white.
QRect InkBounds(const QImage& page) {
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb c = page.pixel(x, y);
            if (qRed(c) < 235 || qGreen(c) < 235 || qBlue(c) < 235) box |= QRect(x, y, 1, 1);
        }
    return box;
}

// How the window's picture lies on the rendered page: turned by a multiple
// of 90 degrees clockwise and scaled into `box`.
struct Placement {
    int quarterTurns = 0;
    QRectF box;

    QPointF PageOf(QPointF w, QSizeF window) const {
        const double u = w.x() / window.width(), v = w.y() / window.height();
        switch (quarterTurns) {
            case 0:
                return {box.left() + u * box.width(), box.top() + v * box.height()};
            case 1:
                return {box.right() - v * box.width(), box.top() + u * box.height()};
            case 2:
                return {box.right() - u * box.width(), box.bottom() - v * box.height()};
            default:
                return {box.left() + v * box.width(), box.bottom() - u * box.height()};
        }
    }
};

// Mean colour difference between the window's own picture and the page,
// over a grid of points, for one way the picture may lie.
double Mismatch(const QImage& window, const QImage& page, const Placement& placement) {
    constexpr int kSteps = 40;
    double sum = 0;
    int n = 0;
    for (int i = 1; i < kSteps; ++i)
        for (int j = 1; j < kSteps; ++j) {
            const QPointF w(window.width() * i / double(kSteps),
                            window.height() * j / double(kSteps));
            const QPoint p = placement.PageOf(w, window.size()).toPoint();
            if (!page.rect().contains(p)) return 1e9;
            const QRgb a = window.pixel(w.toPoint()), b = page.pixel(p);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                   std::abs(qBlue(a) - qBlue(b));
            ++n;
        }
    return sum / (3.0 * n);
}

}  // namespace

class CupsPrintTest : public QObject {
    Q_OBJECT
    QString queue, out;
    // What the program prints with.
    ModulePrintService modulePrint;

    struct Outcome {
        bool asked = false;              // the name dialog opened
        std::optional<QString> message;  // the message box's text, if one opened
    };

    // Prints through the "印刷" button, answering the dialog with `name`.
    Outcome ClickPrint(Form1& window, const QString& name) {
        DialogSeen seen;
        Outcome outcome;
        ModalAnswers answers;
        answers.Then(AnswerName(&seen, name));
        answers.Then(DismissMessage(&outcome.message));
        QTest::mouseClick(window.widgets().Command6, Qt::LeftButton);
        outcome.asked = seen.opened;
        return outcome;
    }

    bool Admin(const QString& tool) { return Run(tool, {queue}).has_value(); }

private slots:
    void initTestCase() {
        queue = qEnvironmentVariable("INSCRIBED_PRINT_QUEUE");
        out = qEnvironmentVariable("INSCRIBED_PRINT_OUT");
        if (queue.isEmpty() || out.isEmpty())
            QFAIL("run this through tests/print/run_cups_print_test.sh");
        QCOMPARE(QPrinterInfo::defaultPrinterName(), queue);
    }

    void printsTheWindowOnOneLandscapePage() {
        auto window = MakeWindow(modulePrint);
        const QStringList before = Pdfs(out);
        const Outcome printed = ClickPrint(*window, QStringLiteral(u"太郎"));
        QVERIFY(printed.asked);
        QVERIFY2(!printed.message, qPrintable(printed.message.value_or(QString())));
        QCOMPARE(window->form().Label7.Caption, std::string("名前：太郎"));
        window->widgets().gamen->Refresh();
        const QImage expected = WindowPicture(*window, 1).convertToFormat(QImage::Format_RGB32);

        const QString pdf = WaitForPdf(out, before);
        QVERIFY2(!pdf.isEmpty(), "no PDF arrived from the print server");
        QVERIFY2(QFileInfo(pdf).fileName().startsWith(TitleInFileName(QStringLiteral(u"円周"))),
                 qPrintable(QFileInfo(pdf).fileName()));
        const auto info = Run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info);
        QVERIFY2(QRegularExpression(QStringLiteral(R"(Pages:\s+1\n)")).match(*info).hasMatch(),
                 info->constData());

        QTemporaryDir render;
        const QString stem = render.filePath(QStringLiteral("page"));
        QVERIFY(Run(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QString::number(kPageDpi), QStringLiteral("-png"),
                     QStringLiteral("-singlefile"), pdf, stem}));
        const QImage page =
            QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!page.isNull());

        // The picture is landscape on the sheet: its long side lies along
        // the sheet's long side, whether the sheet itself is landscape or a
        // portrait sheet carries the picture turned.
        const QRect ink = InkBounds(page);
        const bool sheetWide = page.width() > page.height();
        const bool inkWide = ink.width() > ink.height();
        const int sheetLong = std::max(page.width(), page.height());
        const int inkLong = std::max(ink.width(), ink.height());
        QVERIFY2(sheetWide == inkWide && inkLong > 0.8 * sheetLong,
                 qPrintable(QStringLiteral("picture %1x%2 on a %3x%4 sheet")
                                .arg(ink.width())
                                .arg(ink.height())
                                .arg(page.width())
                                .arg(page.height())));

        // Of the ways the picture could lie, the one that matches best must
        // match well, and must be upright on a landscape sheet.
        Placement best;
        double bestMismatch = 1e9;
        const int upright = inkWide ? 0 : 1;
        for (int turns : {upright, upright + 2}) {
            const Placement candidate{turns, QRectF(ink)};
            const double mismatch = Mismatch(expected, page, candidate);
            if (mismatch < bestMismatch) {
                bestMismatch = mismatch;
                best = candidate;
            }
        }
        QVERIFY2(bestMismatch < 20,
                 qPrintable(QStringLiteral("mean difference %1").arg(bestMismatch)));
        if (sheetWide) QCOMPARE(best.quarterTurns, 0);

        // Landmarks of the window, where they belong on the page.
        const struct {
            const char* what;
            QPoint at;  // in the window
            QRgb colour;
        } landmarks[] = {
            {"window background", {170, 25}, qRgb(192, 255, 192)},
            {"window background by the buttons", {870, 628}, qRgb(192, 255, 192)},
            {"drawing area", {776, 136}, qRgb(255, 255, 255)},
            {"blue wedge at O", {408, 385}, qRgb(0, 0, 255)},
        };
        for (const auto& mark : landmarks) {
            QVERIFY2(expected.pixel(mark.at) == mark.colour,
                     qPrintable(QStringLiteral("the window shows %1 at the %2")
                                    .arg(Describe(expected.pixel(mark.at)), mark.what)));
            const QPoint p = best.PageOf(mark.at, expected.size()).toPoint();
            QVERIFY2(Near(page.pixel(p), mark.colour),
                     qPrintable(QStringLiteral("%1 on the page at %2,%3 is %4")
                                    .arg(mark.what)
                                    .arg(p.x())
                                    .arg(p.y())
                                    .arg(Describe(page.pixel(p)))));
        }
    }

    // The server takes the connection but never answers: the window is
    // told within seconds, not minutes, and keeps painting while it waits.
    void hungServerIsReported() {
        const qint64 server = qEnvironmentVariableIntValue("INSCRIBED_PRINT_SERVER_PID");
        QVERIFY(server > 0);
        auto window = MakeWindow(modulePrint);
        Widgets& w = window->widgets();
        PaintCounter paints;
        w.gamen->installEventFilter(&paints);
        QTimer repaint;
        connect(&repaint, &QTimer::timeout, w.gamen, [&] { w.gamen->update(); });
        repaint.start(50);
        QVERIFY(::kill(pid_t(server), SIGSTOP) == 0);
        QElapsedTimer clock;
        clock.start();
        int paintsBefore = -1;
        DialogSeen seen;
        std::optional<QString> message;
        {
            // Gone before the next print, whose dialogs it would close.
            ModalAnswers answers;
            answers.Then([&](QWidget* modal) {
                paintsBefore = paints.paints;
                return AnswerName(&seen, QStringLiteral(u"太郎"))(modal);
            });
            answers.Then(DismissMessage(&message));
            QTest::mouseClick(w.Command6, Qt::LeftButton);
        }
        const qint64 answeredMs = clock.elapsed();
        QVERIFY(::kill(pid_t(server), SIGCONT) == 0);
        qInfo("a stopped print server was answered for in %lld ms", answeredMs);
        QVERIFY(seen.opened);
        QVERIFY2(message, "no message box");
        QCOMPARE(*message, print_problem::kServiceSilent);
        QVERIFY2(answeredMs < kHungServerMs, qPrintable(QString::number(answeredMs)));
        QVERIFY2(paints.paints > paintsBefore + 10,
                 qPrintable(
                     QStringLiteral("%1 paints while waiting").arg(paints.paints - paintsBefore)));

        // The server goes on: the next print reaches it.
        const QStringList before = Pdfs(out);
        const Outcome printed = ClickPrint(*window, QStringLiteral(u"花子"));
        QVERIFY(printed.asked);
        QVERIFY2(!printed.message, qPrintable(printed.message.value_or(QString())));
        QVERIFY2(!WaitForPdf(out, before).isEmpty(), "no PDF after the server went on");
    }

    // SIGTERM while the job is being sent: the job is finished and goes to
    // the server, the loop ends, and the spool file is gone.
    void signalDuringSubmissionLeavesNoSpoolFile() {
        QTemporaryDir spool;
        QVERIFY(spool.isValid());
        const QByteArray oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(spool.path()));
        SignalsEndTheLoop ends;
        auto window = MakeWindow(modulePrint);
        Form& f = window->form();
        const QStringList before = Pdfs(out);
        DialogSeen seen;
        ModalAnswers answers;
        answers.Then(AnswerName(&seen, QStringLiteral(u"太郎")));
        SystemPrintService systemPrint;
        SignalDuringPrint print(SIGTERM, systemPrint);
        QTimer::singleShot(0, [&] { Command6_Click(f, *window->gamen(), print); });
        const int status = QCoreApplication::exec();
        qputenv("TMPDIR", oldTmp);
        QCOMPARE(status, 0);
        QCOMPARE(ends.received(), SIGTERM);
        QCOMPARE(print.problem, QString());
        QCOMPARE(QDir(spool.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
        const QString pdf = WaitForPdf(out, before);
        QVERIFY2(!pdf.isEmpty(), "the job did not arrive");
        qInfo("job arrived as %s", qPrintable(QFileInfo(pdf).fileName()));
    }

    void unusableQueueIsReported_data() {
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("restart");
        QTest::addColumn<QString>("message");
        QTest::newRow("queue-refuses-jobs")
            << QStringLiteral("cupsreject") << QStringLiteral("cupsaccept")
            << print_problem::kNotAccepting;
        QTest::newRow("printer-stopped")
            << QStringLiteral("cupsdisable") << QStringLiteral("cupsenable")
            << print_problem::kPrinterError;
    }

    void unusableQueueIsReported() {
        QFETCH(QString, stop);
        QFETCH(QString, restart);
        QFETCH(QString, message);
        auto window = MakeWindow(modulePrint);
        const QImage raster = window->form().gamen.raster.image().copy();
        QVERIFY(Admin(stop));
        const Outcome printed = ClickPrint(*window, QStringLiteral(u"太郎"));
        QVERIFY(Admin(restart));
        QVERIFY(printed.asked);
        QVERIFY2(printed.message, "no message box");
        QCOMPARE(*printed.message, message.arg(queue));
        QCOMPARE(window->form().gamen.raster.image(), raster);
    }

    // The queue stops taking jobs after the printer was chosen: the
    // server's refusal of the job itself is reported.
    void refusedJobIsReported() {
        auto window = MakeWindow(modulePrint);
        QString problem;
        std::unique_ptr<QPrinter> printer = SystemPrinter(&problem);
        QVERIFY2(printer, qPrintable(problem));
        const QStringList before = Pdfs(out);
        QVERIFY(Admin(QStringLiteral("cupsreject")));
        problem = PrintWindow(*window, *printer);
        QVERIFY(Admin(QStringLiteral("cupsaccept")));
        QVERIFY2(problem.startsWith(print_problem::kJobFailed), qPrintable(problem));
        QTest::qWait(1000);
        QCOMPARE(Pdfs(out), before);
    }
};

QTEST_MAIN(CupsPrintTest)
#include "cups_print_test.moc"
