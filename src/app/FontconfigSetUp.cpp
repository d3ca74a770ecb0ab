#include "FontconfigSetUp.h"

#include <fontconfig/fontconfig.h>

SignalFreeThread StartFontconfigSetUp() {
    // fontconfig sets up its one configuration safely from any thread; Qt
    // finds it made.
    return SignalFreeThread([] { FcInit(); });
}
