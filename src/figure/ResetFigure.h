#pragma once

struct Form;

// Puts the figure and every tool back into the initial state.
void ResetFigure(Form& f);

void Command1_Click(Form& f);  // "初期画面"
void Command2_Click(Form& f);  // "終了"
void Check4_Click(Form& f);    // "補助線"

// Parking places beyond the right edge of the drawing area.
constexpr float kParkLines = 1000;
constexpr float kParkTraceLines = 1100;
constexpr float kParkTraceLabels = 1100;
constexpr float kParkTraceLabelsAtReset = 1200;
