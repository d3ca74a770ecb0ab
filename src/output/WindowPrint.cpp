#include "WindowPrint.h"

#include <QPainter>
#include <QPrinter>
#include <QWidget>
#include <cmath>

#include "PagePlan.h"
#include "PrintProblems.h"
#include "SystemPrinter.h"

namespace {

// Twice the window's logical pixels keeps the text sharp on paper while the
// picture stays a few megabytes; the page gets it as one image, whatever the
// printer's resolution.
constexpr double kPictureScale = 2.0;

// Why the printer cannot take the page before anything is drawn.
QString PrinterProblem(const QPrinter& printer) {
    // Without a printer Qt quietly switches to PDF output with no file.
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
        return print_problem::kNoPrinter;
    if (!printer.isValid()) return print_problem::kNoPrinter;
    if (printer.printerState() == QPrinter::Error)
        return print_problem::kPrinterError.arg(printer.printerName());
    return {};
}

bool SentToPrintingService(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty();
}

}  // namespace

double PictureScale(double ratio) {
    if (!(ratio > 0)) return kPictureScale;
    // Tolerates a ratio a rounding error off a whole part of 2.
    return std::ceil(kPictureScale / ratio - 1e-9) * ratio;
}

QImage WindowPicture(QWidget& window, double scale) {
    QImage picture(window.size() * scale, QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::white);
    window.render(&picture, QPoint(), QRegion(),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return picture;
}

QString PrintWindow(QWidget& window, QPrinter& printer) {
    if (QString problem = PrinterProblem(printer); !problem.isEmpty()) return problem;
    const PagePlan wanted = PlanPage(printer.pageLayout(), printer.resolution(), window.size());
    if (!printer.setPageLayout(wanted.layout) ||
        printer.pageLayout().orientation() != QPageLayout::Landscape)
        return print_problem::kNoLandscape;
    // The printer may have adjusted the margins to what it can print.
    const PagePlan plan = PlanPage(printer.pageLayout(), printer.resolution(), window.size());

    const QImage picture = WindowPicture(window, PictureScale(window.devicePixelRatioF()));
    // The title the printing service lists the job under, and a PDF's title.
    printer.setDocName(QStringLiteral(u"円周角の定理"));
    QPainter painter;
    if (!painter.begin(&printer)) return print_problem::kCannotBegin;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(plan.target, picture);
    // Ending the painter ends the job and sends the page.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return print_problem::kJobFailed;
    if (SentToPrintingService(printer)) return LastJobProblem();
    return {};
}
