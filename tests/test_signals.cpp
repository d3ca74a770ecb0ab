// SIGTERM, SIGINT and SIGHUP end the program's event loops as "終了" does
// instead of killing it: the process lives on to leave main() normally, an
// open name dialog is cancelled, and a print being made is finished first.
#include <signal.h>

#include <QCoreApplication>
#include <QInputDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "PdfPrintService.h"
#include "PrintButton.h"
#include "SignalsEndTheLoop.h"
#include "TestSupport.h"
#include "print/ModalAnswers.h"
#include "print/PdfPages.h"
#include "print/SignalDuringPrint.h"

class SignalsTest : public QObject {
    Q_OBJECT
    QTemporaryDir scratch;

private slots:
    void initTestCase() { QVERIFY(scratch.isValid()); }

    void signals_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    void signalEndsTheLoop_data() { signals_data(); }
    void signalEndsTheLoop() {
        QFETCH(int, signal);
        SignalsEndTheLoop ends;
        auto window = MakeWindow();
        QTimer::singleShot(0, [signal] { ::raise(signal); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(ends.received(), signal);
        QVERIFY(window->isVisible());
    }

    // The signal comes while the name is being typed: the dialog closes as
    // if cancelled, and nothing is printed or written into the label.
    void nameDialogIsCancelled_data() { signals_data(); }
    void nameDialogIsCancelled() {
        QFETCH(int, signal);
        SignalsEndTheLoop ends;
        auto window = MakeWindow();
        Form& f = window->form();
        const QString pdf = scratch.filePath(QStringLiteral("cancelled.pdf"));
        bool opened = false;
        ModalAnswers answers;
        answers.Then([&](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            if (!dialog) return false;
            opened = true;
            Type(dialog->findChild<QLineEdit*>(), QStringLiteral(u"太郎"));
            ::raise(signal);
            return true;
        });
        PdfPrintService print(pdf);
        QTimer::singleShot(0, [&] { Command6_Click(f, *window->gamen(), print); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(opened);
        QCOMPARE(ends.received(), signal);
        QCOMPARE(f.Label7.Caption, std::string());
        QVERIFY(!QFile::exists(pdf));
    }

    // The signal comes while the page is being made: the page is finished
    // and the job ended before the loop ends.
    void printInProgressFinishes() {
        SignalsEndTheLoop ends;
        auto window = MakeWindow();
        Form& f = window->form();
        const QString pdf = scratch.filePath(QStringLiteral("finished.pdf"));
        DialogSeen seen;
        ModalAnswers answers;
        answers.Then(AnswerName(&seen, QStringLiteral(u"太郎")));
        PdfPrintService pdfPrint(pdf);
        SignalDuringPrint print(SIGTERM, pdfPrint);
        QTimer::singleShot(0, [&] { Command6_Click(f, *window->gamen(), print); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(ends.received(), SIGTERM);
        QCOMPARE(f.Label7.Caption, std::string("名前：太郎"));
        QCOMPARE(ReadPdf(pdf).count, 1);
    }

    // Once it is gone, the signals have their earlier actions again.
    void actionsRestored() {
        struct sigaction before {};
        sigaction(SIGTERM, nullptr, &before);
        { SignalsEndTheLoop ends; }
        struct sigaction after {};
        sigaction(SIGTERM, nullptr, &after);
        QVERIFY(after.sa_handler == before.sa_handler);
    }
};

QTEST_MAIN(SignalsTest)
#include "test_signals.moc"
