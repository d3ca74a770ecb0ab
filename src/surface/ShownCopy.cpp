#include "ShownCopy.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

#include "RasterImage.h"

namespace {

// The first and last pixel in [left, right] where two rows differ. Rows
// mostly differ in one short run, so it is looked for block by block.
bool DifferingSpan(const QRgb* a, const QRgb* b, int left, int right, int* first, int* last) {
    constexpr int kBlock = 16;
    const auto same = [&](int from, int n) {
        return std::memcmp(a + from, b + from, size_t(n) * sizeof(QRgb)) == 0;
    };
    if (same(left, right - left + 1)) return false;
    int i = left, j = right;
    while (i + kBlock <= j && same(i, kBlock)) i += kBlock;
    while (a[i] == b[i]) ++i;
    while (j - kBlock >= i && same(j - kBlock + 1, kBlock)) j -= kBlock;
    while (a[j] == b[j]) --j;
    *first = i;
    *last = j;
    return true;
}

// Copies into row y of `shown` the pixels of `now` that differ from it in the
// runs of `tiles`; returns the first and last column copied, first > last
// when none differ.
std::pair<int, int> CopyDifferingPixels(const PixelBuffer& now, PixelBuffer& shown,
                                        const DirtyTiles& grid, int y, uint64_t tiles) {
    const QRgb* from = now.Row(y);
    QRgb* to = shown.Row(y);
    int first = INT_MAX, last = -1;
    grid.ForEachRunOf(y, tiles, [&](int, int left, int right) {
        int a = 0, b = 0;
        if (!DifferingSpan(from, to, left, right, &a, &b)) return;
        std::memcpy(to + a, from + a, size_t(b - a + 1) * sizeof(QRgb));
        first = std::min(first, a);
        last = std::max(last, b);
    });
    return {first, last};
}

// Changed rows, top to bottom, gathered into bands: consecutive rows make
// one rectangle.
class ChangedRows {
public:
    void Add(int y, int first, int last) {
        if (y != bandRow_ + 1) EndBand();
        band_ |= QRect(first, y, last - first + 1, 1);
        bandRow_ = y;
    }
    std::vector<QRect> Bands() {
        EndBand();
        return std::move(bands_);
    }

private:
    void EndBand() {
        if (!band_.isNull()) bands_.push_back(band_);
        band_ = QRect();
    }
    std::vector<QRect> bands_;
    QRect band_;
    int bandRow_ = -2;  // the last row in the band
};

}  // namespace

QImage ShownCopy::Image() const { return ImageOf(shown_); }

void ShownCopy::ShowRaster(const Raster& raster) {
    shown_ = raster.SharePixels();
    inkShown_ = raster.Ink();
}

void ShownCopy::Forget() {
    shown_.reset();
    inkShown_ = DirtyTiles();
    changes_ = DirtyTiles();
}

std::vector<QRect> ShownCopy::TakeChanges(Raster& raster) {
    const PixelBuffer& now = raster.Pixels();
    const DirtyTiles& ink = raster.Ink();
    if (changes_.width() != raster.width() || changes_.height() != raster.height())
        changes_ = DirtyTiles(raster.width(), raster.height());
    raster.MoveDirtyInto(changes_);
    if (shown_ && shown_.use_count() > 1 && !SharesWith(raster)) {
        // Someone else still holds what was shown (an image of it handed
        // out): it is theirs as it is, and the copy goes on in its own.
        auto own = std::make_shared<PixelBuffer>(CopyOfPixels(*shown_));
        shown_ = own->IsNull() ? nullptr : std::move(own);
    }
    if (!shown_ || SharesWith(raster)) {
        // Nothing shown yet, so all of it is to be shown; or the screen shows
        // the raster's own pixels, which nothing has written since.
        changes_.Reset();
        inkShown_ = ink;
        if (shown_) return {};
        return {QRect(0, 0, raster.width(), raster.height())};
    }
    ChangedRows changed;
    for (int y = changes_.Top(); y <= changes_.Bottom(); ++y) {
        // A tile white both on the screen and in the raster is the same on
        // both, however often it was painted over in between: the inside of
        // the band, filled and filled back to white on every pass.
        const uint64_t tiles = changes_.Row(y) & (ink.Row(y) | inkShown_.Row(y));
        if (tiles == 0) continue;
        const auto [first, last] = CopyDifferingPixels(now, *shown_, changes_, y, tiles);
        if (first <= last) changed.Add(y, first, last);
    }
    changes_.Reset();
    inkShown_ = ink;
    return changed.Bands();
}
