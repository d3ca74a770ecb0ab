#include "Printing.h"

#include <QMessageBox>
#include <QPrinter>

#include "Form.h"
#include "NameDialog.h"
#include "PrintProblems.h"
#include "SystemPrinter.h"
#include "WindowPrint.h"

namespace {

void Report(QWidget* window, const QString& problem) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral(u"印刷"), problem, QMessageBox::Ok,
                    window);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

void PrintWithName(Form& f, const PrinterSource& source) {
    QWidget* window = f.gamen->window();
    const QString name = AskName(window);
    if (name.isEmpty()) return;
    // The label is painted as plain text, so a name that looks like markup
    // shows as typed.
    f.Label7.Caption = QStringLiteral(u"名前：") + name;
    f.gamen->Refresh();

    QString problem;
    std::unique_ptr<QPrinter> printer = source(&problem);
    if (printer)
        problem = PrintWindow(*window, *printer);
    else if (problem.isEmpty())
        problem = print_problem::kNoPrinter;
    if (!problem.isEmpty()) Report(window, problem);
}

PrinterSource PdfFile(const QString& path) {
    return [path](QString*) {
        auto printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return printer;
    };
}

void Command6_Click(Form& f) { PrintWithName(f, SystemPrinter); }
