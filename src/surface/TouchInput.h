#pragma once

class QTouchEvent;
struct Form;

// Hands the points of a touch event on to the core (Touches.h): each one
// pressed, moved, released or taken back, in the order Qt lists them, at its
// place in the widget the event was sent to. Returns whether a touch that
// held something ended.
bool HandOnTouches(Form& form, const QTouchEvent& event);
