#pragma once

#include <cstdint>

struct Form;

// The keys gamen acts on, whatever the shell's own codes for them are.
enum class Key { Other, P, A, B, Left, Right, Up, Down, Escape };

// Moving P, A and B from the keyboard, one drag step per key.

// `angle` turned by `degrees` (counter-clockwise when positive), in
// [0, 360). A whole angle stays whole: only the sum can round, and it is
// exact for whole numbers.
double KeyStepAngle(double angle, int degrees);

// The point a key chooses, 1 P, 2 A, 3 B, or 0; and the turn of an arrow
// key in degrees, counter-clockwise positive, 10 with Shift, or 0.
std::int16_t KeyPoint(Key key);
int KeyTurn(Key key, short shift);

// gamen's key handler (shift state 1 shift, 2 ctrl, 4 alt):
// P, A and B choose the point that the arrow keys move, which then takes the
// focus mark; each arrow key is one drag step of it. As a pointer does not
// drag in memo or line mode, keys do nothing then, nor while a pointer
// button is held on gamen. Returns whether it used the key.
bool gamen_KeyDown(Form& f, Key key, short shift);
