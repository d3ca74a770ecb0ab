#include "FigureDescription.h"

#include <cmath>

#include "AngleReadouts.h"
#include "Sectors.h"
#include "WindowState.h"

std::string FigureDescription(const FigureState& s) {
    const ReadoutTexts t = AngleReadoutTexts(s.angleA, s.turnsA, s.angleB, s.turnsB);
    const auto deg = [](double a) { return std::to_string(std::lround(a)); };
    const std::string p = deg(s.angleP), a = deg(s.angleA), b = deg(s.angleB);
    const std::string figure = "中心 O の円の周上に点 P (" + p + "°)、A (" + a + "°)、B (" + b +
                               "°)。中心角 AOB " + t.central + "°、";
    const std::string circle = " Circle with centre O; P at " + p + "°, A at " + a + "°, B at " +
                               b + "°; central angle AOB " + t.central + "°, ";
    // While P lies on the arc AB the screen marks no inscribed angle and
    // shows only the degree sign; the description says the same.
    if (!InscribedTest(s.angleA, s.angleB, s.angleP))
        return figure + "P は弧 AB の上にあるので円周角は示されない。" + circle +
               "P lies on arc AB, so the inscribed angle is not shown.";
    return figure + "弧 AB に対する円周角 " + t.inscribed + "°。" + circle +
           "inscribed angle on arc AB " + t.inscribed + "°.";
}
