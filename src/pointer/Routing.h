#pragma once

struct Form;

// gamen's pointer handlers: button 1 left, 2 right, 4 middle.
void gamen_MouseDown(Form& f, short button, short shift, float x, float y);
void gamen_MouseMove(Form& f, short button, short shift, float x, float y);
void gamen_MouseUp(Form& f, short button, short shift, float x, float y);
