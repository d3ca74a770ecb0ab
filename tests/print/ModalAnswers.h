#pragma once
// Drives the modal dialogs of printing the way a user does: finds each while
// it is open, types into it and presses its buttons.
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

// Answers the modal dialogs a step opens, one after the other. A timer looks
// for each without blocking, so a dialog can close and the next one open in
// the step's own event loops; a dialog nobody expected is closed and noted,
// so that a test fails instead of waiting for ever.
class ModalAnswers : public QObject {
public:
    // Handles the open modal widget if it is the expected kind; false if not.
    using Answer = std::function<bool(QWidget*)>;

    ModalAnswers() {
        connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
        timer_.start(kPollMs);
    }
    void Then(Answer answer) { pending_.push_back(std::move(answer)); }
    bool AllAnswered() const { return pending_.empty(); }
    QStringList unexpected;

private:
    static constexpr int kPollMs = 10;
    void Look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (!pending_.empty() && pending_.front()(modal)) {
            pending_.pop_front();
        } else if (pending_.empty()) {
            unexpected << modal->metaObject()->className();
            modal->close();
        }
    }
    QTimer timer_;
    std::deque<Answer> pending_;
};

// Types `text` into `widget` as key presses carrying the characters.
inline void Type(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

// What the test saw of the name dialog.
struct DialogSeen {
    bool opened = false;
    QString title, label, initialText;
    int labelLines = 0;
    bool plainLabel = false;
    QString okText, cancelText;
    QStringList fieldMenu;  // the name field's context menu, without mnemonics and keys
};

// Types `text` into the name dialog, then presses OK, or Cancel when `ok`
// is false.
inline ModalAnswers::Answer AnswerName(DialogSeen* seen, const QString& text, bool ok = true) {
    return [=](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        if (!dialog) return false;
        seen->opened = true;
        seen->title = dialog->windowTitle();
        seen->label = dialog->labelText();
        seen->initialText = dialog->textValue();
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->text() != dialog->labelText()) continue;
            const QFontMetrics metrics(label->font());
            seen->labelLines = qRound(double(label->sizeHint().height()) / metrics.lineSpacing());
            seen->plainLabel = label->textFormat() == Qt::PlainText;
        }
        auto* field = dialog->findChild<QLineEdit*>();
        std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                seen->fieldMenu << action->text().section(u'\t', 0, 0).remove(u'&');
        Type(field, text);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        seen->okText = buttons->button(QDialogButtonBox::Ok)->text();
        seen->cancelText = buttons->button(QDialogButtonBox::Cancel)->text();
        QTest::mouseClick(buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                          Qt::LeftButton);
        return true;
    };
}

// Keeps the message box's text and presses its OK.
inline ModalAnswers::Answer DismissMessage(std::optional<QString>* text) {
    return [text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) return false;
        *text = box->text();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        return true;
    };
}
