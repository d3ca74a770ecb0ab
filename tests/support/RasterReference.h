#pragma once

// Plain, obviously correct counterparts of the raster algorithms, for tests
// and the fuzz target to compare against.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <deque>
#include <set>
#include <utility>
#include <vector>

namespace reference {

struct FillResult {
    int written = 0;
    QRect changed;
};

// Breadth-first 4-connected fill: every pixel reachable from `start` through
// pixels not of `border` becomes `fill`.
inline FillResult Fill(QImage& image, QPoint start, QRgb border, QRgb fill) {
    FillResult result;
    if (!image.valid(start) || image.pixel(start) == border) return result;
    const int w = image.width(), h = image.height();
    std::vector<char> seen(size_t(w) * h, 0);
    std::deque<QPoint> queue{start};
    seen[size_t(start.y()) * w + start.x()] = 1;
    while (!queue.empty()) {
        const QPoint p = queue.front();
        queue.pop_front();
        image.setPixel(p, fill);
        ++result.written;
        result.changed |= QRect(p, QSize(1, 1));
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint q = p + d;
            if (!image.valid(q) || seen[size_t(q.y()) * w + q.x()]) continue;
            seen[size_t(q.y()) * w + q.x()] = 1;
            if (image.pixel(q) != border) queue.push_back(q);
        }
    }
    return result;
}

using PixelSet = std::set<std::pair<int, int>>;

// Pixels of `image` that differ from `before`.
inline PixelSet Changed(const QImage& before, const QImage& image) {
    PixelSet s;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (before.pixel(x, y) != image.pixel(x, y)) s.insert({x, y});
        }
    }
    return s;
}

// Pixels of `image` of the given colour.
inline PixelSet OfColour(const QImage& image, QRgb colour) {
    PixelSet s;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour) s.insert({x, y});
        }
    }
    return s;
}

inline QRect Bounds(const PixelSet& s) {
    QRect r;
    for (const auto& [x, y] : s) r |= QRect(x, y, 1, 1);
    return r;
}

// True when the pixels form one 8-connected piece (or none).
inline bool EightConnected(const PixelSet& s) {
    if (s.empty()) return true;
    PixelSet seen{*s.begin()};
    std::vector<std::pair<int, int>> todo{*s.begin()};
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const std::pair<int, int> q{x + dx, y + dy};
                if (s.count(q) && seen.insert(q).second) todo.push_back(q);
            }
        }
    }
    return seen.size() == s.size();
}

}  // namespace reference
