// The dirty and ink tiles: their width, marking, covering and unmarking
// spans against tiles worked out one by one, merging, removing and resets.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "DirtyTiles.h"
#include "TileProbes.h"

namespace {

using Tiles = std::set<std::pair<int, int>>;  // (tile column, row)

// The tiles the runs name, each run checked to start on a tile, to end on a
// tile's end or the image's edge, and to lie inside the image.
Tiles TilesOf(const DirtyTiles& d) {
    Tiles tiles;
    const int size = 1 << d.TileShift();
    d.ForEachRun([&](int y, int left, int right) {
        const bool whole = left % size == 0 && left <= right &&
                           ((right + 1) % size == 0 || right == d.width() - 1);
        if (y < 0 || y >= d.height() || left < 0 || right >= d.width() || !whole) {
            tiles.insert({-1, -1});
            return;
        }
        for (int x = left; x <= right; x += size) tiles.insert({x / size, y});
    });
    return tiles;
}

// The tiles of row y holding a pixel of left..right, or lying wholly inside.
Tiles Expected(const DirtyTiles& d, int y, int left, int right, bool wholly) {
    Tiles tiles;
    const int size = 1 << d.TileShift();
    for (int t = 0; t * size < d.width(); ++t) {
        const int a = t * size, b = std::min(a + size, d.width()) - 1;
        const bool in = wholly ? left <= a && b <= right : a <= right && left <= b;
        if (in) tiles.insert({t, y});
    }
    return tiles;
}

}  // namespace

// At most 64 tiles in a row, as narrow as that allows, never below 16.
TEST(DirtyTiles, TileWidth) {
    const struct {
        int width, shift;
    } cases[] = {{1, 4}, {806, 4}, {1024, 4}, {1025, 5}, {5000, 7}};
    for (const auto& c : cases) EXPECT_EQ(DirtyTiles(c.width, 3).TileShift(), c.shift) << c.width;
}

// Marking, covering and unmarking random spans agree with the tiles worked
// out one by one, at the image's edges too.
TEST(DirtyTiles, Spans) {
    for (int width : {7, 806, 1024, 5000}) {
        SCOPED_TRACE(width);
        std::mt19937 rng{uint32_t(width)};
        for (int i = 0; i < 400; ++i) {
            DirtyTiles d(width, 5);
            const int y = int(rng() % 5);
            int a = int(rng() % width), b = int(rng() % width);
            if (i % 4 == 0) b = width - 1;
            if (a > b) std::swap(a, b);
            d.Mark(y, a, b);
            ASSERT_EQ(TilesOf(d), Expected(d, y, a, b, false));
            ASSERT_TRUE(TileMarked(d, a, y) && TileMarked(d, b, y));

            DirtyTiles covered(width, 5);
            covered.MarkCovered(y, a, b);
            ASSERT_EQ(TilesOf(covered), Expected(d, y, a, b, true));

            DirtyTiles all(width, 5);
            all.MarkAll();
            all.Unmark(y, a, b);
            const Tiles rest = TilesOf(all);
            DirtyTiles full(width, 5);
            full.MarkAll();
            Tiles want = TilesOf(full);
            for (const auto& t : Expected(d, y, a, b, true)) want.erase(t);
            ASSERT_EQ(rest, want);
        }
    }
}

TEST(DirtyTiles, MergeRemoveReset) {
    DirtyTiles a(806, 630), b(806, 630);
    a.Mark(10, 0, 40);
    a.Mark(600, 800);
    b.Mark(10, 32, 100);
    b.Mark(629, 805);
    a.Merge(b);
    EXPECT_EQ(
        TilesOf(a),
        (Tiles{
            {0, 10}, {1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}, {6, 10}, {50, 600}, {50, 629}}));
    EXPECT_EQ(a.Bounds(), Rect(Point(0, 10), Point(805, 629)));
    a.Remove(b);
    EXPECT_EQ(TilesOf(a), (Tiles{{0, 10}, {1, 10}, {50, 600}}));
    a.Reset();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_TRUE(TilesOf(a).empty());
    EXPECT_TRUE(a.Bounds().isEmpty());
    // Marks after a reset are found again.
    a.Mark(Rect(-5, 620, 20, 100));
    EXPECT_EQ(TilesOf(a), (Tiles{{0, 620},
                                 {0, 621},
                                 {0, 622},
                                 {0, 623},
                                 {0, 624},
                                 {0, 625},
                                 {0, 626},
                                 {0, 627},
                                 {0, 628},
                                 {0, 629}}));
}
