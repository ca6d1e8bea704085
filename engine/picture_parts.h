#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// A rectangle of a picture in texels: [x0, x1) x [y0, y1), y down from the top row.
struct PictureRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// The parts of a width x height picture that a draw of it can change, for pictures whose draw
// leaves the screen as it is wherever the texels are of no effect ("live" says which are): the
// picture cut into cells of cell x cell texels, each cell that holds a live texel or touches one
// (linear filtering between neighbours, at any offset) kept, runs of kept cells in a row
// joined, and equal runs of neighbouring rows joined. Covers every live texel's neighbourhood;
// empty when nothing is live.
std::vector<PictureRect> PictureLiveParts(const std::vector<uint32_t>& argb, int width, int height,
                                          const std::function<bool(uint32_t argb)>& live, int cell = 8);
