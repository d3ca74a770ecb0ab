#include "NameDialog.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kLongestName = 1'000'000;

}  // namespace

QString NamePrompt() {
    return QStringLiteral(u"名前を入力してください。") + QChar(13) + QChar(13) +
           QStringLiteral(u"名前を入力しないと印刷できません。");
}

QString ShownPrompt(const QString& prompt) {
    QString shown = prompt;
    return shown.replace(QChar(13), QChar(u'\n'));
}

QString AskName(QWidget* parent) {
    QInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(QStringLiteral(u"印刷"));
    dialog.setLabelText(ShownPrompt(NamePrompt()));
    dialog.setTextValue(QString());
    // Qt's field keeps 32,767 characters and cuts the rest; the name is used
    // as typed, so it takes far more, yet a pasted book cannot stall it.
    if (auto* field = dialog.findChild<QLineEdit*>()) field->setMaxLength(kLongestName);
    for (QLabel* label : dialog.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.textValue();
}
