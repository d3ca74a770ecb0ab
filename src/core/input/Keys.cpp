#include "Keys.h"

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

std::int16_t KeyPoint(Key key) {
    switch (key) {
        case Key::P:
            return 1;
        case Key::A:
            return 2;
        case Key::B:
            return 3;
        default:
            return 0;
    }
}

int KeyTurn(Key key, short shift) {
    const int step = shift & 1 ? 10 : 1;
    switch (key) {
        case Key::Right:
        case Key::Up:
            return step;
        case Key::Left:
        case Key::Down:
            return -step;
        default:
            return 0;
    }
}

bool gamen_KeyDown(Form& f, Key key, short shift) {
    // Ctrl and Alt combinations are left to the rest of the window.
    if ((shift & ~1) != 0) return false;
    // The pointer's drag keeps its point while its button is held.
    if (f.memoMode != 0 || f.lineMode != 0 || f.gamen.ButtonHeld()) return false;
    if (const std::int16_t point = KeyPoint(key)) {
        f.keyPoint = point;
    } else if (const int turn = KeyTurn(key, shift)) {
        MovePointTo(f, f.keyPoint, KeyStepAngle(AngleOfPoint(f, f.keyPoint), turn));
    } else {
        return false;
    }
    f.gamen.focusMark = &f.Label2[size_t(f.keyPoint - 1)];
    return true;
}
