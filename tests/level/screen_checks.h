#pragma once

// Reading screenshots of the level's screens: where they are saved and what a rectangle of the
// picture holds.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/test_env.h"

// $ORMEL_SCREENSHOT_DIR, else the tests' scratch folder.
inline std::string ShotPath(const std::string& name)
{
    return ormel_test::ScreenshotPath(name, ormel_test::ScratchDir());
}

inline int Luma(uint32_t argb)
{
    return static_cast<int>(((argb >> 16) & 255) * 3 + ((argb >> 8) & 255) * 6 + (argb & 255)) / 10;
}

// The mean brightness of a rectangle of the screen.
inline int MeanLuma(const std::vector<uint32_t>& argb, int x0, int y0, int x1, int y1)
{
    long sum = 0;
    long n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++n)
            sum += Luma(argb[static_cast<size_t>(y) * 800 + x]);
    return n ? static_cast<int>(sum / n) : 0;
}

// How many pixels of the rectangle differ clearly between two pictures.
inline int Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const size_t i = static_cast<size_t>(y) * 800 + x;
            if (std::abs(Luma(a[i]) - Luma(b[i])) > 24)
                ++n;
        }
    return n;
}
