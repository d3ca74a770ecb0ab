#pragma once

#include "Keys.h"

struct Form;

// What a shell hands on from gamen: pointer presses, moves and releases with
// the button (1 left, 2 right, 4 middle, any other bit another button), the
// buttons held (the same bits), the shift state (1 shift, 2 ctrl, 4 alt) and
// the position in gamen's logical pixels; keys while gamen has the focus;
// and the loss of the focus. The core keeps which buttons are held, so that
// a release that never arrives is handed on all the same: at the first move
// that no longer holds the button, or when the shell says the pointer was
// lost (gamen hidden, its window minimised or blocked by a modal dialog).
// With no button held nothing follows the pointer.

void PointerPress(Form& f, int button, short shift, float x, float y);
// Returns how many lost releases it handed on first.
int PointerMove(Form& f, int held, short shift, float x, float y);
void PointerRelease(Form& f, int button, short shift, float x, float y);
// Hands on the releases of every button still held, where the pointer was
// last seen; returns how many.
int PointerLost(Form& f, short shift);

// Escape takes the focus mark away; any other key goes to gamen_KeyDown.
// Returns whether the key was used.
bool KeyPress(Form& f, Key key, short shift);
// The focus mark lasts while gamen has the focus.
void FocusLost(Form& f);
