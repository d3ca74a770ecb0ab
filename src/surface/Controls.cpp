#include "Controls.h"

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
