#include "ExitButton.h"

#include <QCoreApplication>

// Ends through the normal exit path: the event loop returns and main ends.
void Command2_Click(Form&) { QCoreApplication::exit(0); }
