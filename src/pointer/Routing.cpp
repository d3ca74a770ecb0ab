/*
 * Gives gamen pointer handlers that ignore their arguments and leave the form unchanged.
 */
#include "Routing.h"

#include "Form.h"

void gamen_MouseDown(Form&, short, short, float, float) {}
void gamen_MouseMove(Form&, short, short, float, float) {}
void gamen_MouseUp(Form&, short, short, float, float) {}
