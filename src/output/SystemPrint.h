#pragma once

#include <QString>

#include "PrintButton.h"

// The print on the system's printer that "印刷" uses, or null with the
// reason in `problem`. Two files define it, and each executable links one:
// the program takes it from the print module, loaded the first time it is
// asked for (ModulePrint.cpp), so that its start does not load Qt's
// printing support and the printing service's libraries; tests and tools
// have it linked in (LinkedPrint.cpp).
WindowPrinter SystemPrint(QString* problem);
