#pragma once

#include <QString>
#include <utility>

#include "PrintService.h"

// Prints into a PDF file instead of on a printer, as PrintWindow does on a
// printer: how tests and tools print without the printing service.
class PdfPrintService final : public PrintService {
public:
    // An empty `file` is a PDF printer with nowhere to write, which is
    // reported as no printer.
    explicit PdfPrintService(QString file) : file_(std::move(file)) {}

    QString WhyUnavailable() override { return {}; }
    QString Print(QWidget& window) override;

    const QString& file() const { return file_; }

private:
    QString file_;
};
