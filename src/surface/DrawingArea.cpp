#include "DrawingArea.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "DeviceGrid.h"
#include "Pointer.h"
#include "Rescale.h"

namespace {

// The whole-number device scale of a painter that only scales and shifts by
// whole device pixels, or 0. Pictures of overlays can stand in for painting
// them only then.
int WholeScale(const QPainter& painter) {
    const QTransform t = painter.deviceTransform();
    const qreal s = t.m11();
    const bool whole = s >= 1 && s == std::floor(s) && t.dx() == std::floor(t.dx()) &&
                       t.dy() == std::floor(t.dy());
    return t.type() <= QTransform::TxScale && t.m22() == s && whole ? int(s) : 0;
}

// The overlay as `like` would paint it over transparency, for the part of it
// inside `area`.
QImage Picture(const std::function<void(QPainter&)>& paint, const QRect& area, int scale,
               const QPainter& like) {
    QImage picture(area.size() * scale, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHints(like.renderHints());
    painter.setLayoutDirection(like.layoutDirection());
    painter.setFont(like.font());
    painter.translate(-area.topLeft());
    paint(painter);
    return picture;
}

}  // namespace

short ShiftCode(Qt::KeyboardModifiers modifiers) {
    short code = 0;
    if (modifiers & Qt::ShiftModifier) code |= 1;
    if (modifiers & Qt::ControlModifier) code |= 2;
    if (modifiers & Qt::AltModifier) code |= 4;
    return code;
}

Key KeyOf(int qtKey) {
    switch (qtKey) {
        case Qt::Key_P:
            return Key::P;
        case Qt::Key_A:
            return Key::A;
        case Qt::Key_B:
            return Key::B;
        case Qt::Key_Left:
            return Key::Left;
        case Qt::Key_Right:
            return Key::Right;
        case Qt::Key_Up:
            return Key::Up;
        case Qt::Key_Down:
            return Key::Down;
        case Qt::Key_Escape:
            return Key::Escape;
        default:
            return Key::Other;
    }
}

DrawingArea::DrawingArea(Form& form, QWidget* parent) : DrawingArea(form.gamen, &form, parent) {}

DrawingArea::DrawingArea(Gamen& gamen, QWidget* parent) : DrawingArea(gamen, nullptr, parent) {}

DrawingArea::DrawingArea(Gamen& gamen, Form* form, QWidget* parent)
    : QWidget(parent), gamen_(gamen), form_(form) {
    setFixedSize(gamen.width, gamen.height);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    FollowStack();
}

QPoint DrawingArea::PlaceInWindow() const {
    // At ratio 1 every logical pixel is a device pixel wherever the area lies.
    return raster().Scale() == 1 ? QPoint() : mapTo(window(), QPoint());
}

QRect DrawingArea::BoundsOf(Entry& entry) {
    const QRectF r = std::visit(
        [&](const auto& o) {
            using T = std::decay_t<decltype(o)>;
            if (!o.Visible) return QRectF();
            if constexpr (std::is_same_v<T, OverlayLabel>) {
                return entry.text.Bounds(o);
            } else {
                return RectOf(o.Bounds());
            }
        },
        entry.painted);
    return RepaintRect(r, raster().Scale(), PlaceInWindow());
}

void DrawingArea::FollowStack() {
    const std::vector<OverlayEntry>& stack = gamen_.overlays;
    if (stack.size() == overlays_.size()) return;
    std::vector<Entry> entries;
    entries.reserve(stack.size());
    size_t kept = 0;
    for (const OverlayEntry& o : stack) {
        const Ref ref = std::visit([](auto* p) -> Ref { return p; }, o.object);
        if (kept < overlays_.size() && overlays_[kept].ref == ref) {
            entries.push_back(std::move(overlays_[kept++]));
            continue;
        }
        Entry entry{ref,      std::visit([](auto* p) -> Snapshot { return *p; }, ref),
                    QRect(),  false,
                    QImage(), LabelMemo()};
        entry.bounds = BoundsOf(entry);
        update(entry.bounds);
        entries.push_back(std::move(entry));
    }
    overlays_ = std::move(entries);
}

void DrawingArea::Clear() { gamen_.Clear(); }

void DrawingArea::SetScale(double scale) {
    if (!form_ || !Rescale(*form_, scale)) return;
    shown_.Forget();  // the next paint shows all of it
    for (Entry& entry : overlays_) {
        entry.picture = QImage();
        entry.bounds = BoundsOf(entry);
    }
    if (Handled) Handled(false);
    Refresh();
    update();
}

bool DrawingArea::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // The window moved to a screen of another ratio, or its screen changed
    // ratio; also the first show on a screen other than the primary one.
    if (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::Show
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        || event->type() == QEvent::DevicePixelRatioChange
#endif
    )
        SetScale(devicePixelRatioF());
    return handled;
}

