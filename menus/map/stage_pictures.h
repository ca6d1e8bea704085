#pragma once

// The landmark of each stage 2..12 on the world map, "Graphics\map_bild_<stage - 1>.tga":
// its top-left corner in world pixels and its size.
struct StagePicturePlace {
    int stage;
    float left, top, width, height;
};

inline constexpr StagePicturePlace kStagePictures[] = {
    {2, 124, 284, 72, 75},   {3, 190, 21, 68, 86},     {4, 429, 217, 101, 107}, {5, 677, 37, 58, 55},
    {6, 902, 38, 73, 62},    {7, 803, 229, 68, 71},    {8, 991, 362, 107, 58},  {9, 1201, 107, 50, 56},
    {10, 1490, 257, 84, 70}, {11, 1850, 282, 78, 81}, {12, 1792, 115, 42, 23},
};

// The place of a stage's landmark; null for stages without one.
inline const StagePicturePlace* FindStagePicture(int stage)
{
    for (const StagePicturePlace& place : kStagePictures)
        if (place.stage == stage)
            return &place;
    return nullptr;
}
