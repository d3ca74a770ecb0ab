#pragma once

#include <functional>
#include <memory>

#include "DirtyTiles.h"
#include "PixelBuffer.h"
#include "Plain.h"

class Resampler;

// The persistent raster of the drawing area. What is painted stays until the
// next Clear(). Coordinates are pixels, origin top left, y downwards; every
// finite coordinate is accepted and clipped, non-finite ones paint nothing.
//
// Width-1 segments and outlines are exact integer rasterisations (an
// 8-connected line and a midpoint circle), so painting the same arguments in
// another colour covers the same pixels, and a 4-connected flood fill never
// passes them. Wider segments have round ends.
//
// At a scale s other than 1 the image holds s device pixels per logical
// pixel each way (DeviceGrid.h); painting takes the same logical coordinates
// and paints device pixels: width-1 shapes one device pixel wide, wider ones
// s times as wide. Pixels(), width(), height() and the tiles are in device
// pixels.
class Raster {
public:
    Raster(int width, int height, double scale = 1);
    // A raster that starts as a copy of `picture`, of device pixels.
    explicit Raster(const PixelBuffer& picture, double scale = 1);
    // A raster of `width` x `height` device pixels at `scale` that starts as
    // `other` resampled to that size by `resampler` (Resampler.h), with its
    // drawing width and fill style.
    Raster(const Raster& other, int width, int height, double scale, Resampler& resampler);
    Raster(Raster&&) = default;
    Raster& operator=(Raster&&) = default;

    // The pixels as they stand, to read; null when they could not be had.
    const PixelBuffer& Pixels() const { return *pixels_; }
    bool IsNull() const { return pixels_->IsNull(); }
    int width() const { return pixels_->width(); }
    int height() const { return pixels_->height(); }
    double Scale() const { return scale_; }

    // The pixels as they stand, kept for whoever holds the pointer, without
    // a copy: the raster writes no pixel of a buffer it shares. Its next
    // write goes to a copy in memory of its own, and the shared buffer is
    // left to its holders; once the raster has let go of it, the last
    // holder may write it. The desktop's first paint shows the raster so
    // (ShownCopy).
    std::shared_ptr<PixelBuffer> SharePixels() const { return pixels_; }

    // Every pixel becomes white.
    void Clear() { Fill(0xffffffff); }
    // Every pixel becomes `color`.
    void Fill(Rgb color);
    // The same for the price of whitening what may not be white: the tiles
    // of Ink().
    void ClearInk();

    void SetDrawWidth(int pixels);  // values below 1 count as 1
    int DrawWidth() const { return drawWidth_; }

    void SetFillSolid(bool solid) { fillSolid_ = solid; }
    bool FillSolid() const { return fillSolid_; }
    void SetFillColor(Rgb color) { fillColor_ = color; }
    Rgb FillColor() const { return fillColor_; }

    // Segment from (x1, y1) to (x2, y2) with the current drawing width.
    void Segment(double x1, double y1, double x2, double y2, Rgb color);
    // Full circle outline with the current drawing width; never filled.
    void Circle(double cx, double cy, double r, Rgb color);
    // With the solid fill style: every pixel 4-connected to (x, y) through
    // pixels not of `border` takes the fill colour. Start pixels outside the
    // raster or of the border colour change nothing. Returns the number of
    // pixels written. The fill starts at the device pixel of (x, y).
    int FloodFill(int x, int y, Rgb border);

    // The same three in device pixels, whatever the drawing width: a width-1
    // line between two pixels, a width-1 outline of whole-pixel centre and
    // radius, and a fill from a pixel. At scale 1 they are Segment, Circle
    // and FloodFill of width 1 with these whole-pixel arguments.
    void LineBetween(Point from, Point to, Rgb color);
    void CircleAround(Point centre, int radius, Rgb color);
    int FloodFillAt(Point start, Rgb border);

    // The tiles of every pixel written since the dirty tiles were last
    // taken, by clears as well as painting.
    const DirtyTiles& Dirty() const { return dirty_; }
    // Adds them to `into`, then none are dirty.
    void MoveDirtyInto(DirtyTiles& into);
    // Every tile that may hold a pixel other than white. Painting marks the
    // tiles it touches, unless it paints white; white over a whole tile
    // unmarks it.
    const DirtyTiles& Ink() const { return ink_; }

    // Run when the raster is to be written while its pixels are shared
    // (SharePixels) and no memory can be had for a copy of its own: whoever
    // holds them is to let go, so that the raster is written in place. While
    // the pixels stay shared, painting changes nothing.
    std::function<void()> NoMemoryToUnshare;

private:
    struct Adopt {};
    Raster(PixelBuffer pixels, double scale, Adopt);
    // The pixels, to write; null when they cannot be had.
    PixelBuffer* Writable();

    // A pen in device pixels: width-1 lines, or spans of `width` with the
    // centre moved by `shift` onto the sampling grid.
    struct Pen {
        bool thin;
        double width, shift;
    };
    Pen DevicePen() const;
    void DeviceSegment(double x1, double y1, double x2, double y2, Pen pen, Rgb color);
    void DeviceCircle(double cx, double cy, double r, Pen pen, Rgb color);
    // Paints every pixel `walk` hands its plot, in `color`.
    template <class Walk>
    void PlotAll(uint32_t color, Walk&& walk);
    // Fills every span `walk` hands its callback (row, left, right), in `color`.
    template <class Walk>
    void FillAllSpans(uint32_t color, Walk&& walk);
    void MarkSpan(int y, int left, int right, uint32_t color);

    // Never null; what it points to is null when the memory could not be had.
    std::shared_ptr<PixelBuffer> pixels_;
    double scale_ = 1;
    int drawWidth_ = 1;
    bool fillSolid_ = false;
    Rgb fillColor_ = 0xff000000;
    DirtyTiles dirty_;
    DirtyTiles ink_;
    DirtyTiles fillTouched_, fillCovered_;  // kept empty between fills
};
