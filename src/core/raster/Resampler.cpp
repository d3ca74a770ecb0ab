/*
 * Scales by nearest pixel, mapping each target pixel centre back to a source pixel in integer
 * arithmetic.
 */
#include "Resampler.h"

#include <algorithm>
#include <cstdint>

#include "PixelBuffer.h"

void NearestResampler::Resample(const PixelBuffer& from, PixelBuffer& to) {
    for (int y = 0; y < to.height(); ++y) {
        // Shrinking 3 rows to 2 reads rows 0 and 2: 1 * 3 / 4 = 0 and 3 * 3 / 4 = 2.
        const int sy =
            std::min(int((int64_t(y) * 2 + 1) * from.height() / (int64_t(to.height()) * 2)),
                     from.height() - 1);
        const std::uint32_t* in = from.Row(sy);
        std::uint32_t* out = to.Row(y);
        for (int x = 0; x < to.width(); ++x) {
            const int sx =
                std::min(int((int64_t(x) * 2 + 1) * from.width() / (int64_t(to.width()) * 2)),
                         from.width() - 1);
            out[x] = in[sx];
        }
    }
}
