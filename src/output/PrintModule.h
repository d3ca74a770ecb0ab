#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// What the print module gives the program. `version` is read before
// anything else, so that a module left by another build of the program is
// reported instead of called.
struct PrintModuleInterface {
    int version;
    // Prints the window on one landscape page of the system's printer and
    // returns why it could not, or an empty text.
    QString (*printOnSystemPrinter)(QWidget& window);
};

// Raised whenever the interface changes.
inline constexpr int kPrintModuleVersion = 2;

// The module's file and the one function it exports, which returns its
// interface.
inline constexpr char16_t kPrintModuleFile[] = u"inscribed-angle-print.so";
inline constexpr char kPrintModuleEntry[] = "inscribed_print_module";

// Where the program looks for the module, in this order: its own folder, as
// in the build tree, and the module folder of the installed layout, found
// from the program's folder. None when that folder is empty or relative, as
// Qt gives it without /proc when argv[0] names no file: the module is never
// taken from the working folder.
QStringList PrintModuleFolders(const QString& programFolder);
QStringList PrintModuleFolders();  // of the running program

// Loads the module from the first absolute folder of `folders` that holds
// its file; it stays loaded. Null with the reason in `problem` when no such
// folder holds it, when its file is not a sound shared object of this
// machine (checked before the loader sees it), when it cannot be loaded, or
// when it is not a print module of this version; a module that was loaded
// and refused is released again.
const PrintModuleInterface* LoadPrintModule(const QStringList& folders, QString* problem);