QRegion DrawingArea::TakeRasterChanges() {
    const bool first = shown_.IsEmpty();
    const std::vector<QRect> bands = shown_.TakeChanges(gamen_.raster);
    if (first) return QRegion(rect());
    // Each band of device rows as the logical pixels that repaint it.
    QRegion changed;
    for (const QRect& band : bands) changed += LogicalRect(band, raster().Scale(), PlaceInWindow());
    return changed;
}

void DrawingArea::Refresh() {
    FollowStack();
    QRegion changed = TakeRasterChanges();
    for (Entry& entry : overlays_) {
        std::visit(
            [&](auto* current) {
                using T = std::remove_pointer_t<decltype(current)>;
                T& painted = std::get<T>(entry.painted);
                if (*current == painted) {
                    entry.still = true;
                    return;
                }
                entry.still = false;
                entry.picture = QImage();
                changed += entry.bounds;
                painted = *current;
                entry.bounds = BoundsOf(entry);
                changed += entry.bounds;
            },
            entry.ref);
    }
    const QRect mark = MarkRect();
    if (mark != markShown_) {
        changed += MarkBounds();
        markShown_ = mark;
        changed += MarkBounds();
    }
    if (!changed.isEmpty()) update(changed & rect());
}

// Two pixels just outside the label's box, so the mark covers no letter.
QRect DrawingArea::MarkRect() {
    const OverlayLabel* label = gamen_.focusMark;
    if (!label || !label->Visible) return QRect();
    for (Entry& entry : overlays_) {
        if (entry.ref != Ref(const_cast<OverlayLabel*>(label))) continue;
        const QRect box = entry.text.Bounds(*label).toAlignedRect();
        return box.isEmpty() ? QRect() : box.adjusted(-2, -2, 2, 2);
    }
    return QRect();
}

QRect DrawingArea::MarkBounds() const {
    return RepaintRect(QRectF(markShown_), raster().Scale(), PlaceInWindow());
}

void DrawingArea::PaintMark(QPainter& painter) const {
    const QRegion ring = QRegion(markShown_) - QRegion(markShown_.adjusted(2, 2, -2, -2));
    const QColor colour = palette().color(QPalette::Highlight);
    for (const QRect& r : ring) painter.fillRect(r, colour);
}

void DrawingArea::paintEvent(QPaintEvent* event) {
    // A ratio that changed without an event this widget is told of (a
    // screen's scale changed under the window) is noticed here at the
    // latest, and taken up as a step of its own once this paint is done, so
    // that no paint re-makes the raster or shows or hides a control. Until
    // then the raster is shown scaled.
    if (devicePixelRatioF() != raster().Scale() && !rescaleAsked_) {
        rescaleAsked_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                rescaleAsked_ = false;
                SetScale(devicePixelRatioF());
            },
            Qt::QueuedConnection);
    }
    QPainter painter(this);
    const QRegion& exposed = event->region();
    if (shown_.IsEmpty()) shown_.ShowRaster(raster());
    PaintRaster(painter, exposed);
    painter.setClipRegion(exposed);
    const int scale = WholeScale(painter);
    for (Entry& entry : overlays_) {
        if (!exposed.intersects(entry.bounds)) continue;
        // An overlay that held still over the last refresh is drawn from its
        // picture: text and wide outlines are laid out once, not every paint.
        const QRect area = entry.bounds & rect();
        if (entry.still && scale > 0 && !area.isEmpty()) {
            if (entry.picture.isNull() || entry.picture.devicePixelRatio() != scale)
                entry.picture =
                    Picture([&](QPainter& p) { PaintOverlay(p, entry); }, area, scale, painter);
            painter.drawImage(area.topLeft(), entry.picture);
        } else {
            PaintOverlay(painter, entry);
        }
    }
    if (exposed.intersects(MarkBounds())) PaintMark(painter);
}

void DrawingArea::PaintOverlay(QPainter& painter, Entry& entry) {
    std::visit(
        [&](const auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, OverlayLabel>) {
                entry.text.Paint(painter, o);
            } else {
                Paint(painter, o);
            }
        },
        entry.painted);
}

