#pragma once

struct Control;
struct Form;

// The rule the handlers rely on, as the platform keeps it for its controls:
// a change a handler makes to a check box or an option button runs that
// control's own Click handler at once, nested inside the handler that made
// it, and finishes before the next step. Shells hand the user's clicks on
// through the same three functions.

// Runs the control's Click handler, if it has one: a button pressed.
void Click(Form& f, Control& control);

// Sets a check box's value, 0 or 1, and runs its Click handler when the
// value changed.
void SetValue(Form& f, Control& box, int value);

// Selects an option button of the group of twelve (Option1 and Option2):
// when it was not selected, the other eleven are deselected, it is
// selected and its Click handler runs. Selecting the selected one does
// nothing.
void Select(Form& f, Control& option);

// Whether the control is one of the twelve option buttons of `f`.
bool IsOption(const Form& f, const Control& control);
