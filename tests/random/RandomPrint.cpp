#include "RandomPrint.h"

#include <QFile>

#include "EventDriver.h"
#include "ModalAnswers.h"
#include "PrintButton.h"

void RandomPrint::operator()(Form& f, const Event& event) {
    const QString& file = print_.file();
    DialogSeen seen;
    std::optional<QString> message;
    ModalAnswers answers;
    answers.Then(AnswerName(&seen, event.name, !event.cancel));
    answers.Then(DismissMessage(&message));
    Command6_Click(f, print_);
    if (QFile::exists(file)) {
        ++prints_;
        QFile::remove(file);
    }
}