void DrawingArea::PaintRaster(QPainter& painter, const QRegion& exposed) {
    const QImage& shown = shown_.Image();
    const double scale = raster().Scale();
    if (scale == 1) {
        for (const QRect& r : exposed) painter.drawImage(r.topLeft(), shown, r);
        return;
    }
    const QRect image = shown.rect();
    painter.save();
    // Where the painter's pixels are the raster's, in device pixels: copied
    // as they are.
    painter.setWorldTransform(QTransform::fromScale(1 / scale, 1 / scale), true);
    const QTransform t = painter.deviceTransform();
    if (t.type() <= QTransform::TxTranslate) {
        // At a fractional ratio the area's corner may fall inside a device
        // pixel of the window (DeviceGrid.h). The raster then goes onto the
        // window's pixels as Qt rounds the area's place, the same ones
        // however it is repainted, part by part or whole: sampled at the
        // unrounded place, a part's rounding error could shift it by one.
        const double dx = std::floor(t.dx() + 0.5) - t.dx(), dy = std::floor(t.dy() + 0.5) - t.dy();
        if (dx != 0 || dy != 0) painter.setWorldTransform(QTransform::fromTranslate(dx, dy), true);
        for (const QRect& r : exposed) {
            const QRect d = DeviceRect(r, scale) & image;
            painter.drawImage(d.topLeft(), shown, d);
        }
        painter.restore();
        return;
    }
    painter.restore();
    // Into a picture of another resolution, such as a print: scaled, by
    // whole pixels where the ratio is whole.
    const double ratio = painter.deviceTransform().m11() / scale;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, ratio != std::floor(ratio));
    for (const QRect& r : exposed) {
        const QRect d = DeviceRect(r, scale) & image;
        painter.drawImage(QRectF(QPointF(d.topLeft()) / scale, QSizeF(d.size()) / scale), shown,
                          QRectF(d));
    }
    painter.restore();
}

void DrawingArea::Deliver(bool released, const std::function<void()>& entry) {
    if (!form_) return;
    entry();
    if (Handled) Handled(released);
    Refresh();
}

void DrawingArea::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    Deliver(false, [&] {
        PointerPress(*form_, int(event->button()), ShiftCode(event->modifiers()), float(at.x()),
                     float(at.y()));
    });
    event->accept();
}

void DrawingArea::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    if (!form_) return;
    const int released = PointerMove(*form_, int(event->buttons()), ShiftCode(event->modifiers()),
                                     float(at.x()), float(at.y()));
    if (Handled) Handled(released > 0);
    Refresh();
    event->accept();
}

void DrawingArea::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    Deliver(true, [&] {
        PointerRelease(*form_, int(event->button()), ShiftCode(event->modifiers()), float(at.x()),
                       float(at.y()));
    });
    event->accept();
}

void DrawingArea::LosePointer() {
    if (!ButtonHeld()) return;
    Deliver(true, [&] { PointerLost(*form_, ShiftCode(QGuiApplication::keyboardModifiers())); });
}

void DrawingArea::keyPressEvent(QKeyEvent* event) {
    if (!form_ || !KeyPress(*form_, KeyOf(event->key()), ShiftCode(event->modifiers()))) {
        event->ignore();
        return;
    }
    if (Handled) Handled(true);
    Refresh();
    event->accept();
}

// Only what the area keeps itself is touched: as the window closes, the
// labels and the other overlays may be gone before the area loses the focus.
void DrawingArea::focusOutEvent(QFocusEvent* event) {
    if (form_) FocusLost(*form_);
    update(MarkBounds());
    markShown_ = QRect();
    QWidget::focusOutEvent(event);
}

void DrawingArea::showEvent(QShowEvent* event) {
    // The window is known only once the area is part of it; installing the
    // filter again only moves it to the front.
    if (window() != this) window()->installEventFilter(this);
    QWidget::showEvent(event);
}

void DrawingArea::hideEvent(QHideEvent* event) {
    // A hidden area gets no release.
    LosePointer();
    QWidget::hideEvent(event);
}

bool DrawingArea::eventFilter(QObject* watched, QEvent* event) {
    // A modal dialog over the window takes the pointer and its release; so
    // does a window that is minimised or hidden as a whole.
    const bool lost = event->type() == QEvent::WindowBlocked || event->type() == QEvent::Hide ||
                      (event->type() == QEvent::WindowStateChange && window()->isMinimized());
    if (watched == window() && lost) LosePointer();
    return QWidget::eventFilter(watched, event);
}
