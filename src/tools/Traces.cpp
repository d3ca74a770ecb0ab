/*
 * A click handler with an empty body, which leaves the form unchanged.
 */
#include "Traces.h"

#include "Form.h"

void Command7_Click(Form&, std::int16_t) {}
