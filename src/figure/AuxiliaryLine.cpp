/*
 * Shows or hides line PC together with its label C.
 */
#include "AuxiliaryLine.h"

#include <QCheckBox>

#include "Form.h"

void Check4_Click(Form& f) {
    const bool shown = f.Check4->isChecked();
    f.Line1[2].Visible = shown;
    f.Label2[4].Visible = shown;
}
