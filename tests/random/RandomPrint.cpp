#include "RandomPrint.h"

#include <QFile>
#include <QPrinter>

#include "EventDriver.h"
#include "ModalAnswers.h"
#include "Printing.h"

void RandomPrint::operator()(Form& f, const Event& event) {
    const QString file = folder_.filePath(QStringLiteral("print.pdf"));
    const PrinterSource toFile = [&file](QString*) {
        auto printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
        return printer;
    };
    DialogSeen seen;
    std::optional<QString> message;
    ModalAnswers answers;
    answers.Then(AnswerName(&seen, event.name, !event.cancel));
    answers.Then(DismissMessage(&message));
    PrintWithName(f, toFile);
    if (QFile::exists(file)) {
        ++prints_;
        QFile::remove(file);
    }
}
