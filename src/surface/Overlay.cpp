#include "Overlay.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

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

QSizeF OverlayLabel::Size() const {
    QFontMetricsF metrics(Font);
    return {std::ceil(metrics.horizontalAdvance(Caption)), std::ceil(metrics.height())};
}

void OverlayLabel::Paint(QPainter& painter) const {
    if (!Visible || !Finite(Left) || !Finite(Top)) return;
    const QRectF box = Bounds();
    painter.fillRect(box, BackColor);
    painter.setFont(Font);
    painter.setPen(ForeColor);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Caption);
}

QRectF OverlayShape::Bounds() const {
    const double pad = BorderWidth / 2.0 + 2;
    return QRectF(Left, Top, Width, Height).adjusted(-pad, -pad, pad, pad);
}

void OverlayShape::Paint(QPainter& painter) const {
    if (!Visible || !Finite(Left) || !Finite(Top) || !Finite(Width) || !Finite(Height)) return;
    const double d = std::min(std::abs(Width), std::abs(Height));
    const QPointF centre(Left + Width / 2.0, Top + Height / 2.0);
    // The outline lies inside the box, as a pen of this width drawn inward.
    const double r = std::max(0.0, (d - BorderWidth) / 2.0);
    painter.setPen(QPen(BorderColor, BorderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, r, r);
}
