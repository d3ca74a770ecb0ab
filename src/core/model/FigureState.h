#pragma once

// Where the figure stands: O and the radius, the angles of P, A and B with
// the winding counters of A and B, and the points the angles place. The marks,
// the readout texts and the placement work from this alone.
struct FigureState {
    int centerX = 0, centerY = 0;  // O
    float radius = 0;
    double angleP = 0, angleA = 0, angleB = 0;  // degrees, counter-clockwise on screen
    int turnsA = 0;                             // winding counter of A: -1 or 0
    int turnsB = 0;                             // winding counter of B: 0 or 1
    double px = 0, py = 0, ax = 0, ay = 0, bx = 0, by = 0;
};
