/*
 * Carries a set of angles into the Form and lets the overlays, readouts and marks follow from it.
 * The points have to be placed before the marks are painted, because the marks are computed from
 * the stored coordinates as well as from the angles.
 */
#include "FigureSteps.h"

#include "AngleMarks.h"
#include "AngleReadouts.h"
#include "Form.h"
#include "Placement.h"

FigureAngles AnglesOf(const Form& f) { return {f.angleP, f.angleA, f.angleB, f.turnsA, f.turnsB}; }

void PlacePoints(Form& f, const FigureAngles& angles) {
    f.angleP = angles.angleP;
    f.angleA = angles.angleA;
    f.angleB = angles.angleB;
    f.turnsA = angles.turnsA;
    f.turnsB = angles.turnsB;
    PlaceP(f);
    PlaceA(f);
    PlaceB(f);
}

void PlaceFigure(Form& f, const FigureAngles& angles) {
    PlacePoints(f, angles);
    UpdateAngleCaptions(f);
    // The result of this pass decides whether the inscribed number written just before stays
    // visible.
    PaintFigureMarks(f);
}

void PaintFigureMarks(Form& f) {
    const bool inscribed = PaintAngleMarks(f.gamen.raster, f, f.Check5.Value != 0);
    FollowInscribedMark(f, inscribed);
}

bool HoldsOnlyMarks(const Form& f, const Raster& r) {
    return HoldsOnlyMarks(r, f.gamen.width, f.gamen.height, f, f.Check5.Value != 0);
}

void Check5_Click(Form& f) {
    // A pass without the band does not erase one painted earlier, so the area is cleared first.
    f.gamen.Clear();
    PaintFigureMarks(f);
}
