#pragma once

#include <QSize>
#include <QString>
#include <vector>

struct Form;

// What must hold after every event, whatever came before. Each check returns
// the broken rules, empty when all hold.
struct InvariantContext {
    QSize rasterSize;
    bool buttonHeld = false;  // a pointer button is down on gamen
};

std::vector<QString> BrokenInvariants(const Form& f, const InvariantContext& context);

// How many rules one call checks (reported with the run's figures).
int InvariantCount();
