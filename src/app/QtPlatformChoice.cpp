#include "QtPlatformChoice.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// Debian builds Qt with xcb as its platform when nothing else is asked for.
constexpr std::string_view kDefaultPlatform = "xcb";

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Qt's options may be written with one dash or two.
std::string_view Option(const char* arg) {
    std::string_view option = arg;
    if (option.size() > 1 && option[0] == '-' && option[1] == '-') option.remove_prefix(1);
    return option;
}

// Names from "a;b:option;;c", as Qt splits them: empty parts skipped, the
// name the first non-empty part before a colon, in lower case.
std::vector<std::string> PlatformNames(std::string_view list) {
    std::vector<std::string> names;
    while (!list.empty()) {
        const size_t end = std::min(list.find(';'), list.size());
        std::string_view entry = list.substr(0, end);
        list.remove_prefix(std::min(end + 1, list.size()));
        while (!entry.empty() && entry.front() == ':') entry.remove_prefix(1);
        entry = entry.substr(0, entry.find(':'));
        if (entry.empty()) continue;
        std::string name(entry);
        for (char& c : name)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        names.push_back(std::move(name));
    }
    return names;
}

}  // namespace

QtPlatformEnvironment QtPlatformEnvironment::OfThisProcess() {
    QtPlatformEnvironment env;
    env.qpaPlatform = Variable("QT_QPA_PLATFORM");
    env.sessionType = Variable("XDG_SESSION_TYPE");
    env.waylandDisplaySet = std::getenv("WAYLAND_DISPLAY") != nullptr;
    env.pluginPath = Variable("QT_QPA_PLATFORM_PLUGIN_PATH");
    return env;
}

QtPlatformChoice ReadQtPlatformChoice(int argc, char** argv, const QtPlatformEnvironment& env) {
    // A Wayland session puts Wayland first, xcb after it.
    std::string platform(kDefaultPlatform);
    if ((env.sessionType == "wayland" || env.waylandDisplaySet) &&
        platform.find("wayland") == std::string::npos)
        platform = "wayland;" + platform;
    if (!env.qpaPlatform.empty()) platform = env.qpaPlatform;

    QtPlatformChoice choice;
    choice.pluginPath = env.pluginPath;
    // Qt's own options, with the values they take; what is left goes on to
    // the platform.
    std::vector<const char*> left;
    for (int i = 1; i < argc; ++i) {
        if (!argv[i]) continue;
        if (argv[i][0] != '-') {
            left.push_back(argv[i]);
            continue;
        }
        const std::string_view option = Option(argv[i]);
        // -geometry, -title and -icon are Qt's only where xcb comes first.
        const bool xcbFirst = platform.rfind("xcb", 0) == 0;
        const auto value = [&]() -> const char* { return ++i < argc ? argv[i] : nullptr; };
        if (option == "-platformpluginpath") {
            if (const char* v = value()) choice.pluginPath = v;
        } else if (option == "-platform") {
            if (const char* v = value()) platform = v;
        } else if (option == "-platformtheme" || option == "-qwindowgeometry" ||
                   option == "-qwindowtitle" || option == "-qwindowicon" ||
                   (xcbFirst &&
                    (option == "-geometry" || option == "-title" || option == "-icon"))) {
            value();
        } else {
            left.push_back(argv[i]);
        }
    }
    choice.platforms = PlatformNames(platform);

    // The xcb platform's options, each a value after it only when one
    // follows.
    const size_t n = left.size();
    for (size_t i = 0; i < n; ++i) {
        const std::string_view option = Option(left[i]);
        if (option == "-display" && i + 1 < n)
            choice.xDisplay = left[++i];
        else if ((option == "-name" || option == "-visual") && i + 1 < n)
            ++i;
    }
    return choice;
}
