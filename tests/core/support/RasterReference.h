#pragma once

// Plain, obviously correct counterparts of the raster algorithms, for the
// core's tests and the fuzz target to compare against.

#include <cstdint>
#include <deque>
#include <set>
#include <utility>
#include <vector>

#include "PixelBuffer.h"
#include "Plain.h"

namespace reference {

struct FillResult {
    int written = 0;
    Rect changed;
};

// Breadth-first 4-connected fill: every pixel reachable from `start` through
// pixels not of `border` becomes `fill`.
inline FillResult Fill(PixelBuffer& image, Point start, Rgb border, Rgb fill) {
    FillResult result;
    if (!image.Valid(start) || image.Pixel(start) == border) return result;
    const int w = image.width();
    std::vector<char> seen(size_t(w) * size_t(image.height()), 0);
    std::deque<Point> queue{start};
    seen[size_t(start.y()) * w + start.x()] = 1;
    while (!queue.empty()) {
        const Point p = queue.front();
        queue.pop_front();
        image.Row(p.y())[p.x()] = fill;
        ++result.written;
        result.changed |= Rect(p.x(), p.y(), 1, 1);
        for (const Point d : {Point(1, 0), Point(-1, 0), Point(0, 1), Point(0, -1)}) {
            const Point q = p + d;
            if (!image.Valid(q) || seen[size_t(q.y()) * w + q.x()]) continue;
            seen[size_t(q.y()) * w + q.x()] = 1;
            if (image.Pixel(q) != border) queue.push_back(q);
        }
    }
    return result;
}

using PixelSet = std::set<std::pair<int, int>>;

// Pixels of `image` that differ from `before`.
inline PixelSet Changed(const PixelBuffer& before, const PixelBuffer& image) {
    PixelSet s;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (before.Pixel(x, y) != image.Pixel(x, y)) s.insert({x, y});
        }
    }
    return s;
}

// Pixels of `image` of the given colour.
inline PixelSet OfColour(const PixelBuffer& image, Rgb colour) {
    PixelSet s;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.Pixel(x, y) == colour) s.insert({x, y});
        }
    }
    return s;
}

inline Rect Bounds(const PixelSet& s) {
    Rect r;
    for (const auto& [x, y] : s) r |= Rect(x, y, 1, 1);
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
