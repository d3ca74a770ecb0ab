// Printing through a real CUPS server: the window goes to the default queue,
// and the PDF its cups-pdf backend writes is checked page by page and pixel
// by pixel. run_cups_print_test.sh starts the private server this runs
// against and names its queue and output folder in the environment. A
// proxy in front of it (StallingProxy) plays a server that stops answering.
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include <cups/cups.h>
#include <signal.h>
#include <unistd.h>

#include "ModulePrintService.h"
#include "PointerEvents.h"
#include "PrintButton.h"
#include "PrintProblems.h"
#include "RasterImage.h"
#include "ServiceWait.h"
#include "SignalsEndTheLoop.h"
#include "SystemPrintService.h"
#include "SystemPrinter.h"
#include "TestSupport.h"
#include "WindowPrint.h"
#include "print/FolderWatch.h"
#include "print/ModalAnswers.h"
#include "print/SignalDuringPrint.h"
#include "print/StallingProxy.h"

namespace {

constexpr int kJobTimeoutMs = 90'000;
// A hung server must be reported well before this; unbounded, Qt waits for
// about two minutes.
constexpr int kHungServerMs = 15'000;
// A silent service is reported by the print's deadline, and a little after.
constexpr qint64 kReportedByMs = kSystemPrintDeadline.count() + 1000;
// The window goes on painting while it waits: never this long without.
constexpr qint64 kLongestStillMs = 500;
// A job given up is gone from the server's queue by then.
constexpr int kCancelledWithinMs = 5000;
constexpr int kPageDpi = 100;
// The page holds a compressed picture, scaled twice on its way.
constexpr int kColourTolerance = 60;

// The private server, whatever a test points the program at meanwhile.
QString& RealServer() {
    static QString server;
    return server;
}

// Runs a command-line tool against the private server; its standard output,
// or nothing if it failed.
std::optional<QByteArray> Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), RealServer());
    process.setProcessEnvironment(environment);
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

// Whether the server's queue has no unfinished job, waiting up to `ms` for it.
bool QueueEmpties(int ms) {
    QElapsedTimer clock;
    clock.start();
    do {
        const auto jobs = Run(QStringLiteral("lpstat"), {QStringLiteral("-o")});
        if (jobs && jobs->trimmed().isEmpty()) return true;
        QTest::qWait(100);
    } while (clock.elapsed() < ms);
    return false;
}

// Points the program's printing at another server while it lives. libcups
// keeps the server it read per thread, so this thread's is read again.
class ServerFor {
public:
    explicit ServerFor(const QString& server) : old_(qgetenv("CUPS_SERVER")) {
        qputenv("CUPS_SERVER", QFile::encodeName(server));
        cupsSetServer(nullptr);
    }
    ~ServerFor() {
        qputenv("CUPS_SERVER", old_);
        cupsSetServer(nullptr);
    }

private:
    QByteArray old_;
};

// Points $TMPDIR elsewhere while it lives.
class TmpdirFor {
public:
    explicit TmpdirFor(const QString& folder)
        : old_(qgetenv("TMPDIR")), had_(qEnvironmentVariableIsSet("TMPDIR")) {
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TmpdirFor() {
        if (had_)
            qputenv("TMPDIR", old_);
        else
            qunsetenv("TMPDIR");
    }

private:
    QByteArray old_;
    bool had_;
};

// A print through "印刷" as the user sees it: when OK was pressed and the
// message came, when the window painted meanwhile, the cursor it showed.
class WatchedPrint : public QObject {
public:
    bool asked = false;
    std::optional<QString> message;
    qint64 okAt = -1, messageAt = -1, endAt = -1;  // ms since the click
    QList<qint64> paints;                          // ms since the click
    // The cursor over the window, sampled while the print waited, and when
    // the message opened: the override cursor's shape, or -1 for none.
    QList<std::pair<qint64, int>> cursors;  // ms since the click, shape
    int cursorAtMessage = -2;

    explicit WatchedPrint(Form1& window) : window_(window) {
        connect(&repaint_, &QTimer::timeout, this, [this] { window_.widgets().gamen->update(); });
        connect(&sample_, &QTimer::timeout, this, [this] {
            cursors.push_back({clock_.elapsed(), Cursor()});
        });
    }

    void Click(const QString& name) {
        DialogSeen seen;
        ModalAnswers answers;
        answers.Then([&](QWidget* modal) {
            if (!AnswerName(&seen, name)(modal)) return false;
            okAt = clock_.elapsed();
            return true;
        });
        answers.Then([&](QWidget* modal) {
            if (!qobject_cast<QMessageBox*>(modal)) return false;
            messageAt = clock_.elapsed();
            cursorAtMessage = Cursor();
            return DismissMessage(&message)(modal);
        });
        window_.widgets().gamen->installEventFilter(this);
        clock_.start();
        repaint_.start(20);
        sample_.start(20);
        QTest::mouseClick(window_.widgets().Command6, Qt::LeftButton);
        endAt = clock_.elapsed();
        repaint_.stop();
        sample_.stop();
        window_.widgets().gamen->removeEventFilter(this);
        asked = seen.opened;
    }

