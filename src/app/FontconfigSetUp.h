#pragma once

#include "SignalFreeThread.h"

// fontconfig reads its configuration and its font caches the first time it
// is asked for anything, which Qt does for the window's first text, after
// it has connected to the display. Started at the top of main, that set-up
// runs on a thread of its own while Qt starts, and is done, or nearly, when
// the first text needs it. Join it once the application object exists,
// before any window is made.
SignalFreeThread StartFontconfigSetUp();
