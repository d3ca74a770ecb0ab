/*
 * Keeps a copy of each overlay's state beside a pointer to the live object, so that a refresh can
 * tell what changed and a paint draws the copy. Follow makes the entries, TakeChanges brings the
 * copies up to date and decides which overlays have held still, and Paint draws them, making the
 * picture of a still one when it is first needed. Follow and TakeChanges both return the region to
 * repaint, in logical pixels.
 */
#include "OverlayStack.h"

#include <QPainter>
#include <cmath>
#include <functional>
#include <type_traits>

#include "OwnThreadDrawing.h"
#include "RepaintGrid.h"

namespace {

// The whole-number device scale of a painter that only scales and shifts by
// whole device pixels, or 0. Pictures of overlays can stand in for painting
// them only then.
int WholeScale(const QPainter& painter) {
    // A scale of 2 shifted by (10, 4) gives 2; a scale of 1.5, or of 1 shifted by half a pixel,
    // gives 0, as picture pixels would not fall one to one on the device's.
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
    if (picture.isNull()) return picture;
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // A new painter starts with defaults, so the settings that can alter the drawing are taken
    // from `like`.
    painter.setRenderHints(like.renderHints());
    painter.setLayoutDirection(like.layoutDirection());
    painter.setFont(like.font());
    painter.translate(-area.topLeft());
    paint(painter);
    return picture;
}

}  // namespace

// Measures `shown`, not the live object, so `shown` must be up to date before the call.
QRect OverlayStack::BoundsOf(Entry& entry, const Grid& grid) {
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
        entry.shown);
    return RepaintRect(r, grid.scale, grid.at);
}

// A label goes through its entry's memo, which keeps the laid-out text between paints. The others
// need `::`, since the member Paint hides the free functions.
void OverlayStack::PaintEntry(QPainter& painter, Entry& entry) {
    std::visit(
        [&](const auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, OverlayLabel>) {
                entry.text.Paint(painter, o);
            } else {
                ::Paint(painter, o);
            }
        },
        entry.shown);
}

QRegion OverlayStack::Follow(const Gamen& gamen, const Grid& grid) {
    const std::vector<OverlayEntry>& stack = gamen.overlays;
    if (stack.size() == entries_.size()) return {};
    QRegion added;
    std::vector<Entry> entries;
    entries.reserve(stack.size());
    size_t kept = 0;
    // Old entries and the stack are walked in step: with A, C held and A, B, C stacked, A and C
    // are moved over with their pictures and text, and only B is made anew.
    for (const OverlayEntry& o : stack) {
        const Ref ref = std::visit([](auto* p) -> Ref { return p; }, o.object);
        if (kept < entries_.size() && entries_[kept].ref == ref) {
            entries.push_back(std::move(entries_[kept++]));
            continue;
        }
        Entry entry{ref,        std::visit([](auto* p) -> Snapshot { return *p; }, ref),
                    QRect(),    false,
                    true,       QImage(),
                    LabelMemo()};
        entry.bounds = BoundsOf(entry, grid);
        added += entry.bounds;
        entries.push_back(std::move(entry));
    }
    entries_ = std::move(entries);
    return added;
}

// Reads through the entries' pointers, so the overlays must still exist. A newly taken in overlay
// counts as still from its second unchanged refresh, one that changed later from its first.
QRegion OverlayStack::TakeChanges(const Grid& grid) {
    QRegion changed;
    for (Entry& entry : entries_) {
        std::visit(
            [&](auto* current) {
                using T = std::remove_pointer_t<decltype(current)>;
                // Follow fills `ref` and `shown` from the same pointer, so both hold the same
                // kind.
                T& shown = std::get<T>(entry.shown);
                if (*current == shown) {
                    entry.still = !entry.fresh;
                    entry.fresh = false;
                    return;
                }
                entry.fresh = false;
                entry.still = false;
                entry.picture = QImage();
                // The old place is added before `bounds` is overwritten, or the overlay's former
                // image would stay on the screen.
                changed += entry.bounds;
                shown = *current;
                entry.bounds = BoundsOf(entry, grid);
                changed += entry.bounds;
            },
            entry.ref);
    }
    return changed;
}

void OverlayStack::Regrid(const Grid& grid) {
    for (Entry& entry : entries_) {
        // `still` is left as it is, so the next paint can make a picture at the new ratio at once.
        entry.picture = QImage();
        entry.bounds = BoundsOf(entry, grid);
    }
}

void OverlayStack::Paint(QPainter& painter, const QRegion& exposed, const QRect& area) {
    const int scale = WholeScale(painter);
    for (Entry& entry : entries_) {
        if (!exposed.intersects(entry.bounds)) continue;
        // An overlay that held still over the last refresh is drawn from its
        // picture.
        const QRect inside = entry.bounds & area;
        if (entry.still && scale > 0 && !inside.isEmpty()) {
            if (entry.picture.isNull() || entry.picture.devicePixelRatio() != scale)
                entry.picture =
                    Picture([&](QPainter& p) { PaintEntry(p, entry); }, inside, scale, painter);
            // Without memory for its picture it is left out of this paint:
            // painting it as it is would want memory Qt cannot do without.
            const QRegion part = exposed & inside;
            // The target is in logical pixels, the source in picture pixels: with `inside` at (10,
            // 20) and scale 2, a 4 by 3 piece at (15, 20) comes from (10, 0), 8 by 6.
            if (!entry.picture.isNull())
                for (const QRect& e : part)
                    DrawImageInBands(
                        painter, QRectF(e), entry.picture,
                        QRectF(QRect((e.topLeft() - inside.topLeft()) * scale, e.size() * scale)));
        } else {
            PaintEntry(painter, entry);
        }
    }
}

QRect OverlayStack::BoxOf(const OverlayLabel* label) {
    // The label is found by address and nothing is written through the cast pointer.
    for (Entry& entry : entries_)
        if (entry.ref == Ref(const_cast<OverlayLabel*>(label)))
            return entry.text.Bounds(*label).toAlignedRect();
    return QRect();
}
