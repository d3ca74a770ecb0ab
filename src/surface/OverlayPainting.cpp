#include "OverlayPainting.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "Fonts.h"
#include "LabelText.h"

namespace {

// Overlays never need more than the visible area; keeping the painter's
// coordinates small avoids precision trouble for parked or far-off objects.
constexpr double kReach = 1e5;

bool Finite(double v) { return std::isfinite(v) && std::abs(v) < kReach; }

}  // namespace

QColor ColorOf(Rgb rgb) { return QColor::fromRgb(rgb); }

QRectF RectOf(const RectF& r) { return {r.left(), r.top(), r.width(), r.height()}; }

QFont FontOf(const TextFont& font) {
    const QString face = QString::fromStdString(font.face);
    return font.anyText ? LayoutFont(face, font.points, font.bold)
                        : CaptionFont(face, font.points, font.bold);
}

void Paint(QPainter& painter, const OverlayLine& line) {
    if (!line.Visible || !Finite(line.X1) || !Finite(line.Y1) || !Finite(line.X2) ||
        !Finite(line.Y2))
        return;
    QPen pen(ColorOf(line.BorderColor), line.BorderWidth, Qt::SolidLine, Qt::RoundCap,
             Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawLine(QPointF(line.X1, line.Y1), QPointF(line.X2, line.Y2));
}

void Paint(QPainter& painter, const OverlayShape& shape) {
    if (!shape.Visible || !Finite(shape.Left) || !Finite(shape.Top) || !Finite(shape.Width) ||
        !Finite(shape.Height))
        return;
    const double d = std::min(std::abs(shape.Width), std::abs(shape.Height));
    const QPointF centre(shape.Left + shape.Width / 2.0, shape.Top + shape.Height / 2.0);
    // The outline is stroked centred on the circle, half of a wide one
    // outside the box. The circle is moved by half a pixel where that makes
    // the pen cover whole pixels: an odd width is centred on pixel centres,
    // so a width-1 outline runs through the box's outermost pixels, and an
    // even one between pixels.
    const double r = std::max(0.0, d / 2.0 - (shape.BorderWidth % 2) * 0.5);
    painter.setPen(QPen(ColorOf(shape.BorderColor), shape.BorderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, r, r);
}

LabelText& LabelMemo::Text(const OverlayLabel& label) {
    if (!text_ || label.Caption != caption_ || !(label.Font == font_)) {
        text_ =
            std::make_shared<LabelText>(QString::fromStdString(label.Caption), FontOf(label.Font));
        caption_ = label.Caption;
        font_ = label.Font;
    }
    return *text_;
}

QRectF LabelMemo::Bounds(const OverlayLabel& label) {
    return {QPointF(std::nearbyint(label.Left), std::nearbyint(label.Top)), Text(label).Size()};
}

void LabelMemo::Paint(QPainter& painter, const OverlayLabel& label) {
    if (!label.Visible || !Finite(label.Left) || !Finite(label.Top)) return;
    Text(label).Paint(painter, Bounds(label), ColorOf(label.ForeColor), ColorOf(label.BackColor));
}

void Paint(QPainter& painter, const OverlayLabel& label) { LabelMemo().Paint(painter, label); }

QRectF BoundsOf(const OverlayLabel& label) { return LabelMemo().Bounds(label); }
