#pragma once

#include <QCheckBox>

class QPushButton;

// Mode buttons show that their mode is on by a bold caption.
void SetBold(QPushButton* button, bool bold);
bool IsBold(const QPushButton* button);

// A check box whose caption wraps inside its box, for captions longer than
// the box is wide. The whole box is the click target.
class WrappingCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};
