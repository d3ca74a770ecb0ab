#include "Printing.h"

#include "Form.h"

void Command6_Click(Form&) {}
