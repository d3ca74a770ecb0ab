/*
 * Compares the window's widgets with the form's control records, property by property, and reports
 * a single yes or no. Nothing is changed, and the first mismatch stops further comparisons.
 */
#include "ShownControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <iterator>

#include "Form.h"
#include "Form1.h"
#include "OverlayPainting.h"

namespace {

// Whether the widget shows what the control says, as far as the widget's
// kind shows it.
bool Shows(const QWidget* widget, const Control& c) {
    // isHidden() and Visible are opposites, so equal values mean a mismatch. Unlike isVisible(),
    // isHidden() does not turn true merely because the parent window is not shown.
    if (widget->isHidden() == c.Visible || widget->isEnabled() != c.Enabled) return false;
    if (widget->font() != FontOf(c.Font)) return false;
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text() == QString::fromStdString(c.Caption);
    // Anything that is not a label must be a button here, as the cast result is used unchecked.
    // Value counts only for checkable buttons.
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    return button->text() == QString::fromStdString(c.Caption) &&
           (!button->isCheckable() || button->isChecked() == (c.Value != 0));
}

}  // namespace

bool WidgetsShowControls(const Widgets& w, const Form& f) {
    bool all = Shows(w.Label1, f.Label1) && Shows(w.Check3, f.Check3) &&
               Shows(w.Check4, f.Check4) && Shows(w.Check5, f.Check5) &&
               Shows(w.Label8, f.Label8) && Shows(w.Label9, f.Label9) &&
               Shows(w.Label10, f.Label10);
    const QPushButton* buttons[] = {w.Command1, w.Command2, w.Command3,    w.Command4,
                                    w.Command5, w.Command6, w.Command7[0], w.Command7[1]};
    // Paired with the array above by index, so both must keep the same order and length.
    const Control* commands[] = {&f.Command1, &f.Command2, &f.Command3,    &f.Command4,
                                 &f.Command5, &f.Command6, &f.Command7[0], &f.Command7[1]};
    for (size_t i = 0; i < std::size(buttons); ++i) all = all && Shows(buttons[i], *commands[i]);
    for (size_t i = 0; i < 8; ++i) all = all && Shows(w.Option1[i], f.Option1[i]);
    for (size_t i = 0; i < 4; ++i) all = all && Shows(w.Option2[i], f.Option2[i]);
    for (size_t i = 0; i < 5; ++i) all = all && Shows(w.Check1[i], f.Check1[i]);
    for (size_t i = 0; i < 2; ++i)
        all = all && Shows(w.Check2[i], f.Check2[i]) && Shows(w.Label4[i], f.Label4[i]) &&
              Shows(w.Label5[i], f.Label5[i]) && Shows(w.Label6[i], f.Label6[i]);
    return all;
}
