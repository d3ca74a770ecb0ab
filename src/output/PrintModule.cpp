#include "PrintModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <algorithm>

#include "ModuleFile.h"
#include "PrintProblems.h"

namespace {

// A module from a folder named relative to the working folder would be
// whatever lies where the program happens to be started.
bool Absolute(const QString& folder) { return !folder.isEmpty() && QDir::isAbsolutePath(folder); }

// The module at `path`, after its file was found sound; null with the
// reason in `why`. A module that is refused is released again, so that the
// next attempt reads the file anew instead of getting the refused one back.
const PrintModuleInterface* Load(const QString& path, QString* why) {
    QLibrary library(path);
    // Every symbol is resolved now, so that a module whose libraries are
    // missing or too old fails here and not halfway through a print.
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library.load()) {
        *why = library.errorString();
        return nullptr;
    }
    using Entry = const PrintModuleInterface* (*)();
    const auto entry = reinterpret_cast<Entry>(library.resolve(kPrintModuleEntry));
    const PrintModuleInterface* module = entry ? entry() : nullptr;
    if (module && module->version == kPrintModuleVersion) return module;
    *why = entry ? QStringLiteral(u"別の版の部品です: ") + path : library.errorString();
    library.unload();
    return nullptr;
}

// The module's file in the first absolute folder that holds it.
QString FindModule(const QStringList& folders, const QString& file) {
    for (const QString& folder : folders) {
        if (!Absolute(folder)) continue;
        const QString candidate = QDir(folder).filePath(file);
        if (QFileInfo(candidate).isFile()) return candidate;
    }
    return {};
}

}  // namespace

QStringList PrintModuleFolders(const QString& programFolder) {
    if (!Absolute(programFolder)) return {};
    const QDir program(programFolder);
    return {program.path(),
            QDir::cleanPath(program.filePath(QStringLiteral(INSCRIBED_PRINT_MODULE_FROM_PROGRAM)))};
}

QStringList PrintModuleFolders() {
    return PrintModuleFolders(QCoreApplication::applicationDirPath());
}

const PrintModuleInterface* LoadPrintModule(const QStringList& folders, QString* problem) {
    const QString file = QString::fromUtf16(kPrintModuleFile);
    const auto fail = [&](const QString& why) -> const PrintModuleInterface* {
        *problem = print_problem::kNoPrintModule.arg(file) + u'\n' + why;
        return nullptr;
    };
    if (std::none_of(folders.begin(), folders.end(), Absolute))
        return fail(QStringLiteral(u"プログラムのフォルダーがわかりません"));
    const QString path = FindModule(folders, file);
    if (path.isEmpty())
        return fail(QStringLiteral(u"見つかりません: ") + folders.join(QStringLiteral(", ")));
    QFile content(path);
    if (!content.open(QIODevice::ReadOnly))
        return fail(content.errorString() + QStringLiteral(": ") + path);
    if (const QString broken = ModuleFileProblem(content.readAll()); !broken.isEmpty())
        return fail(broken + QStringLiteral(": ") + path);
    QString why;
    const PrintModuleInterface* module = Load(path, &why);
    if (!module) return fail(why);
    return module;
}
