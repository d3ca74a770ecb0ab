#include "FigureDescription.h"

#include <cmath>

#include "AngleReadouts.h"
#include "WindowState.h"

QString FigureDescription(const FigureState& s) {
    const ReadoutTexts t = AngleReadoutTexts(s.angleA, s.turnsA, s.angleB, s.turnsB);
    const auto deg = [](double a) { return QString::number(std::lround(a)); };
    return QStringLiteral(
               "中心 O の円の周上に点 P (%1°)、A (%2°)、B (%3°)。中心角 AOB %4°、弧 AB "
               "に対する円周角 %5°。"
               " Circle with centre O; P at %1°, A at %2°, B at %3°; central angle AOB %4°, "
               "inscribed angle on arc AB %5°.")
        .arg(deg(s.angleP), deg(s.angleA), deg(s.angleB), t.central, t.inscribed);
}
