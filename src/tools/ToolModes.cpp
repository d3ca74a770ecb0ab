/*
 * Hands control from one group of radio buttons to the other, with the bold button showing which
 * is on.
 */
#include "ToolModes.h"

#include <QPushButton>
#include <QRadioButton>

#include "Controls.h"

void EnableAll(std::span<QRadioButton* const> options, bool enabled) {
    for (QRadioButton* option : options) option->setEnabled(enabled);
}

void SwitchModeOn(std::span<QRadioButton* const> options,
                  std::span<QRadioButton* const> otherOptions, int& mode, QPushButton* button,
                  QPushButton* otherButton) {
    EnableAll(options, true);
    EnableAll(otherOptions, false);
    // Needs a non-empty group. Slots connected directly to toggled run here, before mode becomes
    // 1.
    options.front()->setChecked(true);
    mode = 1;
    SetBold(button, true);
    SetBold(otherButton, false);
}
