#include "RandomPrint.h"

#include <QFile>

#include "EventDriver.h"
#include "ModalAnswers.h"
#include "Printing.h"

void RandomPrint::operator()(Form& f, const Event& event) {
    const QString file = folder_.filePath(QStringLiteral("print.pdf"));
    DialogSeen seen;
    std::optional<QString> message;
    ModalAnswers answers;
    answers.Then(AnswerName(&seen, event.name, !event.cancel));
    answers.Then(DismissMessage(&message));
    PrintWithName(f, PdfFile(file));
    if (QFile::exists(file)) {
        ++prints_;
        QFile::remove(file);
    }
}
