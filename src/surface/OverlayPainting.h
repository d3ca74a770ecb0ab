#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <memory>
#include <string>

#include "Overlay.h"

class LabelText;
class QPainter;

// The core's overlays painted with Qt, from their fields as they stand.

QColor ColorOf(Rgb rgb);
QRectF RectOf(const RectF& r);
inline QPointF PointOf(PointF p) { return {p.x(), p.y()}; }
// The font a TextFont of the core stands for (Fonts.h).
QFont FontOf(const TextFont& font);

void Paint(QPainter& painter, const OverlayLine& line);
void Paint(QPainter& painter, const OverlayShape& shape);
// A label painted, or its box measured, once.
void Paint(QPainter& painter, const OverlayLabel& label);
QRectF BoundsOf(const OverlayLabel& label);

// A label's caption measured and laid out once for the caption and font it
// shows, and worked out anew when they change; copies share it.
class LabelMemo {
public:
    // The box of `label`: its place rounded, its size the caption's.
    QRectF Bounds(const OverlayLabel& label);
    // Plain text on one line: markup is drawn as typed, and control
    // characters and line separators show as spaces.
    void Paint(QPainter& painter, const OverlayLabel& label);

private:
    LabelText& Text(const OverlayLabel& label);

    std::shared_ptr<LabelText> text_;
    std::string caption_;
    TextFont font_;
};
