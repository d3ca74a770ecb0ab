/*
 * Turns one Qt touch event into calls on the core, point by point, and folds the results of the
 * calls that end a touch into one flag.
 */
#include "TouchInput.h"

#include <QTouchEvent>

#include "Touches.h"

bool HandOnTouches(Form& form, const QTouchEvent& event) {
    bool ended = false;
    const bool cancelled = event.type() == QEvent::TouchCancel;
    for (const QEventPoint& point : event.points()) {
        const int id = point.id();
        const float x = float(point.position().x()), y = float(point.position().y());
        // A cancel event outranks the state stored in each point, so a point marked Pressed is
        // taken back too.
        if (cancelled) {
            ended |= TouchCancel(form, id);
            continue;
        }
        switch (point.state()) {
            case QEventPoint::Pressed:
                TouchPress(form, id, x, y);
                break;
            case QEventPoint::Updated:
                TouchMove(form, id, x, y);
                break;
            case QEventPoint::Released:
                // The |= form runs the call even when ended is already true; a short-circuiting ||
                // would leave later touches down.
                ended |= TouchRelease(form, id, x, y);
                break;
            default:  // held still
                break;
        }
    }
    // Qt may cancel a sequence with no points listed: every touch ends.
    if (cancelled && event.points().isEmpty()) ended |= TouchesLost(form) > 0;
    return ended;
}
