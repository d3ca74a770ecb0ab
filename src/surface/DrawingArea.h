#pragma once

#include <QWidget>
#include <functional>
#include <variant>
#include <vector>

#include "Overlay.h"
#include "Raster.h"

// The drawing area: a persistent raster with overlay objects above it. Its
// (0, 0) is its top-left pixel; a frame, where there is one, lies around it.
// Pointer events are handed on with the button code (1 left, 2 right,
// 4 middle), the shift state (1 shift, 2 ctrl, 4 alt) and the position.
// Qt keeps delivering moves and the release to the widget while a button
// pressed inside it is held, wherever the pointer goes. A release that never
// arrives, because the window was unmapped or a modal dialog took the
// pointer while the button was held, is handed on all the same: at the first
// move that no longer holds the button, or at once when the area is hidden
// or its window is blocked by a modal dialog. So with no button held nothing
// follows the pointer. Keys pressed while it has the focus are handed on
// with Qt's key code and the shift state.
class DrawingArea : public QWidget {
    Q_OBJECT
public:
    using PointerHandler = std::function<void(short button, short shift, float x, float y)>;
    // Returns whether it used the key.
    using KeyHandler = std::function<bool(int key, short shift)>;

    DrawingArea(int width, int height, QWidget* parent = nullptr);

    Raster& raster() { return raster_; }
    const Raster& raster() const { return raster_; }

    // Overlays are painted layer by layer, lowest first, and within a layer
    // in the order they were added; the objects must outlive the widget.
    void AddOverlay(OverlayLine* line, int layer = 0);
    void AddOverlay(OverlayLabel* label, int layer = 0);
    void AddOverlay(OverlayShape* shape, int layer = 0);

    // Schedules a repaint of what changed since the last call: the raster
    // pixels that differ from those shown, and the old and new places of
    // changed overlays. Every paint (an expose, grab(), render()) shows
    // raster and overlays as they stood at the last call; the very first
    // shows the raster as it stands then.
    void Refresh();

    // Clears the raster to white, whitening only what may not be white.
    void Clear();

    // Re-makes the raster at `scale` device pixels per logical pixel when it
    // has another, then runs Rescaled (to paint again what must be sharp)
    // and repaints the area. What was drawn is kept, scaled smoothly, unless
    // Repaints says that Rescaled paints all the old raster holds: then the
    // new one starts white. The widget does this itself when its screen or
    // ratio changes. Where memory runs short the raster takes the best whole
    // ratio below `scale` that it can have, or keeps its own.
    //
    // A new area's raster too takes the best ratio memory allows; without
    // even ratio 1 the program ends (EndForWantOfPixelMemory).
    void SetScale(double scale);

    PointerHandler MouseDown, MouseMove, MouseUp;
    // Gets every key press, auto-repeated ones too; a used one is followed
    // by a refresh.
    KeyHandler KeyDown;

    // Whether a pointer button pressed on the area is held: its release has
    // not been handed on yet.
    bool ButtonHeld() const { return pressed_ != Qt::NoButton; }

    // The keyboard's focus mark: a 2-px outline in the highlight colour
    // around the box of `label`, which it follows. Like any overlay it shows
    // from the next refresh on. It lasts while the area keeps the focus: a
    // pointer press, Escape or the loss of the focus takes it away.
    void ShowFocusMark(const OverlayLabel* label);
    void HideFocusMark() { markLabel_ = nullptr; }
    const OverlayLabel* FocusMark() const { return markLabel_; }

    // Run after the raster is re-made at a new ratio, and asked beforehand
    // whether the old raster holds only what Rescaled paints again.
    std::function<void()> Rescaled;
    std::function<bool(const Raster& before)> Repaints;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Ref = std::variant<OverlayLine*, OverlayLabel*, OverlayShape*>;
    using Snapshot = std::variant<OverlayLine, OverlayLabel, OverlayShape>;
    struct Entry {
        Ref ref;
        int layer;
        Snapshot painted;    // the state the screen shows
        QRect bounds;        // the logical pixels painting it touches, empty when hidden
        bool still = false;  // unchanged at the last refresh
        QImage picture;      // its painting inside the widget, once still
    };
    void Add(Ref ref, int layer);
    // Where the area lies in its window: at a fractional ratio its corner
    // may fall inside a device pixel of the window.
    QPoint PlaceInWindow() const;
    QRect BoundsOf(const Entry& entry) const;
    void LetShownGoWhenMemoryIsShort();
    QRegion TakeRasterChanges();
    void PaintRaster(QPainter& painter, const QRegion& exposed);
    void Deliver(const PointerHandler& handler, short button, QMouseEvent* event);
    QRect MarkRect() const;
    QRect MarkBounds() const;  // the logical pixels the shown mark touches
    void PaintMark(QPainter& painter) const;
    void Deliver(const PointerHandler& handler, short button, short shift, QPointF at);
    // Hands on the releases of those of `lost` that were pressed here.
    void EndPresses(Qt::MouseButtons lost, QPointF at);

    Raster raster_;
    // The ratio asked for; the raster's own is lower where memory ran short.
    double ratio_;
    // The raster as the screen shows it, null before the first paint. A
    // clear followed by nearly the same marks rewrites many pixels with
    // their old values; only the rows that really differ from this copy are
    // repainted.
    QImage shown_;
    // Where shown_ may hold pixels other than white.
    DirtyTiles inkShown_;
    DirtyTiles changes_;  // scratch: the raster's dirty tiles at a refresh
    std::vector<Entry> overlays_;
    const OverlayLabel* markLabel_ = nullptr;
    QRect markShown_;  // where the screen shows the focus mark, empty for none
    // The buttons pressed here whose release has not been handed on, and
    // where the pointer was last seen.
    Qt::MouseButtons pressed_;
    QPointF pointer_;
};

// The button code of a Qt button as the pointer handlers receive it.
short ButtonCode(Qt::MouseButton button);
// The shift state as the pointer handlers receive it.
short ShiftCode(Qt::KeyboardModifiers modifiers);
