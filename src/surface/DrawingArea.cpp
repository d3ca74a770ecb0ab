#include "DrawingArea.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTouchEvent>
#include <algorithm>
#include <cmath>
#include <utility>

#include "OwnThreadDrawing.h"
#include "Pointer.h"
#include "QtResampler.h"
#include "RepaintGrid.h"
#include "Rescale.h"
#include "TouchInput.h"
#include "Touches.h"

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

DrawingArea::DrawingArea(Form& form, QWidget* parent) : DrawingArea(form.gamen, &form, parent) {
    // A change of ratio redraws the kept drawing as Qt scales images.
    if (!form.resampler) form.resampler = &QtResampling();
}

DrawingArea::DrawingArea(Gamen& gamen, QWidget* parent) : DrawingArea(gamen, nullptr, parent) {}

DrawingArea::DrawingArea(Gamen& gamen, Form* form, QWidget* parent)
    // The ratio asked for: the screen's the window is to open on; a window
    // on another screen brings its own at the first show. Short of memory the
    // raster may have a lower one.
    : QWidget(parent), gamen_(gamen), form_(form), ratio_(devicePixelRatioF()) {
    LetShownGoWhenMemoryIsShort();
    setFixedSize(gamen.width, gamen.height);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Every touch comes as itself, so that two can hold two points; one
    // alone acts as the left button (Touches.h).
    setAttribute(Qt::WA_AcceptTouchEvents);
    update(overlays_.Follow(gamen_, Grid()));
}

QPoint DrawingArea::PlaceInWindow() const {
    // At ratio 1 every logical pixel is a device pixel wherever the area lies.
    return raster().Scale() == 1 ? QPoint() : mapTo(window(), QPoint());
}

OverlayStack::Grid DrawingArea::Grid() const { return {raster().Scale(), PlaceInWindow()}; }

void DrawingArea::Clear() { gamen_.Clear(); }

void DrawingArea::LetShownGoWhenMemoryIsShort() {
    // Without memory for a copy of its own the raster is written in place,
    // and the next paint shows all of it.
    raster().NoMemoryToUnshare = [this] { shown_.Forget(); };
}

void DrawingArea::SetScale(double scale) {
    if (!(scale > 0) || scale == ratio_ || !form_) return;
    ratio_ = scale;
    // The next paint shows all of it; the memory goes back before the new
    // raster asks for its own.
    shown_.Forget();
    if (Rescale(*form_, scale)) LetShownGoWhenMemoryIsShort();
    overlays_.Regrid(Grid());
    if (Handled) Handled(false);
    Refresh();
    update();
}

bool DrawingArea::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel: {
            // A touchpad's fingers move the pointer, not the figure.
            auto& touch = static_cast<QTouchEvent&>(*event);
            if (!touch.device() || touch.device()->type() != QInputDevice::DeviceType::TouchScreen)
                break;
            TakeTouches(touch);
            return true;
        }
        default:
            break;
    }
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
    QRegion changed = overlays_.Follow(gamen_, Grid());
    changed += TakeRasterChanges();
    changed += overlays_.TakeChanges(Grid());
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
    const QRect box = overlays_.BoxOf(label);
    return box.isEmpty() ? QRect() : box.adjusted(-2, -2, 2, 2);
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
    if (devicePixelRatioF() != ratio_ && !rescaleAsked_) {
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
    overlays_.Paint(painter, exposed, rect());
    if (!figureOnly_ && exposed.intersects(MarkBounds())) PaintMark(painter);
}

void DrawingArea::PaintFigure(QImage& image) {
    figureOnly_ = true;
    render(&image, QPoint(), QRegion(), RenderFlags());
    figureOnly_ = false;
}

void DrawingArea::PaintRaster(QPainter& painter, const QRegion& exposed) {
    const QImage& shown = shown_.Image();
    const double scale = raster().Scale();
    // On the screen the pixels are copied as they are.
    if (CopyIntoDeviceImage(painter, shown, scale, exposed)) return;
    const QRect image = shown.rect();
    painter.save();
    // Where the painter's pixels are the raster's, in device pixels: drawn
    // as they are.
    painter.setWorldTransform(QTransform::fromScale(1 / scale, 1 / scale), true);
    const QTransform t = painter.deviceTransform();
    if (t.type() <= QTransform::TxTranslate) {
        // At a fractional ratio the area's corner may fall inside a device
        // pixel of the window (RepaintGrid.h). The raster then goes onto the
        // window's pixels as Qt rounds the area's place, the same ones
        // however it is repainted, part by part or whole: sampled at the
        // unrounded place, a part's rounding error could shift it by one.
        const double dx = std::floor(t.dx() + 0.5) - t.dx(), dy = std::floor(t.dy() + 0.5) - t.dy();
        if (dx != 0 || dy != 0) painter.setWorldTransform(QTransform::fromTranslate(dx, dy), true);
        for (const QRect& r : exposed) {
            const QRect d = DeviceRect(r, scale) & image;
            DrawImageInBands(painter, QRectF(d), shown, QRectF(d));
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
        DrawImageInBands(painter, QRectF(QPointF(d.topLeft()) / scale, QSizeF(d.size()) / scale),
                         shown, QRectF(d));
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

void DrawingArea::TakeTouches(QTouchEvent& event) {
    event.accept();
    if (!form_) return;
    const bool ended = HandOnTouches(*form_, event);
    if (Handled) Handled(ended);
    Refresh();
}

void DrawingArea::LosePointer() {
    if (!ButtonHeld() && gamen_.touches.Empty()) return;
    Deliver(true, [&] {
        TouchesLost(*form_);
        PointerLost(*form_, ShiftCode(QGuiApplication::keyboardModifiers()));
    });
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
