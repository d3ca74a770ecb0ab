/*
 * Changes control values and runs the matching Click handlers synchronously, so a handler may call
 * back in here before the outer call returns.
 */
#include "Clicks.h"

#include "Form.h"

void Click(Form& f, Control& control) {
    if (control.Click) control.Click(f, control.Index);
}

void SetValue(Form& f, Control& box, int value) {
    value = value != 0 ? 1 : 0;
    if (box.Value == value) return;
    // Stored before the handler runs, so a nested call with the same value returns at once.
    box.Value = value;
    Click(f, box);
}

void Select(Form& f, Control& option) {
    if (option.Value != 0) return;
    for (Control& other : f.Option1) other.Value = 0;
    for (Control& other : f.Option2) other.Value = 0;
    option.Value = 1;
    Click(f, option);
}

bool IsOption(const Form& f, const Control& control) {
    for (const Control& o : f.Option1)
        if (&o == &control) return true;
    for (const Control& o : f.Option2)
        if (&o == &control) return true;
    return false;
}
