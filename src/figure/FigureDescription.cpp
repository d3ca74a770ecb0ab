#include "FigureDescription.h"

#include <cmath>

#include "AngleReadouts.h"
#include "Sectors.h"
#include "WindowState.h"

QString FigureDescription(const FigureState& s) {
    const ReadoutTexts t = AngleReadoutTexts(s.angleA, s.turnsA, s.angleB, s.turnsB);
    const auto deg = [](double a) { return QString::number(std::lround(a)); };
    const QString figure =
        QStringLiteral("中心 O の円の周上に点 P (%1°)、A (%2°)、B (%3°)。中心角 AOB %4°、")
            .arg(deg(s.angleP), deg(s.angleA), deg(s.angleB), t.central);
    const QString circle =
        QStringLiteral(
            " Circle with centre O; P at %1°, A at %2°, B at %3°; central angle AOB %4°, ")
            .arg(deg(s.angleP), deg(s.angleA), deg(s.angleB), t.central);
    // While P lies on the arc AB the screen marks no inscribed angle and
    // shows only the degree sign; the description says the same.
    if (!InscribedTest(s.angleA, s.angleB, s.angleP))
        return figure + QStringLiteral("P は弧 AB の上にあるので円周角は示されない。") + circle +
               QStringLiteral("P lies on arc AB, so the inscribed angle is not shown.");
    return figure + QStringLiteral("弧 AB に対する円周角 %1°。").arg(t.inscribed) + circle +
           QStringLiteral("inscribed angle on arc AB %1°.").arg(t.inscribed);
}
