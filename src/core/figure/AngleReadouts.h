#pragma once

#include <cstdint>
#include <string>

struct Form;

struct ReadoutTexts {
    std::string central;    // counter-clockwise angle from A to B, whole degrees
    std::string inscribed;  // half of it, ".5" for odd values
};

// The readout texts for A at angleA + 360 turnsA and B at angleB + 360 turnsB;
// each angle is rounded down before the difference.
ReadoutTexts AngleReadoutTexts(double angleA, int turnsA, double angleB, int turnsB);

// Writes both readouts. A number too wide to stay right of the drawing area
// (kReadoutLeftLimit) is drawn smaller: in the largest size of the readout's
// face that fits, which the shell's TextWidths measure. Only a shown readout
// is measured, as measuring loads its large face; a hidden one gets its text
// at once and its size when it is shown (ShowReadout). The shell keeps the
// readouts' right edge at kReadoutRightEdge.
void UpdateAngleCaptions(Form& f);

// Shows or hides readout `index` (0 central, 1 inscribed), fitting its size
// to its text as it is shown.
void ShowReadout(Form& f, int index, bool shown);

// The inscribed number after a painting pass of the marks: hidden when its
// wedge was not painted (P on the arc, where the inscribed angle is another
// one), shown when it was and "円周角" is checked, else left as it is.
void FollowInscribedMark(Form& f, bool wedgePainted);
void Check2_Click(Form& f, std::int16_t index);
