#pragma once

#include <QCheckBox>

class QPushButton;

// Mode buttons show that their mode is on by a bold caption.
void SetBold(QPushButton* button, bool bold);
bool IsBold(const QPushButton* button);

// Return and the keypad's Enter press the button while it has the focus, as
// Space does. Held down, they press it once.
void PressOnEnter(QPushButton* button);

// Sets the gap between a box's indicator and its caption, in pixels, keeping
// the application's style for everything else. Through a style of the box's
// own rather than a style sheet, whose parsing and polishing the window's
// start would pay for.
void SetCaptionSpacing(QCheckBox* box, int pixels);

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
