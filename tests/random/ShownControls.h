#pragma once

struct Form;
struct Widgets;

// Whether every widget of the window shows what its control of the Form
// says, as far as the widget's kind shows it: visible, enabled, font,
// caption, and the value of a box or an option.
bool WidgetsShowControls(const Widgets& w, const Form& f);
