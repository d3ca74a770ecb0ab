#pragma once

struct Form;

// Grid spacing and reach in pixels of the drawing area.
constexpr int kGridStep = 25;
constexpr int kGridRows = 26;     // horizontal lines at y = 0 ... 625
constexpr int kGridColumns = 33;  // vertical lines at x = 0 ... 800

// Creates the grid lines, all hidden; run once while the window loads.
void BuildGrid(Form& f);
void Command4_Click(Form& f);  // "方眼"
