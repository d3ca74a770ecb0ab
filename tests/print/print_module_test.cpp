// The print module as the program uses it. This test is built next to the
// program and gives its windows the program's print service, so it finds
// the module where the program does, in the build tree as in an installed
// tree, and links nothing of printing itself. Starting the window loads no
// printing library; "印刷" loads the module and reaches the system's
// printer; a module that is missing, broken or from another build is
// reported before any name is asked for, and nothing changes. The page the
// module prints is checked through a real print server (cups_print_test).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include "ModulePrintService.h"
#include "PrintButton.h"
#include "PrintModule.h"
#include "PrintProblems.h"
#include "TestSupport.h"
#include "print/ModalAnswers.h"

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
enum Unusable {
    kMissing,
    kNotALibrary,
    kOtherVersion,
    kOtherMachine,
    kOtherClass,
    kOtherByteOrder
};

// The module the program loads, as built or installed: in the first of its
// folders that holds it.
QString BuiltModule() {
    const QString file = QString::fromUtf16(kPrintModuleFile);
    for (const QString& folder : PrintModuleFolders())
        if (QFileInfo::exists(QDir(folder).filePath(file))) return QDir(folder).filePath(file);
    return {};
}

// Puts a copy of `source` at `path`, replacing what is there by a new file,
// as an installation does.
bool PutFile(const QString& source, const QString& path) {
    QFile::remove(path);
    return QFile::copy(source, path);
}

// "印刷" on `window`: the message box's text, or nothing when none opened;
// `asked` tells whether the name was asked for.
std::optional<QString> PressPrint(Form1& window, bool* asked) {
    *asked = false;
    std::optional<QString> shown;
    ModalAnswers answers;
    answers.Then([&](QWidget* modal) {
        if (qobject_cast<QInputDialog*>(modal)) {
            *asked = true;
            modal->close();
            return true;
        }
        return DismissMessage(&shown)(modal);
    });
    answers.Then(DismissMessage(&shown));
    QTest::mouseClick(window.widgets().Command6, Qt::LeftButton);
    return shown;
}

