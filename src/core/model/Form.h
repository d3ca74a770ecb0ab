#pragma once

#include <array>
#include <deque>
#include <string>
#include <unordered_map>

#include "Control.h"
#include "Gamen.h"
#include "Overlay.h"
#include "WindowState.h"

class Resampler;
class TextWidths;

// The window as its handlers see it: the state variables, every control and
// every overlay under its layout name, and gamen. A Form is laid out when it
// is made (Layout.h); Form1_Load (Start.h) then runs the start-up.
struct Form : WindowState {
    // gamen's raster holds `scale` device pixels per logical pixel.
    explicit Form(double scale = 1);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Gamen gamen;

    Control Label1;
    Control Command1, Command2, Command3, Command4, Command5, Command6;
    std::array<Control, 2> Command7;
    std::array<Control, 8> Option1;
    std::array<Control, 4> Option2;
    std::array<Control, 5> Check1;
    std::array<Control, 2> Check2;
    Control Check3, Check4, Check5;
    std::array<Control, 2> Label4, Label5, Label6;
    Control Label8, Label9, Label10;

    // Inside gamen.
    OverlayShape Shape2;                  // the circle
    std::array<OverlayLine, 5> Line1;     // OA, OB, PC, PA, PB
    std::array<OverlayLabel, 5> Label2;   // P, A, B, O, C
    std::array<OverlayLine, 5> Line4;     // straight lines
    std::array<OverlayLine, 10> Line5;    // trace chords, two per trace
    std::array<OverlayLabel, 10> Label3;  // trace names 0-4, trace numbers 5-9
    std::deque<OverlayLine> Line2;        // horizontal grid lines; element 0 from the layout
    std::deque<OverlayLine> Line3;        // vertical grid lines
    OverlayShape Shape1;                  // eraser cursor
    OverlayLabel Label7;                  // name line for printing

    // The shell's measure of texts, which the readouts fit their number
    // with; without one they keep the size they are laid out in.
    TextWidths* textWidths = nullptr;
    // The shell's smooth resampling, which a change of pixel ratio redraws
    // the kept drawing with (Rescale.h); without one, nearest pixels.
    Resampler* resampler = nullptr;
    // The size each readout's texts were fitted to, for the few texts a
    // drag shows again and again.
    std::array<std::unordered_map<std::string, double>, 2> readoutPoints;
};
