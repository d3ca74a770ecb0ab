#include "PlatformPlugins.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <algorithm>

namespace {

// The interface of Qt 6's platform plugins, as its plugin factory asks for it.
constexpr char kPlatformInterface[] =
    "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3";

QStringList Folders(const std::string& pluginPath) {
    QStringList folders;
    if (!pluginPath.empty()) folders << QString::fromLocal8Bit(pluginPath);
    // Qt's library paths may be asked for before the application object
    // exists; they then lack the program's own folder, which it adds.
    for (const QString& path : QCoreApplication::libraryPaths())
        folders << path + QStringLiteral("/platforms");
    folders << QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() +
                   QStringLiteral("/platforms");
    folders.removeDuplicates();
    return folders;
}

}  // namespace

PlatformPlugins PlatformPlugins::Find(const std::string& pluginPath) {
    PlatformPlugins plugins;
    for (const QString& folder : Folders(pluginPath)) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            if (!QLibrary::isLibrary(file)) continue;
            auto loader = std::make_unique<QPluginLoader>(dir.filePath(file));
            // Read from the file without loading it.
            const QJsonObject meta = loader->metaData();
            if (meta.value(QLatin1String("IID")).toString() != QLatin1String(kPlatformInterface))
                continue;
            const QJsonArray keys = meta.value(QLatin1String("MetaData"))
                                        .toObject()
                                        .value(QLatin1String("Keys"))
                                        .toArray();
            for (const auto& key : keys)
                plugins.names_.push_back(key.toString().toLower().toStdString());
            plugins.loaders_.push_back(std::move(loader));
        }
    }
    std::sort(plugins.names_.begin(), plugins.names_.end());
    plugins.names_.erase(std::unique(plugins.names_.begin(), plugins.names_.end()),
                         plugins.names_.end());
    return plugins;
}

bool PlatformPlugins::Has(const std::string& name) const {
    return std::binary_search(names_.begin(), names_.end(), name);
}

std::vector<std::string> PlatformPlugins::Names() const { return names_; }
