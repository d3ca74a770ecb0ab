#pragma once

class PixelBuffer;

// What the core asks of a shell when the pixel ratio changes and gamen's
// drawing is kept: the old raster redrawn smoothly at the new size, as the
// shell's own smooth scaling draws an image, so that the pixels are those
// the toolkit would show. The core itself has only nearest-pixel sampling
// (NearestResampler), for shells that bring none.
class Resampler {
public:
    virtual ~Resampler() = default;
    // Writes every pixel of `to` from `from` scaled to `to`'s size; both are
    // opaque 32-bit pixels (PixelBuffer.h) and neither is null.
    virtual void Resample(const PixelBuffer& from, PixelBuffer& to) = 0;
};

// Each pixel of `to` takes the pixel of `from` its centre falls in.
class NearestResampler : public Resampler {
public:
    void Resample(const PixelBuffer& from, PixelBuffer& to) override;
};
