#pragma once

#include <QPluginLoader>
#include <memory>
#include <string>
#include <vector>

// The platform plugins Qt can start on, found where Qt looks for them: a
// folder given for them (QtPlatformChoice::pluginPath), then the folder
// "platforms" in each of Qt's library paths and next to the program. A
// plugin's names are those its metadata lists, as Qt matches them, not its
// file's name ("wayland" is libqwayland-generic.so).
class PlatformPlugins {
public:
    static PlatformPlugins Find(const std::string& pluginPath);

    // Whether a plugin answers to `name` (in lower case).
    bool Has(const std::string& name) const;
    // Every name, sorted, each once.
    std::vector<std::string> Names() const;

private:
    // Kept until Qt has looked for its platform: Qt's own search then finds
    // each file's metadata already read.
    std::vector<std::unique_ptr<QPluginLoader>> loaders_;
    std::vector<std::string> names_;
};
