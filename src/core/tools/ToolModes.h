#pragma once

#include <span>

struct Control;
struct Form;

// The memo and straight-line modes exclude each other, and each has its own
// row of option buttons in the one group of twelve.

void EnableAll(std::span<Control> options, bool enabled);

// Switches a mode on: its options enabled and the other mode's disabled, its
// first option selected (which runs that option's handler unless it was
// selected already), `mode` 1, its button bold and the other's not.
void SwitchModeOn(Form& f, std::span<Control> options, std::span<Control> otherOptions, int& mode,
                  Control& button, Control& otherButton);
