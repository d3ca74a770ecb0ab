#pragma once

#include <QString>
#include <cstdint>

struct Form;

struct ReadoutTexts {
    QString central;    // counter-clockwise angle from A to B, whole degrees
    QString inscribed;  // half of it, ".5" for odd values
};

// The readout texts for A at angleA + 360 turnsA and B at angleB + 360 turnsB;
// each angle is rounded down before the difference.
ReadoutTexts AngleReadoutTexts(double angleA, int turnsA, double angleB, int turnsB);

// The right edge the readout numbers keep while their text grows to the left.
constexpr int kReadoutRightEdge = 856 + 38;
// How far left they may reach: 2 px right of the drawing area's box, which
// ends at 8 + 806.
constexpr int kReadoutLeftLimit = 8 + 806 + 2;

// Writes both readouts, keeping their right edge; a number too wide to
// stay right of the drawing area is drawn smaller. A hidden readout gets its
// text at once and its size when it is next shown.
void UpdateAngleCaptions(Form& f);

// Makes the readouts fit their text whenever they are shown; called once,
// when they are built in their laid-out face.
void FitReadoutsWhenShown(Form& f);

// The inscribed number after a painting pass of the marks: hidden when its
// wedge was not painted (P on the arc, where the inscribed angle is another
// one), shown when it was and "円周角" is checked, else left as it is.
void FollowInscribedMark(Form& f, bool wedgePainted);
void Check2_Click(Form& f, std::int16_t index);
