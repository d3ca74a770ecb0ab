#pragma once

#include <optional>
#include <string>
#include <vector>

// How Qt 6.4 chooses the window system it starts on (its platform) and, for
// X, the display, read from the same variables and command-line options in
// the same order, so that the display check looks at what Qt will open.

// The variables Qt looks at.
struct QtPlatformEnvironment {
    std::string qpaPlatform;         // QT_QPA_PLATFORM
    std::string sessionType;         // XDG_SESSION_TYPE
    bool waylandDisplaySet = false;  // WAYLAND_DISPLAY, even when empty
    std::string pluginPath;          // QT_QPA_PLATFORM_PLUGIN_PATH

    static QtPlatformEnvironment OfThisProcess();
};

struct QtPlatformChoice {
    // The platforms Qt tries in turn, by name in lower case, without their
    // options ("xcb" of "xcb:nograb"). Empty when Qt is given none.
    std::vector<std::string> platforms;
    // The folder Qt looks in for platform plugins before its own: from
    // -platformpluginpath, else QT_QPA_PLATFORM_PLUGIN_PATH.
    std::string pluginPath;
    // The X display the xcb platform opens, from -display; DISPLAY's when
    // none is given.
    std::optional<std::string> xDisplay;
};

// Options are read as Qt reads them: "-platform NAME" or "--platform NAME"
// (the last one counts), a list of names separated by ";", each name
// followed by options after ":"; "-display NAME" or "--display NAME" read
// by the xcb platform from what Qt's own options leave.
QtPlatformChoice ReadQtPlatformChoice(int argc, char** argv, const QtPlatformEnvironment& env);
