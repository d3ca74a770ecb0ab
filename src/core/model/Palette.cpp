/*
 * Looks up the opaque colour of a palette index.
 */
#include "Palette.h"

#include <array>

Rgb PaletteColor(ColorIndex index) {
    static constexpr std::array<Rgb, 16> palette = {
        0xff000000, 0xff000080, 0xff008000, 0xff008080, 0xff800000, 0xff800080,
        0xff808000, 0xffc0c0c0, 0xff808080, 0xff0000ff, 0xff00ff00, 0xff00ffff,
        0xffff0000, 0xffff00ff, 0xffffff00, 0xffffffff,
    };
    // The mask keeps any index inside the table: 16 wraps to 0 and -1 to 15.
    return palette[static_cast<unsigned>(index) & 15u];
}
