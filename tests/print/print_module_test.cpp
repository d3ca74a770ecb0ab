// The print module as the program uses it. This test is built next to the
// program and with the program's loader of the module, so it finds the
// module where the program does, in the build tree as in an installed tree.
// Starting the window loads no printing library; "印刷" loads the module and
// reaches the system's printer; the module prints; a module that is
// missing, broken or from another build is reported before any name is
// asked for, and nothing changes.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "PrintButton.h"
#include "PrintModule.h"
#include "PrintProblems.h"
#include "TestSupport.h"
#include "print/ModalAnswers.h"
#include "print/PdfPages.h"

namespace {

// Whether a file whose name starts with `name` is mapped into this process.
bool Loaded(const QString& name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString path = QString::fromLocal8Bit(line).section(u' ', -1);
        if (QFileInfo(path).fileName().startsWith(name)) return true;
    }
    return false;
}

const QStringList kPrintingLibraries = {QStringLiteral("libQt6PrintSupport"),
                                        QStringLiteral("libcups"),
                                        QString::fromUtf16(kPrintModuleFile)};

// The module's file in a folder of its own, in one of the ways it can be
// unusable.
enum Unusable { kMissing, kNotALibrary, kOtherVersion };

}  // namespace

class PrintModuleTest : public QObject {
    Q_OBJECT
    QTemporaryDir scratch;

private slots:
    void initTestCase() {
        QVERIFY(scratch.isValid());
        UseNoPrintingService(scratch);
    }

    // First, before anything here has printed.
    void windowStartsWithoutPrintingLibraries() {
        auto window = MakeWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->grab();
        for (const QString& library : kPrintingLibraries)
            QVERIFY2(!Loaded(library), qPrintable(library + QStringLiteral(" loaded at start")));
    }

    void printButtonLoadsTheModule() {
        auto window = MakeWindow();
        DialogSeen seen;
        std::optional<QString> shown;
        ModalAnswers answers;
        answers.Then(AnswerName(&seen, QStringLiteral(u"太郎")));
        answers.Then(DismissMessage(&shown));
        QTest::mouseClick(window->form().Command6, Qt::LeftButton);
        QVERIFY(seen.opened);
        QCOMPARE(answers.unexpected, QStringList());
        // The module looked for the system's printer and found none.
        QVERIFY2(shown.has_value(), "no message box");
        QCOMPARE(*shown, print_problem::kNoPrinter);
        QCOMPARE(window->form().Label7.Caption, QStringLiteral(u"名前：太郎"));
        for (const QString& library : kPrintingLibraries)
            QVERIFY2(Loaded(library), qPrintable(library + QStringLiteral(" not loaded")));
    }

    void modulePrintsThePage() {
        auto window = MakeWindow();
        QString problem;
        const PrintModuleInterface* module = LoadPrintModule(PrintModuleFolders(), &problem);
        QVERIFY2(module, qPrintable(problem));
        QCOMPARE(module->version, kPrintModuleVersion);
        const QString pdf = scratch.filePath(QStringLiteral("page.pdf"));
        QCOMPARE(module->printToPdf(*window, pdf), QString());
        const PdfPages pages = ReadPdf(pdf);
        QCOMPARE(pages.count, 1);
        QVERIFY(pages.size.width() > pages.size.height());
        // What the button prints with is the same module's.
        QCOMPARE(module, LoadPrintModule(PrintModuleFolders(), &problem));
        QVERIFY(module->printOnSystemPrinter);
    }

    void unusableModuleIsReported_data() {
        QTest::addColumn<int>("unusable");
        QTest::newRow("missing") << int(kMissing);
        QTest::newRow("not-a-library") << int(kNotALibrary);
        QTest::newRow("other-version") << int(kOtherVersion);
    }

    void unusableModuleIsReported() {
        QFETCH(int, unusable);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString file = QString::fromUtf16(kPrintModuleFile);
        const QString path = folder.filePath(file);
        if (unusable == kNotALibrary) {
            QFile text(path);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("not a library\n");
        } else if (unusable == kOtherVersion) {
            QVERIFY(QFile::copy(QStringLiteral(OTHER_VERSION_MODULE), path));
        }
        const QString expected = print_problem::kNoPrintModule.arg(file) + u'\n';
        QString problem;
        QVERIFY(!LoadPrintModule({folder.path()}, &problem));
        QVERIFY2(problem.startsWith(expected), qPrintable(problem));

        // Through the button: the message comes before any name is asked
        // for, and the window shows what it showed.
        auto window = MakeWindow();
        Form& f = window->form();
        f.Label7.Caption = QStringLiteral(u"名前：花子");
        const QImage before = window->grab().toImage();
        bool asked = false;
        std::optional<QString> shown;
        ModalAnswers answers;
        answers.Then([&](QWidget* modal) {
            if (qobject_cast<QInputDialog*>(modal)) {
                asked = true;
                modal->close();
                return false;
            }
            return DismissMessage(&shown)(modal);
        });
        PrintFromButton(f, [&](QString* why) -> WindowPrinter {
            const PrintModuleInterface* module = LoadPrintModule({folder.path()}, why);
            if (!module) return {};
            return module->printOnSystemPrinter;
        });
        QVERIFY(!asked);
        QVERIFY2(shown.has_value(), "no message box");
        QVERIFY2(shown->startsWith(expected), qPrintable(*shown));
        QCOMPARE(f.Label7.Caption, QStringLiteral(u"名前：花子"));
        QCOMPARE(window->grab().toImage(), before);
    }
};

QTEST_MAIN(PrintModuleTest)
#include "print_module_test.moc"
