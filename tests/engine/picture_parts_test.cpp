/*
 * Checks how PictureLiveParts cuts a picture into rectangles around its live texels. The tests
 * build ARGB pictures, pass them through it and hand the result to ExpectSoundParts, which goes
 * over the whole picture texel by texel instead of comparing with fixed rectangles. Small
 * hand-made pictures also fix the number of parts, and scattered ones cover densities and cell
 * sizes nobody would write out by hand.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/picture_parts.h"

namespace {

// Only the alpha counts, so 0x00FFFFFF is dead although white, and 0x01000000 is live although
// black.
bool Live(uint32_t argb) { return (argb >> 24) != 0; }

// The right and bottom edges are exclusive, so two parts that share an edge do not both hold the
// texels on it.
bool Inside(const PictureRect& r, int x, int y) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; }

// Every texel within one of a live texel lies in exactly one part; no part overlaps another or
// leaves the picture; every part's cells hold or touch a live texel.
void ExpectSoundParts(const std::vector<uint32_t>& argb, int w, int h, int cell, const std::vector<PictureRect>& parts)
{
    // The bounds are tested before the index is formed, so nearLive may ask for column -1 or row h
    // at the picture's border.
    auto live = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && Live(argb[y * w + x]); };
    auto nearLive = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (live(x + dx, y + dy))
                    return true;
        return false;
    };
    for (const PictureRect& r : parts) {
        EXPECT_TRUE(r.x0 >= 0 && r.y0 >= 0 && r.x1 <= w && r.y1 <= h && r.x0 < r.x1 && r.y0 < r.y1);
        // Cells are stepped from the part's own corner and clipped to the picture: at width 30 and
        // cell 8 the last cell spans columns 24..29.
        for (int cy = r.y0; cy < r.y1; cy += cell)
            for (int cx = r.x0; cx < r.x1; cx += cell) {
                bool touched = false;
                for (int y = cy; y < std::min(cy + cell, h) && !touched; ++y)
                    for (int x = cx; x < std::min(cx + cell, w) && !touched; ++x)
                        touched = nearLive(x, y);
                EXPECT_TRUE(touched) << "a kept cell at " << cx << "," << cy << " with nothing live near it";
            }
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int covering = 0;
            for (const PictureRect& r : parts)
                covering += Inside(r, x, y);
            // A dead texel far from live ones may be covered once or not at all; one next to a
            // live texel needs exactly one part, or it would be lost or blended twice.
            EXPECT_LE(covering, 1) << x << "," << y;
            if (nearLive(x, y)) {
                EXPECT_EQ(covering, 1) << "texel " << x << "," << y << " lies next to a live one";
            }
        }
}

TEST(PictureLiveParts, CoverTheLiveTexelsNeighbourhoodsAndLittleElse)
{
    struct Case {
        const char* what;
        int w, h, cell;
        std::vector<std::pair<int, int>> live;
        size_t parts;
    };
    // The texel at 8,8 has neighbours 7..9 in both directions, so it touches four cells, which
    // must still come out as one part. The texels at columns 2 and 35 lie in cells 0..7 and 32..39
    // with untouched cells between them, hence two parts.
    const Case cases[] = {
        {"nothing live", 32, 24, 8, {}, 0},
        {"one texel inside a cell", 32, 24, 8, {{12, 12}}, 1},
        {"a texel on a cell's edge reaches the neighbours", 32, 24, 8, {{8, 8}}, 1},
        {"a corner texel of a ragged picture", 30, 21, 8, {{29, 20}}, 1},
        {"two apart in a row", 40, 8, 8, {{2, 3}, {35, 3}}, 2},
        {"a column joins into one part", 16, 40, 8, {{4, 2}, {4, 12}, {4, 20}, {4, 28}, {4, 37}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> argb(static_cast<size_t>(c.w) * c.h, 0x00FFFFFFu);
        for (auto [x, y] : c.live)
            argb[y * c.w + x] = 0x01000000u;
        const std::vector<PictureRect> parts = PictureLiveParts(argb, c.w, c.h, Live, c.cell);
        EXPECT_EQ(parts.size(), c.parts);
        ExpectSoundParts(argb, c.w, c.h, c.cell, parts);
    }
}

TEST(PictureLiveParts, ScatteredPicturesAreCoveredExactlyOnce)
{
    // The fixed seed repeats the same pictures from run to run, so a failure can be reproduced.
    std::srand(7);
    for (int density : {1, 5, 30}) {
        // Neither side is a multiple of 4, 8 or 16, so the last column and row of cells are cut
        // short at each cell size.
        const int w = 61, h = 45;
        std::vector<uint32_t> argb(w * h);
        for (uint32_t& t : argb)
            t = std::rand() % 100 < density ? 0x80000000u : 0x00FFFFFFu;
        for (int cell : {4, 8, 16}) {
            SCOPED_TRACE(testing::Message() << "density " << density << " cell " << cell);
            ExpectSoundParts(argb, w, h, cell, PictureLiveParts(argb, w, h, Live, cell));
        }
    }
}

TEST(PictureLiveParts, APictureShorterThanItsSizeGivesNoParts)
{
    // A 4 x 4 picture needs sixteen texels and gets ten, so reading by the stated size would run
    // past the vector.
    EXPECT_TRUE(PictureLiveParts(std::vector<uint32_t>(10, 0xFF000000u), 4, 4, Live).empty());
    EXPECT_TRUE(PictureLiveParts({}, 0, 0, Live).empty());
}

}  // namespace
