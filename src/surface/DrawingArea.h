#pragma once

#include <QWidget>
#include <functional>
#include <variant>
#include <vector>

#include "Form.h"
#include "Keys.h"
#include "OverlayPainting.h"
#include "OverlayStack.h"
#include "Raster.h"
#include "ShownCopy.h"

class QTouchEvent;

// gamen's widget: shows the core's raster of gamen with the overlays of its
// stack above it, and hands pointer events, a touch screen's touches, keys
// and the loss of the focus on to the core (Pointer.h, Touches.h). Its (0, 0) is its top-left
// pixel; a frame, where there is one, lies around it. Qt keeps delivering moves and the release to
// the widget while a button pressed inside it is held, wherever the pointer goes; when the area is
// hidden or its window is blocked by a modal dialog or minimised, the pointer is lost, and the core
// hands on the releases that will not come.
class DrawingArea : public QWidget {
    Q_OBJECT
public:
    // Shows gamen of `form` and hands its events to `form`, which must
    // outlive the widget.
    explicit DrawingArea(Form& form, QWidget* parent = nullptr);
    // Only shows `gamen`, and hands events to no one: for tools and tests
    // that paint into a raster and look at it.
    explicit DrawingArea(Gamen& gamen, QWidget* parent = nullptr);

    Raster& raster() { return gamen_.raster; }
    const Raster& raster() const { return gamen_.raster; }

    // Run after each event handed on to the core, before the refresh;
    // `released` says a release or a key step was handled.
    std::function<void(bool released)> Handled;

    // Schedules a repaint of what changed since the last call: the raster
    // pixels that differ from those shown, and the old and new places of
    // changed overlays. Every paint (an expose, grab(), render()) shows
    // raster and overlays as they stood at the last call; the very first
    // shows the raster as it stands then.
    void Refresh();

    // Clears the raster to white, whitening only what may not be white.
    void Clear();

    // Has the core re-make the raster at `scale` device pixels per logical
    // pixel when that ratio was not asked for before (Rescale.h), then
    // repaints the area. The widget does this itself when its screen or
    // ratio changes. Where memory runs short the raster takes the best whole
    // ratio below `scale` that it can have, or keeps its own; a new Form's
    // raster too takes the best ratio memory allows (Gamen.h).
    void SetScale(double scale);

    // Whether a pointer button pressed on the area is held: its release has
    // not been handed on yet.
    bool ButtonHeld() const { return gamen_.ButtonHeld(); }

    // The label the keyboard's focus mark outlines: a 2-px outline in the
    // highlight colour around its box, which it follows. Like any overlay it
    // shows from the next refresh on.
    const OverlayLabel* FocusMark() const { return gamen_.focusMark; }

    // Paints raster and overlays as the area shows them, without the focus
    // mark, into `image` at the image's own device pixel ratio: a picture of
    // the figure (FigurePicture.h).
    void PaintFigure(QImage& image);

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
    DrawingArea(Gamen& gamen, Form* form, QWidget* parent);
    // Where the area lies in its window: at a fractional ratio its corner
    // may fall inside a device pixel of the window.
    QPoint PlaceInWindow() const;
    OverlayStack::Grid Grid() const;
    QRegion TakeRasterChanges();
    void PaintRaster(QPainter& painter, const QRegion& exposed);
    QRect MarkRect();
    QRect MarkBounds() const;  // the logical pixels the shown mark touches
    void LetShownGoWhenMemoryIsShort();
    void PaintMark(QPainter& painter) const;
    // Runs an entry of the core, then Handled and a refresh.
    void Deliver(bool released, const std::function<void()>& entry);
    void LosePointer();
    void TakeTouches(QTouchEvent& event);

    Gamen& gamen_;
    Form* const form_;
    double ratio_;  // the device pixel ratio last asked for
    // The raster as the screen shows it, nothing before the first paint;
    // only the rows that really differ from it are repainted.
    ShownCopy shown_;
    OverlayStack overlays_;
    bool rescaleAsked_ = false;  // a paint found the ratio changed
    QRect markShown_;            // where the screen shows the focus mark, empty for none
    bool figureOnly_ = false;    // painting a picture of the figure, no mark
};

// The shift state as the core's handlers receive it: 1 shift, 2 ctrl, 4 alt.
short ShiftCode(Qt::KeyboardModifiers modifiers);
// The core's name of a Qt key.
Key KeyOf(int qtKey);
