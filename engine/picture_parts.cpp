#include "engine/picture_parts.h"

#include <algorithm>

std::vector<PictureRect> PictureLiveParts(const std::vector<uint32_t>& argb, int width, int height,
                                          const std::function<bool(uint32_t argb)>& live, int cell)
{
    std::vector<PictureRect> parts;
    if (width <= 0 || height <= 0 || cell <= 0 || argb.size() < static_cast<size_t>(width) * height)
        return parts;
    const int columns = (width + cell - 1) / cell, rows = (height + cell - 1) / cell;
    // A cell is kept when a live texel lies in it or one texel beyond its edges.
    std::vector<char> kept(static_cast<size_t>(columns) * rows, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!live(argb[static_cast<size_t>(y) * width + x]))
                continue;
            for (int cy = std::max(0, (y - 1) / cell); cy <= std::min(rows - 1, (y + 1) / cell); ++cy)
                for (int cx = std::max(0, (x - 1) / cell); cx <= std::min(columns - 1, (x + 1) / cell); ++cx)
                    kept[static_cast<size_t>(cy) * columns + cx] = 1;
        }
    // Runs of kept cells per row; a run equal to one that ended on the row above extends it.
    std::vector<size_t> open;  // parts whose bottom is the row above
    for (int cy = 0; cy < rows; ++cy) {
        const int y0 = cy * cell, y1 = std::min(height, y0 + cell);
        std::vector<size_t> next;
        for (int cx = 0; cx < columns;) {
            if (!kept[static_cast<size_t>(cy) * columns + cx]) {
                ++cx;
                continue;
            }
            const int start = cx;
            while (cx < columns && kept[static_cast<size_t>(cy) * columns + cx])
                ++cx;
            const int x0 = start * cell, x1 = std::min(width, cx * cell);
            auto above = std::find_if(open.begin(), open.end(),
                                      [&](size_t i) { return parts[i].x0 == x0 && parts[i].x1 == x1; });
            if (above != open.end()) {
                parts[*above].y1 = y1;
                next.push_back(*above);
            } else {
                parts.push_back({x0, y0, x1, y1});
                next.push_back(parts.size() - 1);
            }
        }
        open = std::move(next);
    }
    return parts;
}
