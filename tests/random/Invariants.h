#pragma once

#include <QSize>
#include <QString>
#include <vector>

struct Form;
struct Widgets;

// What must hold after every event, whatever came before. Each check returns
// the broken rules, empty when all hold.
struct InvariantContext {
    QSize rasterSize;
    bool buttonHeld = false;  // a pointer button is down on gamen
    // The window's widgets, which must show the Form's controls; none for a
    // Form without a window.
    const Widgets* widgets = nullptr;
};

std::vector<QString> BrokenInvariants(const Form& f, const InvariantContext& context);

// How many rules one call checks (reported with the run's figures).
int InvariantCount();
