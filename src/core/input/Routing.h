#pragma once

struct Form;

// gamen's pointer handlers: button 1 left, 2 right, 4 middle. They route by
// memoMode and lineMode as they stand at each event: both off drags the
// points, otherwise the memo pen or the straight lines act. In every mode the
// right button clears and repaints the marks, and the eraser cursor follows
// the pointer. Moves and releases never consult the buttons.
void gamen_MouseDown(Form& f, short button, short shift, float x, float y);
void gamen_MouseMove(Form& f, short button, short shift, float x, float y);
void gamen_MouseUp(Form& f, short button, short shift, float x, float y);
