#pragma once

struct Form;

// "補助線": shows or hides the diameter through P and the label C; the
// placement keeps placing both while they are hidden.
void Check4_Click(Form& f);