// The end of the last loaded segment's bytes, less one: the file cut there
// lacks only the last byte the loader maps.
qint64 LastLoadedByte(const QByteArray& module) {
    const auto* header = reinterpret_cast<const ElfW(Ehdr)*>(module.constData());
    const auto* segments =
        reinterpret_cast<const ElfW(Phdr)*>(module.constData() + header->e_phoff);
    qint64 end = 0;
    for (int i = 0; i < header->e_phnum; ++i)
        if (segments[i].p_type == PT_LOAD)
            end = std::max<qint64>(end, segments[i].p_offset + segments[i].p_filesz);
    return end - 1;
}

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
        ModulePrintService print;
        auto window = MakeWindow(print);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->grab();
        for (const QString& library : kPrintingLibraries)
            QVERIFY2(!Loaded(library), qPrintable(library + QStringLiteral(" loaded at start")));
    }

    void printButtonLoadsTheModule() {
        ModulePrintService print;
        auto window = MakeWindow(print);
        DialogSeen seen;
        std::optional<QString> shown;
        ModalAnswers answers;
        answers.Then(AnswerName(&seen, QStringLiteral(u"太郎")));
        answers.Then(DismissMessage(&shown));
        QTest::mouseClick(window->widgets().Command6, Qt::LeftButton);
        QVERIFY(seen.opened);
        QCOMPARE(answers.unexpected, QStringList());
        // The module looked for the system's printer and found none.
        QVERIFY2(shown.has_value(), "no message box");
        QCOMPARE(*shown, print_problem::kNoPrinter);
        QCOMPARE(window->form().Label7.Caption, std::string("名前：太郎"));
        for (const QString& library : kPrintingLibraries)
            QVERIFY2(Loaded(library), qPrintable(library + QStringLiteral(" not loaded")));
    }

    // The module is loaded once: later prints get the same one.
    void moduleIsLoadedOnce() {
        QString problem;
        const PrintModuleInterface* module = LoadPrintModule(PrintModuleFolders(), &problem);
        QVERIFY2(module, qPrintable(problem));
        QCOMPARE(module->version, kPrintModuleVersion);
        QVERIFY(module->printOnSystemPrinter);
        QCOMPARE(module, LoadPrintModule(PrintModuleFolders(), &problem));
    }

    void unusableModuleIsReported_data() {
        QTest::addColumn<int>("unusable");
        QTest::newRow("missing") << int(kMissing);
        QTest::newRow("not-a-library") << int(kNotALibrary);
        QTest::newRow("other-version") << int(kOtherVersion);
        // The built module with one field of its ELF header changed, as a
        // module built for another machine would have it.
        QTest::newRow("other-machine") << int(kOtherMachine);
        QTest::newRow("other-class") << int(kOtherClass);
        QTest::newRow("other-byte-order") << int(kOtherByteOrder);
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
        } else if (unusable != kMissing) {
            QFile built(BuiltModule());
            QVERIFY(built.open(QIODevice::ReadOnly));
            QByteArray bytes = built.readAll();
            auto* header = reinterpret_cast<ElfW(Ehdr)*>(bytes.data());
            if (unusable == kOtherMachine)
                header->e_machine = header->e_machine == EM_AARCH64 ? EM_X86_64 : EM_AARCH64;
            if (unusable == kOtherClass) header->e_ident[EI_CLASS] ^= ELFCLASS32 ^ ELFCLASS64;
            if (unusable == kOtherByteOrder) header->e_ident[EI_DATA] ^= ELFDATA2LSB ^ ELFDATA2MSB;
            QFile patched(path);
            QVERIFY(patched.open(QIODevice::WriteOnly));
            QCOMPARE(patched.write(bytes), bytes.size());
        }
        const QString expected = print_problem::kNoPrintModule.arg(file) + u'\n';
        QString problem;
        QVERIFY(!LoadPrintModule({folder.path()}, &problem));
        QVERIFY2(problem.startsWith(expected), qPrintable(problem));
        if (unusable >= kOtherMachine)
            QVERIFY2(problem.contains(u"この計算機の ELF ではありません"), qPrintable(problem));

        // Through the button: the message comes before any name is asked
        // for, and the window shows what it showed.
        ModulePrintService print({folder.path()});
        auto window = MakeWindow(print);
        Form& f = window->form();
        f.Label7.Caption = "名前：花子";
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
        Command6_Click(f, *window->gamen(), print);
        QVERIFY(!asked);
        QVERIFY2(shown.has_value(), "no message box");
        QVERIFY2(shown->startsWith(expected), qPrintable(*shown));
        QCOMPARE(f.Label7.Caption, std::string("名前：花子"));
        QCOMPARE(window->grab().toImage(), before);
    }

    // Cut anywhere up to its last loaded byte, the module would be mapped
    // beyond the end of its file; it is refused before it is loaded.
    void truncatedModuleIsReported_data() {
        QTest::addColumn<qint64>("length");
        for (qint64 length : {0, 3, 63, 64, 1000, 4096, 8000, 12345, 16384, 20000})
            QTest::addRow("%lld-bytes", length) << length;
        QTest::newRow("all-but-the-last-byte") << qint64(-1);
    }

    void truncatedModuleIsReported() {
        QFETCH(qint64, length);
        QFile built(BuiltModule());
        QVERIFY(built.open(QIODevice::ReadOnly));
        const QByteArray whole = built.readAll();
        QVERIFY(whole.size() > 20000);
        if (length < 0) length = LastLoadedByte(whole);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile cut(folder.filePath(QString::fromUtf16(kPrintModuleFile)));
        QVERIFY(cut.open(QIODevice::WriteOnly));
        QCOMPARE(cut.write(whole.left(length)), length);
        cut.close();

        ModulePrintService print({folder.path()});
        auto window = MakeWindow(print);
        bool asked = false;
        const std::optional<QString> shown = PressPrint(*window, &asked);
        QVERIFY(!asked);
        QVERIFY2(shown, "no message box");
        const QString expected =
            print_problem::kNoPrintModule.arg(QString::fromUtf16(kPrintModuleFile)) + u'\n';
        QVERIFY2(shown->startsWith(expected), qPrintable(*shown));
        QCOMPARE(window->form().Label7.Caption, std::string());
    }

    // A module of another version is released when it is refused: once the
    // right one is put in its place, the next "印刷" loads it.
    void moduleReplacedAfterRefusalIsLoaded() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QString::fromUtf16(kPrintModuleFile));
        QVERIFY(PutFile(QStringLiteral(OTHER_VERSION_MODULE), path));
        ModulePrintService print({folder.path()});
        auto window = MakeWindow(print);
        bool asked = false;
        std::optional<QString> shown = PressPrint(*window, &asked);
        QVERIFY(!asked);
        QVERIFY2(shown && shown->contains(QStringLiteral(u"別の版の部品です")),
                 qPrintable(shown.value_or(QString())));

        QVERIFY(PutFile(BuiltModule(), path));
        shown = PressPrint(*window, &asked);
        QVERIFY2(asked, qPrintable(shown.value_or(QStringLiteral("no dialog"))));
        QString problem;
        const PrintModuleInterface* module = LoadPrintModule({folder.path()}, &problem);
        QVERIFY2(module, qPrintable(problem));
        QCOMPARE(module->version, kPrintModuleVersion);
    }

    // Without /proc and with an argv[0] that names no file Qt gives the
    // program's folder as empty or relative; no module is then looked for,
    // least of all in the working folder.
    void relativeProgramFolderGivesNoFolders_data() {
        QTest::addColumn<QString>("programFolder");
        QTest::newRow("empty") << QString();
        QTest::newRow("dot") << QStringLiteral(".");
        QTest::newRow("relative") << QStringLiteral("bin");
        QTest::newRow("dot-relative") << QStringLiteral("./usr/bin");
    }

    void relativeProgramFolderGivesNoFolders() {
        QFETCH(QString, programFolder);
        QCOMPARE(PrintModuleFolders(programFolder), QStringList());
    }

    void absoluteProgramFolderGivesItsFolders() {
        const QStringList folders = PrintModuleFolders(QStringLiteral("/opt/ia/bin"));
        QCOMPARE(folders.size(), 2);
        QCOMPARE(folders.front(), QStringLiteral("/opt/ia/bin"));
        QVERIFY2(folders.back().startsWith(QStringLiteral("/opt/ia/")), qPrintable(folders.back()));
    }

    // Wherever the program's folder comes from, no folder the module is
    // looked for in is relative, and the module is never the one in the
    // working folder. no_proc.sh runs this where /proc is missing and
    // argv[0] names no file, with a module in the working folder.
    void moduleNeverFromWorkingFolder() {
        for (const QString& folder : PrintModuleFolders())
            QVERIFY2(QDir::isAbsolutePath(folder), qPrintable(folder));
        QString problem;
        const PrintModuleInterface* module = LoadPrintModule(PrintModuleFolders(), &problem);
        if (!module) {
            QVERIFY2(!QFileInfo::exists(QStringLiteral("/proc/self/exe")), qPrintable(problem));
            return;
        }
        Dl_info info{};
        QVERIFY(dladdr(module, &info) != 0);
        const QString from = QFileInfo(QFile::decodeName(info.dli_fname)).canonicalPath();
        QVERIFY2(from != QDir::current().canonicalPath(), qPrintable(from));
    }

    void moduleInWorkingFolderIsNeverLoaded() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(PutFile(BuiltModule(), folder.filePath(QString::fromUtf16(kPrintModuleFile))));
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        QString problem;
        const PrintModuleInterface* module =
            LoadPrintModule({QStringLiteral("."), QString(), QStringLiteral("lib")}, &problem);
        QVERIFY(QDir::setCurrent(before));
        QVERIFY2(!module, "the module was loaded from the working folder");
        QVERIFY2(problem.startsWith(
                     print_problem::kNoPrintModule.arg(QString::fromUtf16(kPrintModuleFile))),
                 qPrintable(problem));
    }
};

QTEST_MAIN(PrintModuleTest)
#include "print_module_test.moc"
