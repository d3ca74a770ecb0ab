#pragma once

#include "PrintButton.h"
#include "WindowPrint.h"

struct Form;

// PrintWithName on the printer `source` gives, such as a PDF file: how
// tests and tools print without the printing service.
void PrintWithName(Form& f, const PrinterSource& source);
