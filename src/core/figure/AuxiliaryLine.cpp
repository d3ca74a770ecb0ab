/*
 * Makes Line1[2] and Label2[4] visible exactly while Check4 is checked, without moving them.
 */
#include "AuxiliaryLine.h"

#include "Form.h"

void Check4_Click(Form& f) {
    const bool shown = f.Check4.Value != 0;
    f.Line1[2].Visible = shown;
    f.Label2[4].Visible = shown;
}
