#include "Pointer.h"

#include "Form.h"
#include "Routing.h"

namespace {

// The button code the handlers receive: one of 1, 2 and 4, else 0.
short ButtonCode(int buttons) {
    return buttons == 1 || buttons == 2 || buttons == 4 ? short(buttons) : 0;
}

int EndPresses(Form& f, int lost, short shift) {
    Gamen& g = f.gamen;
    int released = 0;
    for (const int button : {1, 2, 4}) {
        if (!(g.pressed & lost & button)) continue;
        g.pressed &= ~button;
        gamen_MouseUp(f, ButtonCode(button), shift, g.pointerX, g.pointerY);
        ++released;
    }
    g.pressed &= ~lost;
    return released;
}

void Seen(Gamen& g, float x, float y) {
    g.pointerX = x;
    g.pointerY = y;
}

}  // namespace

void PointerPress(Form& f, int button, short shift, float x, float y) {
    f.gamen.pressed |= button;
    // The pointer takes over from the keyboard.
    f.gamen.focusMark = nullptr;
    Seen(f.gamen, x, y);
    gamen_MouseDown(f, ButtonCode(button), shift, x, y);
}

int PointerMove(Form& f, int held, short shift, float x, float y) {
    // The release of a button this move no longer holds never came; it is
    // taken to have been where the pointer was last seen holding it.
    const int released = EndPresses(f, f.gamen.pressed & ~held, shift);
    Seen(f.gamen, x, y);
    gamen_MouseMove(f, ButtonCode(held & 7), shift, x, y);
    return released;
}

void PointerRelease(Form& f, int button, short shift, float x, float y) {
    f.gamen.pressed &= ~button;
    Seen(f.gamen, x, y);
    gamen_MouseUp(f, ButtonCode(button), shift, x, y);
}

int PointerLost(Form& f, short shift) { return EndPresses(f, f.gamen.pressed, shift); }

bool KeyPress(Form& f, Key key, short shift) {
    if (key == Key::Escape && f.gamen.focusMark) {
        f.gamen.focusMark = nullptr;
        return true;
    }
    return gamen_KeyDown(f, key, shift);
}

void FocusLost(Form& f) { f.gamen.focusMark = nullptr; }
