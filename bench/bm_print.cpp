// One print as the user causes it, from the press of OK in the name dialog
// to the page accepted: the name label, the window's picture, the page and
// the job handed on. Reported per print: the time, and the resident memory
// at its peak above the program's as OK is pressed.
//
// cups:0 prints into a PDF file, and ends when the file is written. cups:1
// presses "印刷" and prints on the default printer of the system, and ends
// when the printing service has accepted the whole page; it is there only
// when bench/measure_print.sh runs the benchmarks against a private CUPS
// server.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>

#include "Form1.h"
#include "PdfPrintService.h"
#include "PrintButton.h"
#include "SystemPrintService.h"

namespace {

// A value in kB from /proc/self/status, such as VmRSS or VmHWM.
long StatusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').front().toLong();
    return -1;
}

// Starts the peak resident memory again from the current one.
bool ResetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// While a print runs: when the name dialog opens, fills in the name, notes
// the memory and the time, and presses OK. A message box means the print failed.
class AtOk {
public:
    QElapsedTimer clock;
    long idleKb = -1;
    bool peakReset = false;
    bool failed = false;

    AtOk() {
        QObject::connect(&poll_, &QTimer::timeout, [this] { Look(); });
    }
    void Arm() {
        idleKb = -1;
        answered_ = false;
        poll_.start(1);
    }
    void Disarm() { poll_.stop(); }

private:
    void Look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            failed = true;
            box->accept();
        }
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        if (!dialog || answered_) return;
        answered_ = true;
        dialog->setTextValue(QStringLiteral(u"太郎"));
        peakReset = ResetPeak();
        idleKb = StatusKb("VmRSS");
        clock.start();
        dialog->accept();
    }
    QTimer poll_;
    bool answered_ = false;
};

void BM_PrintFromOk(benchmark::State& state) {
    const bool cups = state.range(0) == 1;
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
    PdfPrintService toPdf(pdf);
    SystemPrintService onPrinter;
    Form1 window(onPrinter);
    window.show();
    QCoreApplication::processEvents();
    Form& f = window.form();
    Widgets& w = window.widgets();

    AtOk ok;
    double peakAboveIdleMb = 0;
    for (auto _ : state) {
        ok.Arm();
        if (cups)
            w.Command6->click();
        else
            Command6_Click(f, *window.gamen(), toPdf);
        state.SetIterationTime(ok.clock.nsecsElapsed() / 1e9);
        ok.Disarm();
        if (ok.failed) {
            state.SkipWithError("the print failed");
            return;
        }
        if (!ok.peakReset || ok.idleKb < 0) {
            state.SkipWithError("cannot read the resident memory of the process");
            return;
        }
        peakAboveIdleMb = std::max(peakAboveIdleMb, (StatusKb("VmHWM") - ok.idleKb) / 1024.0);
    }
    if (f.Label7.Caption != "名前：太郎" || (!cups && !QFile::exists(pdf))) {
        state.SkipWithError("the print did not happen");
        return;
    }
    state.counters["peak_MB_above_idle"] = peakAboveIdleMb;
}

// The system's printer only where the private server runs.
[[maybe_unused]] const bool registered = [] {
    auto* print = benchmark::RegisterBenchmark("BM_PrintFromOk", BM_PrintFromOk)->ArgName("cups");
    print->Arg(0);
    if (!qEnvironmentVariableIsEmpty("INSCRIBED_PRINT_QUEUE")) print->Arg(1);
    print->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
