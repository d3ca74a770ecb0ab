#pragma once

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

// Makes the offscreen platform show three screens side by side, of device
// pixel ratios 1 (the primary), 1.5 and 2, described in a file in `dir`.
// To be called before the application object exists; false when the file
// cannot be written.
inline bool UseThreeOffscreenScreens(const QTemporaryDir& dir) {
    QFile file(dir.filePath(QStringLiteral("screens.json")));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly)) return false;
    file.write(R"({"screens": [
        {"name": "plain", "x": 0, "y": 0, "width": 1920, "height": 1080, "dpr": 1.0},
        {"name": "laptop", "x": 1920, "y": 0, "width": 1280, "height": 720, "dpr": 1.5},
        {"name": "high", "x": 3200, "y": 0, "width": 960, "height": 540, "dpr": 2.0}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(file.fileName()));
    return true;
}

// The first screen of that ratio, or null.
inline QScreen* ScreenOfRatio(double ratio) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == ratio) return screen;
    return nullptr;
}
