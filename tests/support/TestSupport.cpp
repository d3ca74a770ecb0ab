/*
 * Shows test windows, grabs their drawing area as an image and redirects CUPS.
 */
#include "TestSupport.h"

#include <QFile>
#include <QTest>

std::unique_ptr<Form1> MakeWindow(PrintService& print) {
    auto window = std::make_unique<Form1>(print);
    window->show();
    return window;
}

QImage RenderGamen(Form1& window) {
    window.widgets().gamen->Refresh();
    return window.widgets().gamen->grab().toImage();
}

void UseNoPrintingService(const QTemporaryDir& scratch) {
    // The variable stays set for the whole process, beyond the calling test.
    qputenv("CUPS_SERVER", QFile::encodeName(scratch.filePath(QStringLiteral("no-server.sock"))));
}
