#include "NameDialog.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

namespace {

// A pupil's name needs far fewer characters, and a longer one of combining
// marks alone costs the text layout seconds on every paint.
constexpr int kLongestName = 256;

// The field cuts what is typed or pasted at its limit; a character made of
// two UTF-16 units cut after the first would show as a broken glyph, so
// that unit goes too.
class WholeCharacters : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int& cursor) const override {
        if (text.size() >= kLongestName && cursor > 0 && text[cursor - 1].isHighSurrogate() &&
            (cursor == text.size() || !text[cursor].isLowSurrogate())) {
            text.remove(cursor - 1, 1);
            --cursor;
        }
        return Acceptable;
    }
};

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
    // Typing or pasting stops taking more at the limit, so what OK gives is
    // what the field shows.
    if (auto* field = dialog.findChild<QLineEdit*>()) {
        field->setMaxLength(kLongestName);
        field->setValidator(new WholeCharacters(field));
    }
    for (QLabel* label : dialog.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.textValue();
}
