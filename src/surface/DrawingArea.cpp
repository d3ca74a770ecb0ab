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
#include <vector>

#include "DeviceGrid.h"
#include "OwnThreadDrawing.h"
#include "PixelMemory.h"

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
QImage Picture(const std::variant<OverlayLine, OverlayLabel, OverlayShape>& overlay,
               const QRect& area, int scale, const QPainter& like) {
    QImage picture(area.size() * scale, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) return picture;
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHints(like.renderHints());
    painter.setLayoutDirection(like.layoutDirection());
    painter.setFont(like.font());
    painter.translate(-area.topLeft());
    std::visit([&](const auto& o) { o.Paint(painter); }, overlay);
    return picture;
}

// The ratios a raster asked for at `scale` may have, best first, where memory
// runs short: `scale`, then each whole ratio below it.
std::vector<double> RatiosFrom(double scale) {
    std::vector<double> ratios{scale};
    for (int r = int(std::ceil(scale)) - 1; r >= 1; --r) ratios.push_back(r);
    return ratios;
}

// Whether `raster`, of an area of `size`, got its pixels.
bool HasPixels(const Raster& raster, QSize size) {
    return !raster.image().isNull() || size.isEmpty();
}

// The raster of a `width` x `height` area at `scale`, or at the best ratio
// memory allows; not even at ratio 1, the program cannot go on.
Raster FirstRaster(int width, int height, double scale) {
    for (double ratio : RatiosFrom(scale)) {
        Raster raster(width, height, ratio);
        if (HasPixels(raster, QSize(width, height))) return raster;
    }
    EndForWantOfPixelMemory();
}

}  // namespace

short ButtonCode(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 4;
        default:
            return 0;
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
    : QWidget(parent),
      // The ratio of the screen the window is to open on; a window on
      // another screen brings its own at the first show.
      raster_(FirstRaster(width, height, devicePixelRatioF())),
      ratio_(devicePixelRatioF()),
      inkShown_(raster_.width(), raster_.height()),
      changes_(inkShown_) {
    LetShownGoWhenMemoryIsShort();
    setFixedSize(width, height);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

QPoint DrawingArea::PlaceInWindow() const {
    // At ratio 1 every logical pixel is a device pixel wherever the area lies.
    return raster_.Scale() == 1 ? QPoint() : mapTo(window(), QPoint());
}

QRect DrawingArea::BoundsOf(const Entry& entry) const {
    const QRectF r =
        std::visit([](const auto& o) { return o.Visible ? o.Bounds() : QRectF(); }, entry.painted);
    return RepaintRect(r, raster_.Scale(), PlaceInWindow());
}

void DrawingArea::AddOverlay(OverlayLine* line, int layer) { Add(line, layer); }
void DrawingArea::AddOverlay(OverlayLabel* label, int layer) { Add(label, layer); }
void DrawingArea::AddOverlay(OverlayShape* shape, int layer) { Add(shape, layer); }

void DrawingArea::Add(Ref ref, int layer) {
    Snapshot now = std::visit([](auto* p) -> Snapshot { return *p; }, ref);
    auto above = std::find_if(overlays_.begin(), overlays_.end(),
                              [layer](const Entry& e) { return e.layer > layer; });
    Entry entry{ref, layer, now, QRect(), false, QImage()};
    entry.bounds = BoundsOf(entry);
    update(entry.bounds);
    overlays_.insert(above, std::move(entry));
}

void DrawingArea::Clear() { raster_.ClearInk(); }

void DrawingArea::LetShownGoWhenMemoryIsShort() {
    // Without memory for a copy of its own the raster is written in place,
    // and the next paint shows all of it.
    raster_.NoMemoryToUnshare = [this] { shown_ = QImage(); };
}

void DrawingArea::SetScale(double scale) {
    if (!(scale > 0) || scale == ratio_) return;
    ratio_ = scale;
    // The next paint shows all of it; the memory goes back before the new
    // raster asks for its own.
    shown_ = QImage();
    const bool fresh = Repaints && Repaints(raster_);
    for (double ratio : RatiosFrom(scale)) {
        // Where memory runs short, the raster keeps the ratio it has rather
        // than one below.
        if (ratio == raster_.Scale()) break;
        const QSize size(int(std::lround(width() * ratio)), int(std::lround(height() * ratio)));
        Raster remade = fresh ? Raster(width(), height(), ratio) : Raster(raster_, size, ratio);
        if (!HasPixels(remade, this->size())) continue;
        if (fresh) {
            remade.SetDrawWidth(raster_.DrawWidth());
            remade.SetFillSolid(raster_.FillSolid());
            remade.SetFillColor(raster_.FillColor());
        }
        raster_ = std::move(remade);
        LetShownGoWhenMemoryIsShort();
        break;
    }
    inkShown_ = DirtyTiles(raster_.width(), raster_.height());
    changes_ = inkShown_;
    for (Entry& entry : overlays_) {
        entry.picture = QImage();
        entry.bounds = BoundsOf(entry);
    }
    if (Rescaled) Rescaled();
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
    const QImage& now = raster_.image();
    const DirtyTiles& ink = raster_.Ink();
    raster_.MoveDirtyInto(changes_);
    if (shown_.isNull() || shown_.constBits() == now.constBits()) {
        // Nothing shown yet, so all of it is to be painted; or the screen
        // shows the raster's own pixels, which nothing has written since.
        changes_.Reset();
        inkShown_ = ink;
        return shown_.isNull() ? QRegion(rect()) : QRegion();
    }
    ChangedRows changed(raster_.Scale(), PlaceInWindow());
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

void DrawingArea::ShowFocusMark(const OverlayLabel* label) { markLabel_ = label; }

// Two pixels just outside the label's box, so the mark covers no letter.
QRect DrawingArea::MarkRect() const {
    if (!markLabel_ || !markLabel_->Visible) return QRect();
    const QRect box = markLabel_->Bounds().toAlignedRect();
    return box.isEmpty() ? QRect() : box.adjusted(-2, -2, 2, 2);
}

QRect DrawingArea::MarkBounds() const {
    return RepaintRect(QRectF(markShown_), raster_.Scale(), PlaceInWindow());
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
        shown_ = raster_.image();
        inkShown_ = raster_.Ink();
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
                entry.picture = Picture(entry.painted, area, scale, painter);
            // Without memory for its picture it is left out of this paint:
            // painting it as it is would want memory Qt cannot do without.
            const QRegion part = exposed & area;
            if (!entry.picture.isNull())
                for (const QRect& e : part)
                    DrawImageInBands(
                        painter, QRectF(e), entry.picture,
                        QRectF(QRect((e.topLeft() - area.topLeft()) * scale, e.size() * scale)));
        } else {
            std::visit([&](const auto& o) { o.Paint(painter); }, entry.painted);
        }
    }
    if (exposed.intersects(MarkBounds())) PaintMark(painter);
}

void DrawingArea::PaintRaster(QPainter& painter, const QRegion& exposed) {
    const double scale = raster_.Scale();
    // On the screen the pixels are copied as they are.
    if (CopyIntoDeviceImage(painter, shown_, scale, exposed)) return;
    const QRect image = shown_.rect();
    painter.save();
    // Where the painter's pixels are the raster's, in device pixels: drawn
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
            DrawImageInBands(painter, QRectF(d), shown_, QRectF(d));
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
                         shown_, QRectF(d));
    }
    painter.restore();
}

