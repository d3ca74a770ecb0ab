#include "DrawingArea.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {

QRectF VisibleBounds(const OverlayLine& o) { return o.Visible ? o.Bounds() : QRectF(); }
QRectF VisibleBounds(const OverlayLabel& o) { return o.Visible ? o.Bounds() : QRectF(); }
QRectF VisibleBounds(const OverlayShape& o) { return o.Visible ? o.Bounds() : QRectF(); }

QRect Pixels(const QRectF& r) { return r.isEmpty() ? QRect() : r.toAlignedRect(); }

}  // namespace

short ButtonCode(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return 1;
        case Qt::RightButton: return 2;
        case Qt::MiddleButton: return 4;
        default: return 0;
    }
}

short ShiftCode(Qt::KeyboardModifiers modifiers) {
    short code = 0;
    if (modifiers & Qt::ShiftModifier) code |= 1;
    if (modifiers & Qt::ControlModifier) code |= 2;
    if (modifiers & Qt::AltModifier) code |= 4;
    return code;
}

DrawingArea::DrawingArea(int width, int height, QWidget* parent)
    : QWidget(parent), raster_(width, height) {
    setFixedSize(width, height);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    raster_.Clear();
}

void DrawingArea::AddOverlay(OverlayLine* line, int layer) { Add(line, layer); }
void DrawingArea::AddOverlay(OverlayLabel* label, int layer) { Add(label, layer); }
void DrawingArea::AddOverlay(OverlayShape* shape, int layer) { Add(shape, layer); }

void DrawingArea::Add(Ref ref, int layer) {
    Snapshot now = std::visit([](auto* p) -> Snapshot { return *p; }, ref);
    auto above = std::find_if(overlays_.begin(), overlays_.end(),
                              [layer](const Entry& e) { return e.layer > layer; });
    overlays_.insert(above, {ref, layer, now});
    update(std::visit([](const auto& o) { return Pixels(VisibleBounds(o)); }, now));
}

void DrawingArea::Refresh() {
    QRegion changed;
    const QRect dirty = raster_.TakeDirty();
    if (!dirty.isEmpty()) changed += dirty;
    for (Entry& entry : overlays_) {
        std::visit(
            [&](auto* current) {
                using T = std::remove_pointer_t<decltype(current)>;
                T& painted = std::get<T>(entry.painted);
                if (*current == painted) return;
                changed += Pixels(VisibleBounds(painted));
                changed += Pixels(VisibleBounds(*current));
                painted = *current;
            },
            entry.ref);
    }
    if (!changed.isEmpty()) update(changed & rect());
}

void DrawingArea::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect exposed = event->rect();
    painter.drawImage(exposed.topLeft(), raster_.image(), exposed);
    painter.setClipRegion(event->region());
    for (const Entry& entry : overlays_) {
        std::visit(
            [&](const auto& o) {
                if (VisibleBounds(o).intersects(exposed)) o.Paint(painter);
            },
            entry.painted);
    }
    // A thin frame, drawn over the outermost pixels of the raster.
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void DrawingArea::Deliver(const PointerHandler& handler, short button, QMouseEvent* event) {
    if (handler) {
        const QPointF p = event->position();
        handler(button, ShiftCode(event->modifiers()), float(p.x()), float(p.y()));
    }
    Refresh();
    event->accept();
}

void DrawingArea::mousePressEvent(QMouseEvent* event) {
    Deliver(MouseDown, ButtonCode(event->button()), event);
}

void DrawingArea::mouseMoveEvent(QMouseEvent* event) {
    Deliver(MouseMove, ButtonCode(Qt::MouseButton(int(event->buttons()) & 7)), event);
}

void DrawingArea::mouseReleaseEvent(QMouseEvent* event) {
    Deliver(MouseUp, ButtonCode(event->button()), event);
}
