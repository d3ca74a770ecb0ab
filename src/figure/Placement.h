#pragma once

struct Form;

// Put the figure's overlays where the current angles say. P goes with C.
void PlaceP(Form& f);
void PlaceC(Form& f);
void PlaceA(Form& f);
void PlaceB(Form& f);
void PlaceO(Form& f);
