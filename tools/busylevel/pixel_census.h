#pragma once

#include <string>
#include <vector>

#include "platform/recording_render_device.h"

// Where one frame's pixels go: the recorded draws rasterised again on the CPU at pixel centres
// (an estimate of the fragments a rasteriser makes), grouped by stage-0 texture and blend.
struct PixelCensusRow {
    int texture = 0;  // the recording device's serial, 0 for none
    bool blend = false;
    uint32_t src = 0, dst = 0;  // BlendFactor
    bool indexed = false;
    int draws = 0;
    int first = -1, last = -1;  // places in the frame's order
    long covered = 0;           // pixel centres inside the draws' triangles
    long live = 0;              // of those, where a texel read (bilinear, 2 x 2) can change the pixel
    long hidden = 0;            // of those, covered later by an opaque fragment
    long hiddenByMask = 0;      // of those, by the level's mask (a dot-product draw)
    bool turned = false;        // some triangle with fewer than two level or upright edges
};

// Largest first.
std::vector<PixelCensusRow> TakePixelCensus(const std::vector<RecordedDraw>& draws);
std::string FormatPixelCensus(const std::vector<PixelCensusRow>& rows);
