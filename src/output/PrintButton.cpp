#include "PrintButton.h"

#include <QMessageBox>

#include "Form.h"
#include "NameDialog.h"
#include "PrintService.h"

namespace {

void Report(QWidget* window, const QString& problem) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral(u"印刷"), problem, QMessageBox::Ok,
                    window);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

void Command6_Click(Form& f, PrintService& print) {
    QWidget* window = f.gamen->window();
    if (const QString problem = print.WhyUnavailable(); !problem.isEmpty()) {
        Report(window, problem);
        return;
    }
    const QString name = AskName(window);
    if (name.isEmpty()) return;
    // The label is painted as plain text, so a name that looks like markup
    // shows as typed.
    f.Label7.Caption = QStringLiteral(u"名前：") + name;
    f.Label7.Visible = true;
    f.gamen->Refresh();

    if (const QString problem = print.Print(*window); !problem.isEmpty()) Report(window, problem);
}
