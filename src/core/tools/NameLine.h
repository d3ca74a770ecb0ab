#pragma once

#include <string>

struct Form;

// Writes the name asked for before a print into the name line (Label7) at
// the top left of gamen and shows it: "名前：" and the name, as plain text.
void WriteName(Form& f, const std::string& name);
