#pragma once

struct Form;

// Puts the figure and every tool back into the initial state.
void ResetFigure(Form& f);

void Command1_Click(Form& f);  // "初期画面"
