#pragma once

#include <string>
#include <variant>

#include "Plain.h"
#include "TextFont.h"

// Objects that lie above the raster of the drawing area. They are painted
// from these fields on every repaint and never into the raster, so clearing
// the raster leaves them alone. Coordinates are pixels of the drawing area;
// anything at x 1000 or more lies beyond its right edge and is out of sight.

struct OverlayLine {
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    Rgb BorderColor = RgbOf(0, 0, 0);
    int BorderWidth = 1;
    bool Visible = true;

    // What a repaint of this line touches: its round-capped stroke and a
    // margin for the painter's smoothing.
    RectF Bounds() const;
    bool operator==(const OverlayLine&) const = default;
};

// A label whose box follows its text: opaque background, one line of plain
// text (markup is drawn as typed, control characters and line separators
// as spaces). Its box stands on whole pixels: its place is rounded to the
// nearest pixel, halves to the even one; its size is the shell's measure of
// the caption.
struct OverlayLabel {
    std::string Caption;  // UTF-8
    float Left = 0, Top = 0;
    bool Visible = true;
    TextFont Font;
    Rgb ForeColor = RgbOf(0, 0, 0);
    Rgb BackColor = RgbOf(255, 255, 255);

    bool operator==(const OverlayLabel&) const = default;
};

// The outline of the largest circle that fits the box, centred in it, stroked
// centred on that circle.
struct OverlayShape {
    float Left = 0, Top = 0, Width = 0, Height = 0;
    Rgb BorderColor = RgbOf(0, 0, 0);
    int BorderWidth = 1;
    bool Visible = true;

    RectF Bounds() const;
    bool operator==(const OverlayShape&) const = default;
};

// Overlay layers of gamen, lowest first.
enum OverlayLayer { kGridLayer = 0, kFigureLayer = 1, kLabelLayer = 2, kCursorLayer = 3 };

// One overlay in gamen's stack.
struct OverlayEntry {
    std::variant<OverlayLine*, OverlayLabel*, OverlayShape*> object;
    int layer = 0;
};
