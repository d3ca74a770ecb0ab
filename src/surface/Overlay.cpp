#include "Overlay.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "LabelText.h"

namespace {

// Overlays never need more than the visible area; keeping the painter's
// coordinates small avoids precision trouble for parked or far-off objects.
constexpr double kReach = 1e5;

bool Finite(double v) { return std::isfinite(v) && std::abs(v) < kReach; }

}  // namespace

QRectF OverlayLine::Bounds() const {
    const double pad = BorderWidth / 2.0 + 2;
    return QRectF(QPointF(std::min(X1, X2), std::min(Y1, Y2)),
                  QPointF(std::max(X1, X2), std::max(Y1, Y2)))
        .adjusted(-pad, -pad, pad, pad);
}

void OverlayLine::Paint(QPainter& painter) const {
    if (!Visible || !Finite(X1) || !Finite(Y1) || !Finite(X2) || !Finite(Y2)) return;
    QPen pen(BorderColor, BorderWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawLine(QPointF(X1, Y1), QPointF(X2, Y2));
}

LabelText& OverlayLabel::Text() const {
    if (!memo.text || !memo.text->IsFor(Caption, Font))
        memo.text = std::make_shared<LabelText>(Caption, Font);
    return *memo.text;
}

QSizeF OverlayLabel::Size() const { return Text().Size(); }

QRectF OverlayLabel::Bounds() const {
    return {QPointF(std::nearbyint(Left), std::nearbyint(Top)), Size()};
}

void OverlayLabel::Paint(QPainter& painter) const {
    if (!Visible || !Finite(Left) || !Finite(Top)) return;
    Text().Paint(painter, Bounds(), ForeColor, BackColor);
}

QRectF OverlayShape::Bounds() const {
    const double pad = BorderWidth / 2.0 + 2;
    return QRectF(Left, Top, Width, Height).adjusted(-pad, -pad, pad, pad);
}

void OverlayShape::Paint(QPainter& painter) const {
    if (!Visible || !Finite(Left) || !Finite(Top) || !Finite(Width) || !Finite(Height)) return;
    const double d = std::min(std::abs(Width), std::abs(Height));
    const QPointF centre(Left + Width / 2.0, Top + Height / 2.0);
    // The outline is stroked centred on the circle, half of a wide one
    // outside the box. The circle is moved by half a pixel where that makes
    // the pen cover whole pixels: an odd width is centred on pixel centres,
    // so a width-1 outline runs through the box's outermost pixels, and an
    // even one between pixels.
    const double r = std::max(0.0, d / 2.0 - (BorderWidth % 2) * 0.5);
    painter.setPen(QPen(BorderColor, BorderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, r, r);
}