    // The cursors shown from shortly after OK to shortly before the message
    // or the end, when the wait is sure to have begun and not yet ended.
    QList<int> CursorsWhileWaiting() const {
        const qint64 until = messageAt >= 0 ? messageAt : endAt;
        QList<int> shapes;
        for (const auto& [at, shape] : cursors)
            if (at > okAt + kSettleMs && at < until - kSettleMs) shapes << shape;
        return shapes;
    }

    // The longest time the window went without painting while it waited.
    qint64 LongestStill() const {
        const qint64 until = messageAt >= 0 ? messageAt : endAt;
        qint64 last = okAt, longest = 0;
        for (const qint64 at : paints) {
            if (at <= okAt || at > until) continue;
            longest = std::max(longest, at - last);
            last = at;
        }
        return std::max(longest, until - last);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) paints << clock_.elapsed();
        return false;
    }

private:
    static int Cursor() {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        return cursor ? int(cursor->shape()) : -1;
    }

    // Far longer than a sample's interval, far shorter than a wait.
    static constexpr qint64 kSettleMs = 60;

    Form1& window_;
    QElapsedTimer clock_;
    QTimer repaint_, sample_;
};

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

    // The PDF the server wrote holds the window `expected` on one page, as
    // large as the sheet allows and upright on a landscape sheet.
    void CheckPage(const QString& pdf, const QImage& expected) {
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

    // Prints `window` through "印刷", with $TMPDIR `tmpdir` unless it is
    // empty, and checks the page that arrives.
    void PrintAndCheckPage(Form1& window, const QString& name, const QString& tmpdir = {}) {
        const QStringList before = Pdfs(out);
        std::optional<TmpdirFor> during;
        if (!tmpdir.isEmpty()) during.emplace(tmpdir);
        const Outcome printed = ClickPrint(window, name);
        during.reset();
        QVERIFY(printed.asked);
        QVERIFY2(!printed.message, qPrintable(printed.message.value_or(QString())));
        QCOMPARE(QString::fromStdString(window.form().Label7.Caption),
                 QStringLiteral(u"名前：") + name);
        window.widgets().gamen->Refresh();
        const QImage expected = WindowPicture(window, 1).convertToFormat(QImage::Format_RGB32);
        const QString pdf = WaitForPdf(out, before);
        QVERIFY2(!pdf.isEmpty(), "no PDF arrived from the print server");
        CheckPage(pdf, expected);
    }

private slots:
    void initTestCase() {
        queue = qEnvironmentVariable("INSCRIBED_PRINT_QUEUE");
        out = qEnvironmentVariable("INSCRIBED_PRINT_OUT");
        RealServer() = qEnvironmentVariable("CUPS_SERVER");
        if (queue.isEmpty() || out.isEmpty() || RealServer().isEmpty())
            QFAIL("run this through tests/print/run_cups_print_test.sh");
        QCOMPARE(QPrinterInfo::defaultPrinterName(), queue);
    }

    void printsTheWindowOnOneLandscapePage() {
        auto window = MakeWindow(modulePrint);
        PrintAndCheckPage(*window, QStringLiteral(u"太郎"));
    }

    // The page never goes through a file: a print neither needs $TMPDIR
    // nor leaves the pupil's page in it, and is whole when it is full.
    void printNeedsNoTemporaryFolder_data() {
        QTest::addColumn<QString>("tmpdir");
        QTest::newRow("empty-folder") << QString();
        QTest::newRow("missing-folder") << QStringLiteral("/nonexistent/inscribed-tmp");
        // run_cups_print_test.sh mounts a full 64 KiB file system where it can.
        QTest::newRow("full-file-system") << qEnvironmentVariable("INSCRIBED_FULL_TMPDIR");
    }

    void printNeedsNoTemporaryFolder() {
        QFETCH(QString, tmpdir);
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        if (QByteArrayView(QTest::currentDataTag()) == "empty-folder") tmpdir = empty.path();
        if (tmpdir.isEmpty()) QSKIP("no full file system could be mounted here");
        const bool exists = QFileInfo(tmpdir).isDir();
        FolderWatch made(exists ? tmpdir : empty.path());
        QVERIFY(made.watching());
        auto window = MakeWindow(modulePrint);
        PrintAndCheckPage(*window, QStringLiteral(u"太郎"), tmpdir);
        if (exists) QCOMPARE(made.Made(), QStringList());
    }

    // A service that stops answering, at each point of the print: the
    // window paints and shows the busy cursor while it waits, the message
    // comes by the deadline, the job is not left on the server, and nothing
    // is left in $TMPDIR. One that hangs up is reported with its reason.
    void silentServiceIsReportedInTime_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("silent-at-the-second-printer-query")
            << QStringLiteral("stall") << QStringLiteral("2") << -1
            << print_problem::kServiceSilent;
        QTest::newRow("silent-after-create-job")
            << QStringLiteral("stall") << QStringLiteral("create-job") << -1
            << print_problem::kServiceSilent;
        QTest::newRow("silent-after-4-KiB-of-the-document")
            << QStringLiteral("stall") << QStringLiteral("send-document") << 4096
            << print_problem::kServiceSilent;
        QTest::newRow("hangs-up-after-4-KiB-of-the-document")
            << QStringLiteral("hangup") << QStringLiteral("send-document") << 4096
            << print_problem::kJobFailed;
    }

    void silentServiceIsReportedInTime() {
        QFETCH(QString, action);
        QFETCH(QString, where);
        QFETCH(int, bytes);
        QFETCH(QString, message);
        QTemporaryDir folder, tmp;
        QVERIFY(folder.isValid() && tmp.isValid());
        StallingProxy proxy(folder.path(), RealServer(), action, where, bytes);
        QVERIFY2(proxy.ready(), qPrintable(proxy.log()));
        FolderWatch made(tmp.path());
        QVERIFY(made.watching());
        auto window = MakeWindow(modulePrint);
        WatchedPrint print(*window);
        {
            const ServerFor through(proxy.socket());
            const TmpdirFor during(tmp.path());
            print.Click(QStringLiteral(u"太郎"));
        }
        const QString log = proxy.log();
        qInfo("answered in %lld ms with \"%s\"; the proxy saw:\n%s", print.messageAt - print.okAt,
              qPrintable(print.message.value_or(QString())), qPrintable(log));
        QVERIFY(print.asked);
        QVERIFY2(log.contains(QStringLiteral(": ") + action), qPrintable(log));
        QVERIFY2(print.message, "no message box");
        QVERIFY2(print.message->startsWith(message), qPrintable(*print.message));
        if (message == print_problem::kJobFailed) {
            // The reason follows on its own line, and it is a reason.
            const QString reason = print.message->section(u'\n', 1);
            QVERIFY2(!reason.isEmpty() && !reason.contains(QStringLiteral("Success")),
                     qPrintable(*print.message));
        }
        QVERIFY2(print.messageAt - print.okAt <= kReportedByMs,
                 qPrintable(QString::number(print.messageAt - print.okAt)));
        QVERIFY2(print.LongestStill() < kLongestStillMs,
                 qPrintable(QStringLiteral("%1 ms without a paint").arg(print.LongestStill())));
        // A service that hangs up is answered for too soon to see the cursor.
        const QList<int> cursors = print.CursorsWhileWaiting();
        QVERIFY(!cursors.isEmpty() || action == QStringLiteral("hangup"));
        QCOMPARE(cursors, QList<int>(cursors.size(), Qt::WaitCursor));
        QCOMPARE(print.cursorAtMessage, -1);
        QVERIFY2(
            QueueEmpties(kCancelledWithinMs),
            qPrintable(proxy.log() +
                       QString::fromUtf8(
                           Run(QStringLiteral("lpstat"), {QStringLiteral("-o")}).value_or("?"))));
        QCOMPARE(made.Made(), QStringList());
    }

    // SIGTERM while the service is silent: the program ends within a
    // second, and the job given up is not left on the server.
    void signalWhileServiceIsSilentEndsSoon() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        StallingProxy proxy(folder.path(), RealServer(), QStringLiteral("stall"),
                            QStringLiteral("create-job"), -1);
        QVERIFY2(proxy.ready(), qPrintable(proxy.log()));
        SignalsEndTheLoop ends;
        auto window = MakeWindow(modulePrint);
        Form& f = window->form();
        // The signal is sent a second after OK from a thread of its own, as
        // another process would send it, whatever the window does meanwhile.
        using Clock = std::chrono::steady_clock;
        std::atomic<Clock::rep> sentAt{0};
        std::thread sender;
        DialogSeen seen;
        ModalAnswers answers;
        answers.Then([&](QWidget* modal) {
            if (!AnswerName(&seen, QStringLiteral(u"太郎"))(modal)) return false;
            sender = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::seconds(1));
                sentAt = Clock::now().time_since_epoch().count();
                ::kill(::getpid(), SIGTERM);
            });
            return true;
        });
        int status = -1;
        {
            const ServerFor through(proxy.socket());
            QTimer::singleShot(0, [&] { Command6_Click(f, *window->gamen(), modulePrint); });
            status = QCoreApplication::exec();
        }
        const Clock::rep endedAt = Clock::now().time_since_epoch().count();
        if (sender.joinable()) sender.join();
        const qint64 endedMs = sentAt ? std::chrono::duration_cast<std::chrono::milliseconds>(
                                            Clock::duration(endedAt - sentAt))
                                            .count()
                                      : -1;
        qInfo("ended %lld ms after the signal; the proxy saw:\n%s", endedMs,
              qPrintable(proxy.log()));
        QVERIFY(seen.opened);
        QCOMPARE(status, 0);
        QCOMPARE(ends.received(), SIGTERM);
        QVERIFY2(proxy.log().contains(QStringLiteral(": stall")), qPrintable(proxy.log()));
        QVERIFY2(endedMs >= 0 && endedMs < 1000, qPrintable(QString::number(endedMs)));
        QVERIFY2(QueueEmpties(kCancelledWithinMs),
                 Run(QStringLiteral("lpstat"), {QStringLiteral("-o")}).value_or("?").constData());
    }

    // The server takes the connection but never answers: the window is
    // told within seconds, not minutes, and keeps painting while it waits.
    void hungServerIsReported() {
        const qint64 server = qEnvironmentVariableIntValue("INSCRIBED_PRINT_SERVER_PID");
        QVERIFY(server > 0);
        auto window = MakeWindow(modulePrint);
        WatchedPrint print(*window);
        QVERIFY(::kill(pid_t(server), SIGSTOP) == 0);
        print.Click(QStringLiteral(u"太郎"));
        QVERIFY(::kill(pid_t(server), SIGCONT) == 0);
        const qint64 answeredMs = print.messageAt - print.okAt;
        qInfo("a stopped print server was answered for in %lld ms", answeredMs);
        QVERIFY(print.asked);
        QVERIFY2(print.message, "no message box");
        QCOMPARE(*print.message, print_problem::kServiceSilent);
        QVERIFY2(answeredMs < kHungServerMs, qPrintable(QString::number(answeredMs)));
        QVERIFY2(print.LongestStill() < kLongestStillMs,
                 qPrintable(QStringLiteral("%1 ms without a paint").arg(print.LongestStill())));

        // The server goes on: the next print reaches it.
        const QStringList before = Pdfs(out);
        const Outcome printed = ClickPrint(*window, QStringLiteral(u"花子"));
        QVERIFY(printed.asked);
        QVERIFY2(!printed.message, qPrintable(printed.message.value_or(QString())));
        QVERIFY2(!WaitForPdf(out, before).isEmpty(), "no PDF after the server went on");
    }

    // SIGTERM just before a print to a server that answers: the job is
    // finished and goes to the server before the loop ends.
    void signalDuringSubmissionFinishesTheJob() {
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
        QCOMPARE(status, 0);
        QCOMPARE(ends.received(), SIGTERM);
        QCOMPARE(print.problem, QString());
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
        const QImage raster = ImageOf(window->form().gamen.raster).copy();
        QVERIFY(Admin(stop));
        const Outcome printed = ClickPrint(*window, QStringLiteral(u"太郎"));
        QVERIFY(Admin(restart));
        QVERIFY(printed.asked);
        QVERIFY2(printed.message, "no message box");
        QCOMPARE(*printed.message, message.arg(queue));
        QCOMPARE(ImageOf(window->form().gamen.raster), raster);
    }

    // The queue stops taking jobs after the printer was chosen: the
    // server's refusal of the job itself is reported, with its reason.
    void refusedJobIsReported() {
        auto window = MakeWindow(modulePrint);
        ServiceWait wait(kSystemPrintDeadline);
        SystemPrinter printer(wait);
        QString problem;
        const std::optional<QPageLayout> page = printer.Page(&problem);
        QVERIFY2(page, qPrintable(problem));
        const QStringList before = Pdfs(out);
        QVERIFY(Admin(QStringLiteral("cupsreject")));
        QByteArray pdf = WindowPdf(*window, *page, &problem);
        QVERIFY2(!pdf.isEmpty(), qPrintable(problem));
        problem = printer.Send(std::move(pdf));
        QVERIFY(Admin(QStringLiteral("cupsaccept")));
        QVERIFY2(problem.startsWith(print_problem::kJobFailed + u'\n'), qPrintable(problem));
        QVERIFY2(problem.contains(queue), qPrintable(problem));
        QVERIFY(QueueEmpties(kCancelledWithinMs));
        QTest::qWait(1000);
        QCOMPARE(Pdfs(out), before);
    }
};

QTEST_MAIN(CupsPrintTest)
#include "cups_print_test.moc"