void DrawingArea::Deliver(const PointerHandler& handler, short button, short shift, QPointF at) {
    pointer_ = at;
    if (handler) handler(button, shift, float(at.x()), float(at.y()));
    Refresh();
}

void DrawingArea::Deliver(const PointerHandler& handler, short button, QMouseEvent* event) {
    Deliver(handler, button, ShiftCode(event->modifiers()), event->position());
    event->accept();
}

void DrawingArea::EndPresses(Qt::MouseButtons lost, QPointF at) {
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        if (!(pressed_ & lost & button)) continue;
        pressed_ &= ~button;
        Deliver(MouseUp, ButtonCode(button), ShiftCode(QGuiApplication::keyboardModifiers()), at);
    }
    pressed_ &= ~lost;
}

void DrawingArea::mousePressEvent(QMouseEvent* event) {
    pressed_ |= event->button();
    HideFocusMark();  // the pointer takes over from the keyboard
    Deliver(MouseDown, ButtonCode(event->button()), event);
}

void DrawingArea::mouseMoveEvent(QMouseEvent* event) {
    // The release of a button this move no longer holds never came; it is
    // taken to have been where the pointer was last seen holding it.
    EndPresses(pressed_ & ~event->buttons(), pointer_);
    Deliver(MouseMove, ButtonCode(Qt::MouseButton(int(event->buttons()) & 7)), event);
}

void DrawingArea::mouseReleaseEvent(QMouseEvent* event) {
    pressed_ &= ~event->button();
    Deliver(MouseUp, ButtonCode(event->button()), event);
}

void DrawingArea::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && markLabel_) {
        HideFocusMark();
    } else if (!KeyDown || !KeyDown(event->key(), ShiftCode(event->modifiers()))) {
        event->ignore();
        return;
    }
    Refresh();
    event->accept();
}

// Only what the area keeps itself is touched: as the window closes, the
// labels and the other overlays may be gone before the area loses the focus.
void DrawingArea::focusOutEvent(QFocusEvent* event) {
    HideFocusMark();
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
    EndPresses(pressed_, pointer_);
    QWidget::hideEvent(event);
}

bool DrawingArea::eventFilter(QObject* watched, QEvent* event) {
    // A modal dialog over the window takes the pointer and its release; so
    // does a window that is minimised or hidden as a whole.
    const bool lost = event->type() == QEvent::WindowBlocked || event->type() == QEvent::Hide ||
                      (event->type() == QEvent::WindowStateChange && window()->isMinimized());
    if (watched == window() && lost) EndPresses(pressed_, pointer_);
    return QWidget::eventFilter(watched, event);
}
