#pragma once

#include <string>
#include <vector>

struct ControlLayout;

// What assistive technology calls each control of the layout, in every
// shell: its caption, or for controls whose caption alone says too little (a
// bare digit, a colour that three options share, a number) what it is for.
std::string AccessibleName(const ControlLayout& control);

// The layout names in the window's focus order, the drawing area first.
const std::vector<std::string>& FocusOrder();
