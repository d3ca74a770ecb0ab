/*
 * Finds out, before Qt starts, whether one of the chosen platforms can open, and words the message
 * when none can. QtPlatformWillStart reads the choice, finds the plugins and passes both to
 * CheckPlatforms, which walks the platforms in order and stops at the first that opens. X is
 * tested by a full xcb connection that stays open in the caller's probe, Wayland by a socket
 * connection closed at once.
 */
#include "DisplayCheck.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

// Names as given, with anything that would break the message's lines
// replaced.
std::string Listed(const std::vector<std::string>& names, const char* open, const char* close,
                   const char* between) {
    std::string list;
    for (const std::string& name : names) {
        // The separator waits until the list holds something: "xcb" and "vnc" in double quotes
        // with ", " between give "xcb", "vnc".
        if (!list.empty()) list += between;
        list += open;
        // Without the cast, bytes of UTF-8 text from 0x80 up would be negative where char is
        // signed, fall below 0x20 and turn into '?'.
        for (const char c : name) list += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
        list += close;
    }
    return list;
}

}  // namespace

// Leaves `other` with null, so that one destructor alone disconnects.
XConnection::XConnection(XConnection&& other) noexcept
    : connection_(std::exchange(other.connection_, nullptr)) {}

// The swap hands the old connection to `other`, whose destructor closes it.
XConnection& XConnection::operator=(XConnection&& other) noexcept {
    std::swap(connection_, other.connection_);
    return *this;
}

XConnection::~XConnection() {
    if (connection_) xcb_disconnect(connection_);
}

XConnection XConnection::To(const char* display) {
    XConnection x;
    if (!display || !*display) return x;
    // xcb_connect returns an object even when it fails, so the error has to be asked for, and a
    // failed object still has to be released.
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    if (xcb_connection_has_error(connection) == 0)
        x.connection_ = connection;
    else
        xcb_disconnect(connection);
    return x;
}

bool WaylandDisplayAnswers(const char* name, const char* runtimeDir) {
    // A compositor that started the program hands it a connected socket.
    if (std::getenv("WAYLAND_SOCKET")) return true;
    // The path is not empty from here on, so front() is valid. "wayland-1" in "/run/user/1000"
    // becomes "/run/user/1000/wayland-1"; an absolute name is used as it is.
    std::string path = name && *name ? name : "wayland-0";
    if (path.front() != '/') {
        if (!runtimeDir || !*runtimeDir) return false;
        path = std::string(runtimeDir) + '/' + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The copy below takes the terminating zero too, so a path as long as sun_path is already too
    // long: with Linux's 108 bytes, 107 characters is the most.
    if (path.size() >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool answers =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return answers;
}

PlatformCheck CheckPlatforms(const QtPlatformChoice& choice, const PlatformPlugins& plugins,
                             XConnection* x) {
    bool found = false;
    for (const std::string& platform : choice.platforms) {
        if (!plugins.Has(platform)) continue;
        found = true;
        if (platform == "xcb") {
            // An empty -display is DISPLAY, as for Qt's X library.
            const bool named = choice.xDisplay && !choice.xDisplay->empty();
            *x = XConnection::To(named ? choice.xDisplay->c_str() : std::getenv("DISPLAY"));
            // A failed try leaves `*x` closed, and the loop goes on to the next platform.
            if (x->IsOpen()) return PlatformCheck::Opens;
        } else if (platform.rfind("wayland", 0) == 0) {
            if (WaylandDisplayAnswers(std::getenv("WAYLAND_DISPLAY"),
                                      std::getenv("XDG_RUNTIME_DIR")))
                return PlatformCheck::Opens;
        } else {
            return PlatformCheck::Opens;
        }
    }
    // If xcb and wayland are asked for and xcb alone has a plugin, a silent X server gives
    // NoDisplay. With neither plugin, or with an empty list, it is UnknownPlatform.
    return found ? PlatformCheck::NoDisplay : PlatformCheck::UnknownPlatform;
}

bool QtPlatformWillStart(int argc, char** argv, PlatformProbe* probe) {
    const QtPlatformChoice choice =
        ReadQtPlatformChoice(argc, argv, QtPlatformEnvironment::OfThisProcess());
    // Kept in the probe before the check, as the message for an unknown platform reads the names
    // from there.
    probe->plugins = PlatformPlugins::Find(choice.pluginPath);
    switch (CheckPlatforms(choice, probe->plugins, &probe->x)) {
        case PlatformCheck::Opens:
            return true;
        case PlatformCheck::NoDisplay:
            std::fputs(NoDisplayMessage(), stderr);
            return false;
        case PlatformCheck::UnknownPlatform:
            std::fputs(UnknownPlatformMessage(choice.platforms, probe->plugins.Names()).c_str(),
                       stderr);
            return false;
    }
    return false;
}

const char* NoDisplayMessage() {
    return "円周角の定理: 画面を開けません。デスクトップのセッションが必要です。"
           "その中で起動するか、環境変数 DISPLAY（X）または WAYLAND_DISPLAY（Wayland）に"
           "使える画面を指定してください。\n"
           "inscribed-angle: cannot open a display. It needs a desktop session: start it inside "
           "one, or set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland) to a running display.\n";
}

std::string UnknownPlatformMessage(const std::vector<std::string>& asked,
                                   const std::vector<std::string>& installed) {
    const std::string names = asked.empty() ? "「」" : Listed(asked, "「", "」", "");
    const std::string quoted = asked.empty() ? "\"\"" : Listed(asked, "\"", "\"", ", ");
    const std::string choices = Listed(installed, "", "", ", ");
    return "円周角の定理: Qt には画面の種類（プラットフォーム）" + names +
           "がありません。-platform または環境変数 QT_QPA_PLATFORM には次のどれかを指定して"
           "ください: " +
           choices + "\n" + "inscribed-angle: Qt has no platform named " + quoted +
           ". Give -platform or QT_QPA_PLATFORM one of: " + choices + "\n";
}
