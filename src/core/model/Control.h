#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "TextFont.h"

struct Form;

// One control of the window as the handlers read and write it; the shell
// shows it. Which of the fields a kind uses: a button its caption and its
// font's weight (bold while its mode is on), a check box its value, an option
// button whether it is selected, a label its caption, visibility and, for the
// readouts, its size in points.
struct Control {
    std::string Caption;  // UTF-8
    bool Visible = true;
    bool Enabled = true;
    int Value = 0;  // a check box 0 or 1; an option button 1 while selected
    TextFont Font;

    // The handler of its Click event and the index it is given (the
    // element's index in a control array, else 0); none for a control
    // without one.
    using Handler = std::function<void(Form& f, std::int16_t index)>;
    Handler Click = nullptr;
    std::int16_t Index = 0;

    // What the shell shows: equal controls look alike.
    bool Shows(const Control& other) const {
        return Caption == other.Caption && Visible == other.Visible && Enabled == other.Enabled &&
               Value == other.Value && Font == other.Font;
    }
};
