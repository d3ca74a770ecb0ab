#pragma once

#include <QString>
#include <QTemporaryDir>

#include "PdfPrintService.h"

struct Event;
class Form1;

// Prints through the real name dialog into PDF files in a temporary folder,
// never to a queue; the dialog gets the event's answer and any message box
// is dismissed.
class RandomPrint {
public:
    void operator()(Form1& window, const Event& event);
    int prints() const { return prints_; }

private:
    QTemporaryDir folder_;
    PdfPrintService print_{folder_.filePath(QStringLiteral("print.pdf"))};
    int prints_ = 0;
};
