#pragma once

#include <array>
#include <deque>

#include "DrawingArea.h"
#include "Overlay.h"
#include "WindowState.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The window as its handlers see it: the state variables and every control
// and overlay object, under their layout names. The window widget builds the
// controls and fills in the pointers; the overlays live here and are painted
// by `gamen`.
struct Form : WindowState {
    Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    DrawingArea* gamen = nullptr;

    QLabel* Label1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr, *Command6 = nullptr;
    std::array<QPushButton*, 2> Command7{};
    std::array<QRadioButton*, 8> Option1{};
    std::array<QRadioButton*, 4> Option2{};
    std::array<QCheckBox*, 5> Check1{};
    std::array<QCheckBox*, 2> Check2{};
    QCheckBox *Check3 = nullptr, *Check4 = nullptr, *Check5 = nullptr;
    std::array<QLabel*, 2> Label4{}, Label5{}, Label6{};
    QLabel *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr;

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
};

// Overlay layers of gamen, lowest first.
enum OverlayLayer { kGridLayer = 0, kFigureLayer = 1, kLabelLayer = 2, kCursorLayer = 3 };
