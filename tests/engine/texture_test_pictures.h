#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Small picture files written by hand for the texture and codec tests.
namespace texture_test {

// An uncompressed TGA, top row first; 32-bit with alpha or 24-bit without.
std::vector<uint8_t> MakeTga(int width, int height, const std::vector<uint32_t>& argb, bool withAlpha = true);
// The other TGA layouts the content uses: run-length packets (runs of equal texels and raw
// stretches both) and rows stored from the bottom up.
struct TgaLayout {
    bool runLength = false;
    bool bottomUp = false;
    bool withAlpha = true;
};
std::vector<uint8_t> MakeTga(int width, int height, const std::vector<uint32_t>& argb, TgaLayout layout);
// JPEG (lossy: compare with a tolerance) and PNG files, written through SDL_image.
std::vector<uint8_t> MakeJpeg(int width, int height, const std::vector<uint32_t>& argb);
std::vector<uint8_t> MakePng(int width, int height, const std::vector<uint32_t>& argb);
// A one-colour TGA.
std::vector<uint8_t> MakeSolidTga(int width, int height, uint32_t argb);
// A GIF of palette indices (up to 256 colours, RGB words); transparent < 0 for none.
std::vector<uint8_t> MakeGif(int width, int height, const std::vector<uint32_t>& paletteRgb,
                             const std::vector<uint8_t>& indices, int transparent);

// Files by name, and the names asked for in order.
struct FakeFiles {
    std::map<std::string, std::vector<uint8_t>> files;
    std::vector<std::string> reads;

    bool Read(const std::string& name, std::vector<uint8_t>& bytes)
    {
        reads.push_back(name);
        auto it = files.find(name);
        if (it == files.end())
            return false;
        bytes = it->second;
        return true;
    }
};

}  // namespace texture_test
