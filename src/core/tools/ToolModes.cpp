/*
 * Hands control from one row of options to the other.
 */
#include "ToolModes.h"

#include "Clicks.h"
#include "Form.h"

void EnableAll(std::span<Control> options, bool enabled) {
    for (Control& option : options) option.Enabled = enabled;
}

void SwitchModeOn(Form& f, std::span<Control> options, std::span<Control> otherOptions, int& mode,
                  Control& button, Control& otherButton) {
    EnableAll(options, true);
    EnableAll(otherOptions, false);
    // Any handler run here still sees the old `mode`; `options` must not be empty.
    Select(f, options.front());
    mode = 1;
    button.Font.bold = true;
    otherButton.Font.bold = false;
}
