#pragma once

#include <string>
#include <vector>

#include "PlatformPlugins.h"
#include "QtPlatformChoice.h"

struct xcb_connection_t;

// Qt ends the process with an abort when it cannot open the window system
// it is to start on, or has no plugin for it, so the program looks before
// it builds its application object, and explains what is missing.

// An open connection to an X server, or none. The check keeps the one it
// made until Qt has made its own: an X server with no other client resets
// when its last client leaves, and Qt's connection would wait for that.
class XConnection {
public:
    XConnection() = default;
    XConnection(XConnection&& other) noexcept;
    XConnection& operator=(XConnection&& other) noexcept;
    ~XConnection();
    // Connects to `display` (DISPLAY's form); null or empty has no server.
    static XConnection To(const char* display);
    bool IsOpen() const { return connection_ != nullptr; }

private:
    xcb_connection_t* connection_ = nullptr;
};

// Whether a Wayland compositor accepts a connection on the socket `name`
// (WAYLAND_DISPLAY's form, "wayland-0" when null), relative names lying in
// `runtimeDir`.
bool WaylandDisplayAnswers(const char* name, const char* runtimeDir);

enum class PlatformCheck {
    Opens,            // a platform of the choice has its plugin and opens
    NoDisplay,        // those with a plugin found no display
    UnknownPlatform,  // none has a plugin
};

// Goes through `choice`'s platforms as Qt will: one without a plugin is
// passed over; xcb opens when its display answers (the -display given, else
// DISPLAY), wayland when its compositor does, any other (offscreen, eglfs,
// vnc...) always, as it needs no desktop session or says for itself what it
// lacks. Where the X server answered, `x` takes the connection, to be
// dropped once Qt has connected.
PlatformCheck CheckPlatforms(const QtPlatformChoice& choice, const PlatformPlugins& plugins,
                             XConnection* x);

// What the check keeps until Qt has started.
struct PlatformProbe {
    XConnection x;
    PlatformPlugins plugins;
};

// The whole check for main: reads Qt's choice from the command line and the
// environment, and where Qt would abort says why on stderr and returns
// false.
bool QtPlatformWillStart(int argc, char** argv, PlatformProbe* probe);

// What the program says when it finds no display: a line in Japanese and
// one in English.
const char* NoDisplayMessage();

// What it says when Qt has no plugin for any platform `asked` for, naming
// them and the `installed` ones: a line in Japanese and one in English.
std::string UnknownPlatformMessage(const std::vector<std::string>& asked,
                                   const std::vector<std::string>& installed);
