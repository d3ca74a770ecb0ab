/*
 * Carries out one print with its dialog answers queued beforehand, since a modal dialog would hold
 * up the click handler until answered.
 */
#include "RandomPrint.h"

#include <QFile>

#include "EventDriver.h"
#include "Form1.h"
#include "ModalAnswers.h"
#include "PrintButton.h"

void RandomPrint::operator()(Form1& window, const Event& event) {
    const QString& file = print_.file();
    DialogSeen seen;
    std::optional<QString> message;
    ModalAnswers answers;
    answers.Then(AnswerName(&seen, event.name, !event.cancel));
    answers.Then(DismissMessage(&message));
    Command6_Click(window.form(), *window.gamen(), print_);
    // Removing the file keeps a later cancelled print from being counted.
    if (QFile::exists(file)) {
        ++prints_;
        QFile::remove(file);
    }
}
