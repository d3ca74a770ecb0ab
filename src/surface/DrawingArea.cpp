#include "DrawingArea.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

#include "DeviceGrid.h"
#include "Pointer.h"
#include "Rescale.h"

namespace {

// The first and last pixel in [left, right] where two rows differ. Rows
// mostly differ in one short run, so it is looked for block by block.
bool DifferingSpan(const QRgb* a, const QRgb* b, int left, int right, int* first, int* last) {
    constexpr int kBlock = 16;
    const auto same = [&](int from, int n) {
        return std::memcmp(a + from, b + from, size_t(n) * sizeof(QRgb)) == 0;
    };
    if (same(left, right - left + 1)) return false;
    int i = left, j = right;
    while (i + kBlock <= j && same(i, kBlock)) i += kBlock;
    while (a[i] == b[i]) ++i;
    while (j - kBlock >= i && same(j - kBlock + 1, kBlock)) j -= kBlock;
    while (a[j] == b[j]) --j;
    *first = i;
    *last = j;
    return true;
}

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
    : QWidget(parent),
      gamen_(gamen),
      form_(form),
      inkShown_(raster().width(), raster().height()),
      changes_(inkShown_) {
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
    shown_ = QImage();  // the next paint shows all of it
    inkShown_ = DirtyTiles(raster().width(), raster().height());
    changes_ = inkShown_;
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

namespace {

// Copies into row y of `shown` the pixels of `now` that differ from it in the
// runs of `tiles`; returns the first and last column copied, first > last
// when none differ.
std::pair<int, int> CopyDifferingPixels(const QImage& now, QImage& shown, const DirtyTiles& grid,
                                        int y, uint64_t tiles) {
    const auto* from = reinterpret_cast<const QRgb*>(now.constScanLine(y));
    auto* to = reinterpret_cast<QRgb*>(shown.scanLine(y));
    int first = INT_MAX, last = -1;
    grid.ForEachRunOf(y, tiles, [&](int, int left, int right) {
        int a = 0, b = 0;
        if (!DifferingSpan(from, to, left, right, &a, &b)) return;
        std::memcpy(to + a, from + a, size_t(b - a + 1) * sizeof(QRgb));
        first = std::min(first, a);
        last = std::max(last, b);
    });
    return {first, last};
}

// Changed rows, top to bottom, gathered into the region of logical pixels
// that repaints them: consecutive rows make one rectangle.
class ChangedRows {
public:
    ChangedRows(double scale, QPoint at) : scale_(scale), at_(at) {}
    void Add(int y, int first, int last) {
        if (y != bandRow_ + 1) EndBand();
        band_ |= QRect(first, y, last - first + 1, 1);
        bandRow_ = y;
    }
    QRegion Region() {
        EndBand();
        return changed_;
    }

private:
    void EndBand() {
        if (!band_.isNull()) changed_ += LogicalRect(band_, scale_, at_);
        band_ = QRect();
    }
    const double scale_;
    const QPoint at_;  // the area's place in its window
    QRegion changed_;
    QRect band_;
    int bandRow_ = -2;  // the last row in the band
};

}  // namespace

QRegion DrawingArea::TakeRasterChanges() {
    Raster& raster = gamen_.raster;
    const QImage& now = raster.image();
    const DirtyTiles& ink = raster.Ink();
    raster.MoveDirtyInto(changes_);
    if (shown_.isNull() || shown_.constBits() == now.constBits()) {
        // Nothing shown yet, so all of it is to be painted; or the screen
        // shows the raster's own pixels, which nothing has written since.
        changes_.Reset();
        inkShown_ = ink;
        return shown_.isNull() ? QRegion(rect()) : QRegion();
    }
    ChangedRows changed(raster.Scale(), PlaceInWindow());
    for (int y = changes_.Top(); y <= changes_.Bottom(); ++y) {
        // A tile white both on the screen and in the raster is the same on
        // both, however often it was painted over in between: the inside of
        // the band, filled and filled back to white on every pass.
        const uint64_t tiles = changes_.Row(y) & (ink.Row(y) | inkShown_.Row(y));
        if (tiles == 0) continue;
        const auto [first, last] = CopyDifferingPixels(now, shown_, changes_, y, tiles);
        if (first <= last) changed.Add(y, first, last);
    }
    changes_.Reset();
    inkShown_ = ink;
    return changed.Region();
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
    // screen's scale changed under the window) shows here at the latest.
    SetScale(devicePixelRatioF());
    QPainter painter(this);
    const QRegion& exposed = event->region();
    if (shown_.isNull()) {
        // The first paint shows the raster through its own pixels: the copy
        // is made when the raster is next written, once the window is open.
        shown_ = raster().image();
        inkShown_ = raster().Ink();
    }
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
    const double scale = raster().Scale();
    if (scale == 1) {
        for (const QRect& r : exposed) painter.drawImage(r.topLeft(), shown_, r);
        return;
    }
    const QRect image = shown_.rect();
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
            painter.drawImage(d.topLeft(), shown_, d);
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
        painter.drawImage(QRectF(QPointF(d.topLeft()) / scale, QSizeF(d.size()) / scale), shown_,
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
