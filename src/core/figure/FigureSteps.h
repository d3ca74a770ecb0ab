#pragma once

struct Form;

class Raster;

// The steps the window's handlers take on the figure. They read the state
// and the controls of the Form and leave the painting and the arithmetic to
// the figure's own functions (Placement, AngleReadouts, AngleMarks).

// Where P, A and B stand and how A and B are wound; by default the figure
// after a reset.
struct FigureAngles {
    double angleP = 110, angleA = 220, angleB = 320;
    int turnsA = 0, turnsB = 0;
};
FigureAngles AnglesOf(const Form& f);

// Sets the angles and places P (with C), A and B; touches no control, so a
// bare Form, without a window, can be placed.
void PlacePoints(Form& f, const FigureAngles& angles);

// Places the figure: the points as above, then the readouts written and the
// marks painted over what the raster holds, as a drag step does after its
// clear. O and the circle stay where they are.
void PlaceFigure(Form& f, const FigureAngles& angles);

// Paints the marks of the Form's figure into gamen's raster, with the band
// while "円周角に対する弧" is checked, and lets the inscribed readout follow
// whether its wedge was painted.
void PaintFigureMarks(Form& f);

// Whether `r` holds the marks of the Form's figure and nothing else, as a
// pass paints them on a cleared gamen.
bool HoldsOnlyMarks(const Form& f, const Raster& r);

void Check5_Click(Form& f);  // "円周角に対する弧"
