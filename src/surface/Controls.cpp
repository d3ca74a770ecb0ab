#include "Controls.h"

#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

void SetBold(QPushButton* button, bool bold) {
    QFont font = button->font();
    if (font.bold() == bold) return;
    font.setBold(bold);
    button->setFont(font);
}

bool IsBold(const QPushButton* button) { return button->font().bold(); }

namespace {

// Qt's buttons take Return only as a dialog's default; this window is no
// dialog, so the filter presses the button itself.
class EnterPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        // Only a plain press: with Ctrl, Alt or Meta the key means something else.
        if (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) return false;
        auto* button = static_cast<QPushButton*>(watched);
        if (!key->isAutoRepeat() && button->isEnabled()) button->click();
        return true;
    }
};

// The application's style, with another gap beside check indicators.
class CaptionSpacingStyle : public QProxyStyle {
public:
    explicit CaptionSpacingStyle(int pixels) : pixels_(pixels) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_CheckBoxLabelSpacing) return pixels_;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int pixels_;
};

}  // namespace

void PressOnEnter(QPushButton* button) { button->installEventFilter(new EnterPresses(button)); }

void SetCaptionSpacing(QCheckBox* box, int pixels) {
    // Owned by the box, so it outlives the box's own use of it.
    auto* style = new CaptionSpacingStyle(pixels);
    style->setParent(box);
    box->setStyle(style);
}

void WrappingCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_CheckBox, option);
    option.text = caption;
    QRect textRect = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    textRect.setRight(width() - 1);
    textRect.setTop(0);
    textRect.setBottom(height() - 1);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption);
}

bool WrappingCheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }
