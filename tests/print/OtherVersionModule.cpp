// A print module as another build of the program might have left it: the
// entry is there, the version is not this program's.
#include <QtGlobal>

#include "PrintModule.h"

extern "C" Q_DECL_EXPORT const PrintModuleInterface* inscribed_print_module() {
    static const PrintModuleInterface other{kPrintModuleVersion + 1, nullptr};
    return &other;
}
