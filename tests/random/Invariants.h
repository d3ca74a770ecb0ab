#pragma once

#include <string>
#include <vector>

struct Form;

// What must hold of the Form after every event, whatever came before, with
// or without a window. Each check returns the broken rules, empty when all
// hold.
struct InvariantContext {
    int rasterWidth = 0, rasterHeight = 0;  // gamen's raster, in device pixels
    bool buttonHeld = false;                // a pointer button is down on gamen
};

std::vector<std::string> BrokenInvariants(const Form& f, const InvariantContext& context);

// How many rules one call checks (reported with the run's figures).
int InvariantCount();
