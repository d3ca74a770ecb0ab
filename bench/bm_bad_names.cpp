// Names of 256 UTF-16 code units, the most the name field takes, in the
// name label: how long one takes to show (caption set, Refresh, gamen
// repainted), how long a drag step takes while it is shown, how long a print
// takes from OK to the end of the job, and how long the name dialog takes
// such a name by paste, from opening to OK.
//
// Variants: latin (Latin letters and kana, left to right), rtl (Hebrew,
// Arabic and digits with no left-to-right letter, so the whole name is one
// right-to-left run whose logical end is what shows), bidi (left-to-right
// and right-to-left text nested in overrides, embeddings and isolates),
// emoji (ZWJ families, skin tones, flags), marks (one letter and 255
// combining marks, which the layout stacks on it). none is a two-character
// name, for comparison.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include "Form1.h"
#include "Geometry.h"
#include "NameDialog.h"
#include "NameLine.h"
#include "PdfPrintService.h"
#include "PointerEvents.h"
#include "PrintButton.h"
#include "print/TestPrint.h"

namespace {

constexpr int kLongName = 256;

enum Variant { kNone, kLatin, kRtl, kBidi, kEmoji, kMarks };
constexpr const char* kVariantNames[] = {"none", "latin", "rtl", "bidi", "emoji", "marks"};

// `unit` repeated to exactly `length` code units, padded with `pad` (one
// code unit) so that no surrogate pair is cut.
QString Repeat(const QString& unit, QChar pad, int length) {
    QString text;
    text.reserve(length);
    while (text.size() + unit.size() <= length) text += unit;
    while (text.size() < length) text += pad;
    return text;
}

// The name of a variant; `last` ends it, so that two names of one variant
// differ and each show is a change.
QString Name(int variant, QChar last = QChar(u'.')) {
    switch (variant) {
        case kLatin:
            return Repeat(QStringLiteral(u"Taro Yamada 山田たろう "), u'a', kLongName - 1) + last;
        case kRtl:
            return Repeat(QStringLiteral(u"שלום עולם مرحبا بالعالم 2024 "), u'ש', kLongName - 1) +
                   last;
        case kEmoji:
            return Repeat(QStringLiteral(
                              u"👩‍👩‍👧‍👦 👍🏽 🇯🇵 🏳️‍🌈 "),
                          QChar(0x263A), kLongName - 1) +
                   last;
        case kBidi:
            return Repeat(QStringLiteral(u"Ab \u202Eשלום 12\u202C \u202Bمرحبا x\u202C "
                                         u"\u2067עולם 3\u2069 \u2066d\u2069 "),
                          u'ש', kLongName - 1) +
                   last;
        case kMarks: {
            QString marks = QStringLiteral(u"H");
            while (marks.size() < kLongName - 1)
                marks += QChar(char16_t(0x0300 + marks.size() % 0x70));
            return marks + last;
        }
        default:
            return QStringLiteral(u"太郎") + last;
    }
}

// Sets the name label as a print does and paints gamen.
void ShowName(Form1& window, const QString& name) {
    WriteName(window.form(), name.toStdString());
    window.gamen()->Refresh();
    QCoreApplication::processEvents();
}

void BM_ShowLongName(benchmark::State& state) {
    Form1 window(TestPrint());
    window.show();
    QCoreApplication::processEvents();
    Widgets& w = window.widgets();
    const QString names[2] = {Name(state.range(0), u'.'), Name(state.range(0), u'!')};
    PaintCounter counter;
    w.gamen->installEventFilter(&counter);
    int i = 0;
    for (auto _ : state) {
        i ^= 1;
        ShowName(window, names[i]);
    }
    w.gamen->removeEventFilter(&counter);
    state.counters["paints"] =
        benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
}

// A drag of P while the name is shown: to and fro across the bottom of the
// circle (far from the label), or across its top, where the label of P
// overlaps the name label and every step repaints part of it.
void BM_DragStepWithName(benchmark::State& state) {
    const bool nearLabel = state.range(1) == 1;
    Form1 window(TestPrint());
    window.show();
    QCoreApplication::processEvents();
    Form& f = window.form();
    Widgets& w = window.widgets();
    ShowName(window, Name(state.range(0)));

    SendLeft(w.gamen, QEvent::MouseButtonPress, QPointF(f.px, f.py));
    const double around = nearLabel ? 90 : 270;
    const QPointF pointer[2] = {PointOf(PointAt(f.centerX, f.centerY, around - 2, 200)),
                                PointOf(PointAt(f.centerX, f.centerY, around + 2, 200))};
    SendLeft(w.gamen, QEvent::MouseMove, pointer[0]);
    QCoreApplication::processEvents();
    if (f.dragTarget != 1) {
        state.SkipWithError("P is not dragged");
        return;
    }
    const bool touches = BoundsOf(f.Label2[0]).intersects(BoundsOf(f.Label7));
    PaintCounter counter;
    w.gamen->installEventFilter(&counter);
    int i = 0;
    for (auto _ : state) {
        i ^= 1;
        SendLeft(w.gamen, QEvent::MouseMove, pointer[i]);
        QCoreApplication::processEvents();
    }
    w.gamen->removeEventFilter(&counter);
    SendLeft(w.gamen, QEvent::MouseButtonRelease, pointer[i]);
    state.counters["paints_per_step"] =
        benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
    state.counters["label_of_P_on_name"] = touches;
}

// Answers the name dialog with `name` when it opens; notes when OK is
// pressed. A message box means the print failed.
class Answer {
public:
    QElapsedTimer clock;
    bool failed = false;

