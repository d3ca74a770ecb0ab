#pragma once

#include <string>
#include <vector>

struct xcb_connection_t;

// Qt ends the process with an abort when it cannot open the window system
// it is to start on, so the program looks for a display before it builds
// its application object, and explains what is missing.

// The platforms Qt will try: those of a -platform argument, else of
// QT_QPA_PLATFORM, else Wayland and xcb.
std::vector<std::string> RequestedPlatforms(int argc, char** argv);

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

// Whether one of `platforms` can be opened: xcb and wayland when their
// display answers, any other platform (offscreen, eglfs, vnc...) always, as
// it needs no desktop session or says for itself what it lacks. Where the
// X server answered, `x` takes the connection, to be dropped once Qt has
// connected.
bool SomePlatformOpens(const std::vector<std::string>& platforms, XConnection* x);

// What the program says when it finds no display: a line in Japanese and
// one in English.
const char* NoDisplayMessage();
