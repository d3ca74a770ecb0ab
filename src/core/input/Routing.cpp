#include "Routing.h"

#include "Dragging.h"
#include "FigureSteps.h"
#include "Form.h"
#include "MemoPen.h"
#include "StraightLines.h"

namespace {

// Neither memo nor line mode: the pointer drags the points.
bool NoToolOn(const Form& f) { return f.memoMode == 0 && f.lineMode == 0; }

}  // namespace

void gamen_MouseDown(Form& f, short button, short, float x, float y) {
    if (button == 1) {
        if (NoToolOn(f)) PickDragTarget(f, x, y);
        if (f.memoMode == 1) MemoDown(f);
        if (f.lineMode == 1) LineDown(f, x, y);
    }
    if (button == 2) {
        f.gamen.Clear();
        PaintFigureMarks(f);
    }
    // The memo pen's next segment starts here.
    f.lastX = x;
    f.lastY = y;
}

void gamen_MouseMove(Form& f, short, short, float x, float y) {
    // Hidden or not, the eraser cursor stays centred on the pointer.
    f.Shape1.Top = y - f.Shape1.Height / 2;
    f.Shape1.Left = x - f.Shape1.Width / 2;
    if (NoToolOn(f)) {
        DragTo(f, x, y);
    } else {
        if (f.memoMode == 1 && f.penDown == 1) MemoMove(f, x, y);
        if (f.lineMode == 1 && f.lineDragging == 1) LineMove(f, x, y);
    }
    f.lastX = x;
    f.lastY = y;
}

// A release records no position: lastX and lastY keep the last press or move.
void gamen_MouseUp(Form& f, short, short, float x, float y) {
    if (NoToolOn(f)) {
        EndDrag(f);
    } else {
        if (f.memoMode == 1 && f.penDown == 1) MemoUp(f);
        if (f.lineMode == 1 && f.lineDragging == 1) LineUp(f, x, y);
    }
    // A control worked from the keyboard while the button was held can switch
    // the mode between press and release. Whatever the press started ends at
    // the release all the same, so nothing follows a pointer with no button
    // held, and a line being drawn is finished where it was let go.
    if (f.dragTarget != 0) EndDrag(f);
    if (f.penDown == 1) MemoUp(f);
    if (f.lineDragging == 1) LineUp(f, x, y);
}
