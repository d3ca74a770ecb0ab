#include "PrintButton.h"

#include <QMessageBox>

#include "DrawingArea.h"
#include "Form.h"
#include "NameDialog.h"
#include "NameLine.h"
#include "PrintService.h"

namespace {

void Report(QWidget* window, const QString& problem) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral(u"印刷"), problem, QMessageBox::Ok,
                    window);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

void Command6_Click(Form& f, DrawingArea& gamen, PrintService& print) {
    QWidget* window = gamen.window();
    if (const QString problem = print.WhyUnavailable(); !problem.isEmpty()) {
        Report(window, problem);
        return;
    }
    const QString name = AskName(window);
    if (name.isEmpty()) return;
    // The label is painted as plain text, so a name that looks like markup
    // shows as typed.
    WriteName(f, name.toStdString());
    gamen.Refresh();

    if (const QString problem = print.Print(*window); !problem.isEmpty()) Report(window, problem);
}
