#include "DisplayCheck.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

std::vector<std::string> Split(std::string_view list) {
    std::vector<std::string> parts;
    while (!list.empty()) {
        const size_t end = std::min(list.find(';'), list.size());
        if (end > 0) parts.emplace_back(list.substr(0, end));
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return parts;
}

}  // namespace

std::vector<std::string> RequestedPlatforms(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-platform" || arg == "--platform") return Split(argv[i + 1]);
    }
    const char* env = std::getenv("QT_QPA_PLATFORM");
    if (env && *env) return Split(env);
    // Without either, Qt tries the desktop session's kind first and then
    // falls back to both of Debian's defaults.
    return {"wayland", "xcb"};
}

XConnection::XConnection(XConnection&& other) noexcept
    : connection_(std::exchange(other.connection_, nullptr)) {}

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
    std::string path = name && *name ? name : "wayland-0";
    if (path.front() != '/') {
        if (!runtimeDir || !*runtimeDir) return false;
        path = std::string(runtimeDir) + '/' + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool answers =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return answers;
}

bool SomePlatformOpens(const std::vector<std::string>& platforms, XConnection* x) {
    for (const std::string& entry : platforms) {
        // Options follow the name after a colon: "offscreen:enable_fonts".
        const std::string platform = entry.substr(0, entry.find(':'));
        if (platform == "xcb") {
            *x = XConnection::To(std::getenv("DISPLAY"));
            if (x->IsOpen()) return true;
        } else if (platform.rfind("wayland", 0) == 0) {
            if (WaylandDisplayAnswers(std::getenv("WAYLAND_DISPLAY"),
                                      std::getenv("XDG_RUNTIME_DIR")))
                return true;
        } else {
            return true;
        }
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
