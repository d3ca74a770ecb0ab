#include "NameDialog.h"

#include <QInputDialog>
#include <QLabel>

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
    for (QLabel* label : dialog.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.textValue();
}
