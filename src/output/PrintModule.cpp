#include "PrintModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "PrintProblems.h"

QStringList PrintModuleFolders() {
    const QDir program(QCoreApplication::applicationDirPath());
    return {program.path(),
            QDir::cleanPath(program.filePath(QStringLiteral(INSCRIBED_PRINT_MODULE_FROM_PROGRAM)))};
}

const PrintModuleInterface* LoadPrintModule(const QStringList& folders, QString* problem) {
    const QString file = QString::fromUtf16(kPrintModuleFile);
    const auto fail = [&](const QString& why) -> const PrintModuleInterface* {
        *problem = print_problem::kNoPrintModule.arg(file) + u'\n' + why;
        return nullptr;
    };
    QString path;
    for (const QString& folder : folders) {
        const QString candidate = QDir(folder).filePath(file);
        if (QFileInfo(candidate).isFile()) {
            path = candidate;
            break;
        }
    }
    if (path.isEmpty())
        return fail(QStringLiteral(u"見つかりません: ") + folders.join(QStringLiteral(", ")));

    QLibrary library(path);
    // Every symbol is resolved now, so that a module whose libraries are
    // missing or too old fails here and not halfway through a print.
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library.load()) return fail(library.errorString());
    using Entry = const PrintModuleInterface* (*)();
    const auto entry = reinterpret_cast<Entry>(library.resolve(kPrintModuleEntry));
    if (!entry) return fail(library.errorString());
    const PrintModuleInterface* module = entry();
    if (!module || module->version != kPrintModuleVersion)
        return fail(QStringLiteral(u"別の版の部品です: ") + path);
    return module;
}
