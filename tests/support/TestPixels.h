#pragma once
// Counting the pixels of one colour in a picture: the raster, a rendering of
// gamen or of the window, a printed page.
#include <QImage>
#include <QRect>
#include <QRgb>

// Pixels of exactly `colour` inside `area`, which lies inside the image.
inline int CountPixels(const QImage& image, QRect area, QRgb colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += image.pixel(x, y) == colour;
    return n;
}

// The same over the whole image.
inline int CountPixels(const QImage& image, QRgb colour) {
    return CountPixels(image, image.rect(), colour);
}
