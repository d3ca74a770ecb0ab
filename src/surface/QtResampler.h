#pragma once

#include "Resampler.h"

// The core's resampling by Qt's smooth scaling, drawn on the calling thread
// (OwnThreadDrawing.h): the kept drawing looks at a new pixel ratio as Qt
// draws an image scaled smoothly.
class QtResampler final : public Resampler {
public:
    void Resample(const PixelBuffer& from, PixelBuffer& to) override;
};

// The one the desktop's Forms are given.
QtResampler& QtResampling();
