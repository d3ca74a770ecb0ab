#include "Touches.h"

#include "Dragging.h"
#include "Form.h"
#include "Pointer.h"

namespace {

bool NoToolOn(const Form& f) { return f.memoMode == 0 && f.lineMode == 0; }

// Whether the pointer or a touch of its own holds `point`.
bool Held(const Form& f, std::int16_t point) {
    return point == f.dragTarget || f.gamen.touches.Holds(point);
}

// The point a press at (x, y) picks, as the pointer's press would.
std::int16_t PointAt(const Form& f, float x, float y) {
    return PickTarget(x, y, f.px, f.py, f.ax, f.ay, f.bx, f.by);
}

void Take(TouchHold& hold, int id, std::int16_t point) {
    hold.used = true;
    hold.id = id;
    hold.point = point;
}

}  // namespace

bool TouchPress(Form& f, int id, float x, float y) {
    TouchHolds& touches = f.gamen.touches;
    if (touches.Find(id)) return false;  // a touch lands once
    const bool pointerBusy = f.gamen.ButtonHeld() || touches.Pointer();
    const std::int16_t point = NoToolOn(f) ? PointAt(f, x, y) : 0;
    if (!pointerBusy) {
        // A point another touch holds stays with it.
        TouchHold* hold = touches.Free();
        if (!hold || (point != 0 && touches.Holds(point))) return false;
        Take(*hold, id, 0);
        PointerPress(f, 1, 0, x, y);
        return true;
    }
    if (point == 0 || Held(f, point)) return false;
    TouchHold* hold = touches.Free();
    if (!hold) return false;
    Take(*hold, id, point);
    // As a press does, the touch takes over from the keyboard.
    f.gamen.focusMark = nullptr;
    return true;
}

bool TouchMove(Form& f, int id, float x, float y) {
    TouchHold* hold = f.gamen.touches.Find(id);
    if (!hold) return false;
    if (hold->point == 0) {
        // Any mouse button held stays held.
        PointerMove(f, f.gamen.pressed | 1, 0, x, y);
        return true;
    }
    // A mouse press that took the point since has it now.
    if (f.dragTarget == hold->point) {
        hold->used = false;
        return false;
    }
    // As the pointer's, the drag pauses while memo or line mode is on.
    if (!NoToolOn(f)) return false;
    MovePointTo(f, hold->point, PointerAngle(f.centerX, f.centerY, x, y));
    return true;
}

bool TouchRelease(Form& f, int id, float x, float y) {
    TouchHold* hold = f.gamen.touches.Find(id);
    if (!hold) return false;
    hold->used = false;
    if (hold->point == 0) PointerRelease(f, 1, 0, x, y);
    return true;
}

bool TouchCancel(Form& f, int id) {
    return TouchRelease(f, id, f.gamen.pointerX, f.gamen.pointerY);
}

int TouchesLost(Form& f) {
    int lost = 0;
    for (TouchHold& hold : f.gamen.touches.holds)
        if (hold.used) lost += TouchCancel(f, hold.id);
    return lost;
}

int TouchHeldPoint(const Form& f, int id) {
    const TouchHold* hold = f.gamen.touches.Find(id);
    return hold ? hold->point : -1;
}