    explicit Answer(QString name) : name_(std::move(name)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { Look(); });
        poll_.start(1);
    }

private:
    void Look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            failed = true;
            box->accept();
        }
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        if (!dialog) return;
        dialog->setTextValue(name_);
        clock.start();
        dialog->accept();
    }
    QString name_;
    QTimer poll_;
};

void BM_PrintLongName(benchmark::State& state) {
    Form1 window(TestPrint());
    window.show();
    QCoreApplication::processEvents();
    Form& f = window.form();
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
    PdfPrintService toPdf(pdf);
    const QString names[2] = {Name(state.range(0), u'.'), Name(state.range(0), u'!')};
    int i = 0;
    for (auto _ : state) {
        i ^= 1;
        Answer answer(names[i]);
        Command6_Click(f, *window.gamen(), toPdf);
        state.SetIterationTime(answer.clock.nsecsElapsed() / 1e9);
        if (answer.failed) {
            state.SkipWithError("the print failed");
            return;
        }
    }
    if (QString::fromStdString(f.Label7.Caption) != QStringLiteral(u"名前：") + names[i] ||
        !QFile::exists(pdf))
        state.SkipWithError("the print did not happen");
}

// The dialog's own field: the name pasted with Ctrl+V, then one more
// character typed at its end, as a pupil would add a forgotten letter.
class PasteIntoField {
public:
    double pasteMs = 0, keyMs = 0;
    explicit PasteIntoField(const QString& name) {
        QGuiApplication::clipboard()->setText(name);
        QObject::connect(&poll_, &QTimer::timeout, [this] { Look(); });
        poll_.start(1);
    }

private:
    void Look() {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        poll_.stop();
        QLineEdit* field = dialog->findChild<QLineEdit*>();
        QElapsedTimer clock;
        clock.start();
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(field, &paste);
        QCoreApplication::processEvents();
        pasteMs = clock.nsecsElapsed() / 1e6;
        clock.restart();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(field, &key);
        QCoreApplication::processEvents();
        keyMs = clock.nsecsElapsed() / 1e6;
        dialog->accept();
    }
    QTimer poll_;
};

void BM_NameFieldPaste(benchmark::State& state) {
    QWidget parent;
    parent.show();
    const QString name = Name(state.range(0));
    double key = 0, dialog = 0;
    qsizetype kept = 0;
    for (auto _ : state) {
        PasteIntoField paste(name);
        QElapsedTimer clock;
        clock.start();
        kept = AskName(&parent).size();
        dialog = std::max(dialog, clock.nsecsElapsed() / 1e6);
        state.SetIterationTime(paste.pasteMs / 1e3);
        key = paste.keyMs;
    }
    state.counters["typed_key_ms"] = key;
    // The slowest whole dialog: opened, shown, pasted into, typed into, OK.
    state.counters["dialog_ms"] = dialog;
    // What the field kept of the name and the added letter.
    state.counters["answer_length"] = double(kept);
}

[[maybe_unused]] const bool registered = [] {
    for (int v : {kNone, kLatin, kRtl, kBidi, kEmoji, kMarks}) {
        const std::string variant = kVariantNames[v];
        benchmark::RegisterBenchmark(("BM_ShowLongName/" + variant).c_str(), BM_ShowLongName)
            ->Arg(v)
            ->Unit(benchmark::kMillisecond);
        for (int nearLabel : {0, 1})
            benchmark::RegisterBenchmark(
                ("BM_DragStepWithName/" + variant + (nearLabel ? "/near" : "/far")).c_str(),
                BM_DragStepWithName)
                ->Args({v, nearLabel})
                ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_PrintLongName/" + variant).c_str(), BM_PrintLongName)
            ->Arg(v)
            ->UseManualTime()
            ->Iterations(6)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_NameFieldPaste/" + variant).c_str(), BM_NameFieldPaste)
            ->Arg(v)
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
