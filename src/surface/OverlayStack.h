#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <variant>
#include <vector>

#include "Gamen.h"
#include "OverlayPainting.h"

class QPainter;

// gamen's overlays as the screen shows them: for each overlay of the core's
// stack, the state it was last shown in, the logical pixels painting it
// touches, and, once it holds still, a picture of it, so that text and wide
// outlines are laid out once, not on every paint. It needs no widget: a
// refresh says where the screen is to be repainted, a paint draws the
// overlays over what lies below them.
class OverlayStack {
public:
    // Where painting lands on the screen: its device pixel ratio, and the
    // widget's place in its window, whose corner may fall inside a device
    // pixel at a fractional ratio (RepaintRect).
    struct Grid {
        double scale = 1;
        QPoint at;
    };

    // Takes in the overlays stacked on `gamen` since the last call, as they
    // stand; returns where they are to be painted.
    QRegion Follow(const Gamen& gamen, const Grid& grid);
    // Compares each overlay with the state it was last shown in, and from
    // now on shows it as it stands; returns the old and new places of those
    // that changed.
    QRegion TakeChanges(const Grid& grid);
    // At a new ratio: the pictures go and the places are worked out anew.
    void Regrid(const Grid& grid);

    // Paints the overlays that `exposed` touches, clipped to `area` (the
    // widget's rectangle), as they were last shown.
    void Paint(QPainter& painter, const QRegion& exposed, const QRect& area);

    // The box of `label` as it stands, measured as its overlay's text is; an
    // empty one for a label not in the stack.
    QRect BoxOf(const OverlayLabel* label);

private:
    using Ref = std::variant<OverlayLine*, OverlayLabel*, OverlayShape*>;
    using Snapshot = std::variant<OverlayLine, OverlayLabel, OverlayShape>;
    struct Entry {
        Ref ref;
        Snapshot shown;      // the state the screen shows
        QRect bounds;        // the logical pixels painting it touches, empty when hidden
        bool still = false;  // unchanged at the last refresh
        // Taken in since the last refresh: the first paint draws it anew, as
        // it would any overlay that just changed, and makes no picture.
        bool fresh = true;
        QImage picture;  // its painting inside the widget, once still
        LabelMemo text;  // a label's caption, measured and laid out
    };
    static QRect BoundsOf(Entry& entry, const Grid& grid);
    static void PaintEntry(QPainter& painter, Entry& entry);

    std::vector<Entry> entries_;  // in the stack's order
};
