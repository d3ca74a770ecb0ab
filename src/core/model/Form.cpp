/*
 * Makes gamen at its surface size, lays everything out, then connects handlers.
 */
#include "Form.h"

#include "Layout.h"
#include "Start.h"

Form::Form(double scale) : gamen(kGamenSurface.width(), kGamenSurface.height(), scale) {
    LayOut(*this);
    ConnectHandlers(*this);
}
