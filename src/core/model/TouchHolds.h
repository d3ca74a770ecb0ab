#pragma once

#include <array>
#include <cstdint>

// What the touches on gamen hold: the one touch that plays the pointer's left
// button (point 0), and touches that each hold a point of their own (1 P,
// 2 A, 3 B). A touch that holds nothing is not kept, so all it does until it
// ends is ignored. There is one pointer and three points, so four places are
// enough; nothing is allocated per touch.
struct TouchHold {
    bool used = false;
    int id = 0;              // the shell's id of the touch
    std::int16_t point = 0;  // 0 the pointer, else the point held
};

struct TouchHolds {
    std::array<TouchHold, 4> holds;

    TouchHold* Find(int id) {
        for (TouchHold& h : holds)
            if (h.used && h.id == id) return &h;
        return nullptr;
    }
    const TouchHold* Find(int id) const { return const_cast<TouchHolds*>(this)->Find(id); }
    TouchHold* Free() {
        for (TouchHold& h : holds)
            if (!h.used) return &h;
        return nullptr;
    }
    // The touch that plays the pointer, or none.
    const TouchHold* Pointer() const {
        for (const TouchHold& h : holds)
            if (h.used && h.point == 0) return &h;
        return nullptr;
    }
    // Whether a touch of its own holds `point` (1 P, 2 A, 3 B).
    bool Holds(std::int16_t point) const {
        for (const TouchHold& h : holds)
            if (h.used && h.point == point) return true;
        return false;
    }
    // Every touch that holds a point lets go of it; the pointer's stays.
    void LetPointsGo() {
        for (TouchHold& h : holds)
            if (h.point != 0) h.used = false;
    }
    bool Empty() const {
        for (const TouchHold& h : holds)
            if (h.used) return false;
        return true;
    }
};
