#pragma once

struct Form;

// Gives each control of `f` its Click handler. "終了" (Command2) and "印刷"
// (Command6) have none here: ending the program and printing belong to the
// shell. A Form is connected when it is made.
void ConnectHandlers(Form& f);

// The start-up of the window, its Load handler: the hidden grid built, the
// readouts, the diameter and C hidden, the pen and line colours set, the
// first line colour selected (which deselects the thin red pen and runs the
// colour's handler), then ResetFigure. A shell shows the window after it.
void Form1_Load(Form& f);
