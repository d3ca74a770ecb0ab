#include "Keys.h"

#include <Qt>
#include <cmath>

#include "Dragging.h"
#include "Form.h"

double KeyStepAngle(double angle, int degrees) {
    // fmod is exact, so the sum is the only rounding.
    const double turned = std::fmod(angle + degrees, 360.0);
    if (turned >= 0) return turned;
    // Just below 0 the sum can round up to a full turn; as for a pointer
    // just below the positive x axis, the point stays just short of it.
    const double below = turned + 360;
    return below < 360 ? below : std::nextafter(360.0, 0.0);
}

std::int16_t KeyPoint(int key) {
    switch (key) {
        case Qt::Key_P:
            return 1;
        case Qt::Key_A:
            return 2;
        case Qt::Key_B:
            return 3;
        default:
            return 0;
    }
}

int KeyTurn(int key, short shift) {
    const int step = shift & 1 ? 10 : 1;
    switch (key) {
        case Qt::Key_Right:
        case Qt::Key_Up:
            return step;
        case Qt::Key_Left:
        case Qt::Key_Down:
            return -step;
        default:
            return 0;
    }
}

bool gamen_KeyDown(Form& f, int key, short shift) {
    // Ctrl and Alt combinations are left to the rest of the window.
    if ((shift & ~1) != 0) return false;
    // The pointer's drag keeps its point while its button is held.
    if (f.memoMode != 0 || f.lineMode != 0 || f.gamen->ButtonHeld()) return false;
    if (const std::int16_t point = KeyPoint(key)) {
        f.keyPoint = point;
    } else if (const int turn = KeyTurn(key, shift)) {
        const double angle = f.keyPoint == 2 ? f.angleA : f.keyPoint == 3 ? f.angleB : f.angleP;
        MovePointTo(f, f.keyPoint, KeyStepAngle(angle, turn));
    } else {
        return false;
    }
    f.gamen->ShowFocusMark(&f.Label2[f.keyPoint - 1]);
    return true;
}
