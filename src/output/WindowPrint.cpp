#include "WindowPrint.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QWidget>
#include <cmath>

#include "PagePlan.h"
#include "PrintProblems.h"

namespace {

// Twice the window's logical pixels keeps the text sharp on paper while the
// picture stays a few megabytes; the page gets it as one image, whatever the
// printer's resolution.
constexpr double kPictureScale = 2.0;

// Why the printer cannot take the page before anything is drawn.
QString PrinterProblem(const QPrinter& printer) {
    if (!printer.isValid()) return print_problem::kNoPrinter;
    if (printer.printerState() == QPrinter::Error)
        return print_problem::kPrinterError.arg(printer.printerName());
    return {};
}

// The title the printing service lists the job under, and a PDF's title.
const QString kTitle = QStringLiteral(u"円周角の定理");

// Turns the device's page to landscape and paints the window on it, scaled
// to fit. `resolution` is the device's, in dots per inch.
QString PaintWindowPage(QWidget& window, QPagedPaintDevice& device, int resolution) {
    const PagePlan wanted = PlanPage(device.pageLayout(), resolution, window.size());
    if (!device.setPageLayout(wanted.layout) ||
        device.pageLayout().orientation() != QPageLayout::Landscape)
        return print_problem::kNoLandscape;
    // The device may have adjusted the margins to what it can print.
    const PagePlan plan = PlanPage(device.pageLayout(), resolution, window.size());

    const QImage picture = WindowPicture(window, PictureScale(window.devicePixelRatioF()));
    QPainter painter;
    if (!painter.begin(&device)) return print_problem::kCannotBegin;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(plan.target, picture);
    // Ending the painter ends the document.
    if (!painter.end()) return print_problem::kJobFailed;
    return {};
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
    printer.setDocName(kTitle);
    if (QString problem = PaintWindowPage(window, printer, printer.resolution());
        !problem.isEmpty())
        return problem;
    if (printer.printerState() == QPrinter::Error) return print_problem::kJobFailed;
    return {};
}

QByteArray WindowPdf(QWidget& window, const QPageLayout& page, QString* problem) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setTitle(kTitle);
        writer.setPageLayout(page);
        *problem = PaintWindowPage(window, writer, writer.resolution());
    }
    if (!problem->isEmpty()) return {};
    return pdf.data();
}
