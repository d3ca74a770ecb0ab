#pragma once

struct Form;

// Put the figure's overlays where the current angles say, and the points P,
// A and B where their angles put them on the circle. P goes with C. They
// touch no control, so a bare Form, without a window, can be placed.
void PlaceP(Form& f);
void PlaceC(Form& f);
void PlaceA(Form& f);
void PlaceB(Form& f);
void PlaceO(Form& f);
