#pragma once

struct Form;

// Touches on gamen, for boards and tablets that report several at once. Each
// comes with the shell's id, unique among the touches down, and positions in
// gamen's logical pixels.
//
// A touch that lands while no pointer button is held and no other touch
// plays the pointer is the pointer's left button: it goes through the
// pointer's entries (Pointer.h), in every mode, so with one touch at a time
// everything is as with a mouse. A touch that lands while the pointer is
// busy, with neither memo nor line mode on, takes the point it lands on as
// a press would pick it, when no one holds that point yet, and moves it
// through the pointer's drag step (DragTo); so two hands move P and A at
// once. A touch on a point held already (by the pointer or another touch),
// on no point, or in memo or line mode while the pointer is busy, holds
// nothing and is ignored until it ends.

// Returns whether the touch holds the pointer or a point.
bool TouchPress(Form& f, int id, float x, float y);
// Returns whether the move was handed on.
bool TouchMove(Form& f, int id, float x, float y);
// Returns whether the touch held anything.
bool TouchRelease(Form& f, int id, float x, float y);
// The platform took a touch back: it ends where it was last seen. Returns
// whether it held anything.
bool TouchCancel(Form& f, int id);
// Every touch taken back (gamen hidden, its window blocked). Returns how many
// held anything.
int TouchesLost(Form& f);

// The point the touch `id` holds: 1 P, 2 A or 3 B; 0 when it plays the
// pointer (which holds f.dragTarget) or -1 when it holds nothing.
int TouchHeldPoint(const Form& f, int id);
