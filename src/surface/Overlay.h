#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <memory>

class LabelText;
class QPainter;

// Objects that lie above the raster of the drawing area. They are painted
// from these fields on every repaint and never into the raster, so clearing
// the raster leaves them alone. Coordinates are pixels of the drawing area;
// anything at x 1000 or more lies beyond its right edge and is out of sight.

struct OverlayLine {
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    QColor BorderColor = Qt::black;
    int BorderWidth = 1;
    bool Visible = true;

    QRectF Bounds() const;  // what a repaint of this line touches
    void Paint(QPainter& painter) const;
    bool operator==(const OverlayLine&) const = default;
};

// A label whose box follows its text: opaque background, one line.
struct OverlayLabel {
    QString Caption;
    float Left = 0, Top = 0;
    bool Visible = true;
    QFont Font;
    QColor ForeColor = Qt::black;
    QColor BackColor = Qt::white;

    QSizeF Size() const;
    // A label's box stands on whole pixels: its place is rounded to the
    // nearest pixel, halves to the even one.
    QRectF Bounds() const;
    // Plain text on one line: markup is drawn as typed, and control
    // characters and line separators show as spaces.
    void Paint(QPainter& painter) const;
    bool operator==(const OverlayLabel&) const = default;

    // The caption measured and laid out, shared by copies and worked out
    // anew when the caption or the font changes. It always compares equal,
    // so labels compare by what they show.
    struct TextMemo {
        std::shared_ptr<LabelText> text;
        bool operator==(const TextMemo&) const { return true; }
    };
    mutable TextMemo memo;

private:
    LabelText& Text() const;
};

// The outline of the largest circle that fits the box, centred in it, stroked
// centred on that circle.
struct OverlayShape {
    float Left = 0, Top = 0, Width = 0, Height = 0;
    QColor BorderColor = Qt::black;
    int BorderWidth = 1;
    bool Visible = true;

    QRectF Bounds() const;
    void Paint(QPainter& painter) const;
    bool operator==(const OverlayShape&) const = default;
};
