/*
 * Builds small picture files in memory as byte vectors: TGA and GIF are put together byte by byte,
 * while JPEG and PNG are saved through SDL_image to a temporary file and read back. Pixels come in
 * as 0xAARRGGBB words, top row first, and callers must pass width * height of them because the
 * headers state the size from the arguments alone. The GIF writer instead takes palette indices,
 * has GifCodes pack them into one code stream and cuts that into blocks. No call keeps state for
 * the next.
 */
#include "texture_test_pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "tests/support/test_env.h"

namespace texture_test {

// Low byte first, the order both TGA and GIF headers use, so 300 (0x012C) is stored as 2C 01.
static void Put16(std::vector<uint8_t>& out, int value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

std::vector<uint8_t> MakeTga(int width, int height, const std::vector<uint32_t>& argb, bool withAlpha)
{
    // Twelve bytes put the width at offset 12, where a TGA header keeps it; the third byte, 2,
    // means uncompressed true colour.
    std::vector<uint8_t> out = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(out, width);
    Put16(out, height);
    out.push_back(withAlpha ? 32 : 24);
    out.push_back(withAlpha ? 0x28 : 0x20);  // top-left origin (+ 8 alpha bits)
    for (uint32_t p : argb) {
        // TGA stores blue, green, red, then alpha: 0xFF102030 becomes 30 20 10 FF.
        out.push_back(static_cast<uint8_t>(p & 0xFF));
        out.push_back(static_cast<uint8_t>((p >> 8) & 0xFF));
        out.push_back(static_cast<uint8_t>((p >> 16) & 0xFF));
        if (withAlpha)
            out.push_back(static_cast<uint8_t>(p >> 24));
    }
    return out;
}

std::vector<uint8_t> MakeTga(int width, int height, const std::vector<uint32_t>& argb, TgaLayout layout)
{
    std::vector<uint8_t> out = {0, 0, static_cast<uint8_t>(layout.runLength ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(out, width);
    Put16(out, height);
    out.push_back(layout.withAlpha ? 32 : 24);
    out.push_back(static_cast<uint8_t>((layout.bottomUp ? 0x00 : 0x20) | (layout.withAlpha ? 0x08 : 0x00)));
    std::vector<uint32_t> stored;
    // Rows are put in file order before any packing, so a run may continue from the end of one row
    // into the next. With three rows stored bottom up, row 0 is taken from source row 2.
    for (int row = 0; row < height; ++row) {
        const int source = layout.bottomUp ? height - 1 - row : row;
        stored.insert(stored.end(), argb.begin() + source * width, argb.begin() + (source + 1) * width);
    }
    auto texel = [&](uint32_t p) {
        out.push_back(static_cast<uint8_t>(p & 0xFF));
        out.push_back(static_cast<uint8_t>((p >> 8) & 0xFF));
        out.push_back(static_cast<uint8_t>((p >> 16) & 0xFF));
        if (layout.withAlpha)
            out.push_back(static_cast<uint8_t>(p >> 24));
    };
    for (size_t i = 0; i < stored.size();) {
        size_t run = 1;
        // A packet header has seven bits for the length minus one, hence the limit of 128: 300
        // equal texels become runs of 128, 128 and 44, with headers FF, FF and AB. Without
        // runLength the run stays at 1 and no header is written.
        while (layout.runLength && i + run < stored.size() && run < 128 && stored[i + run] == stored[i])
            ++run;
        if (layout.runLength)
            out.push_back(static_cast<uint8_t>(run > 1 ? 0x80 | (run - 1) : 0));  // a run, or one raw texel
        texel(stored[i]);
        i += run;
    }
    return out;
}

namespace {

std::vector<uint8_t> ThroughSdlImage(int width, int height, const std::vector<uint32_t>& argb, bool jpeg)
{
    // The surface uses this memory in place and wants it writable, so the copy must stay alive
    // until the surface is freed.
    std::vector<uint32_t> pixels = argb;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
        SDL_PIXELFORMAT_ARGB8888);
    const std::string path = ormel_test::MakeTempDir("picture") + (jpeg ? "/p.jpg" : "/p.png");
    // The null test comes first so that a failed surface is never handed to a save call; both
    // savers return 0 on success.
    const bool saved = surface != nullptr && (jpeg ? IMG_SaveJPG(surface, path.c_str(), 100) : IMG_SavePNG(surface, path.c_str())) == 0;
    SDL_FreeSurface(surface);
    std::string bytes;
    // An empty vector is how callers learn that the save or the read back failed.
    if (!saved || !ormel_test::ReadFile(path, bytes))
        return {};
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

std::vector<uint8_t> MakeJpeg(int width, int height, const std::vector<uint32_t>& argb)
{
    return ThroughSdlImage(width, height, argb, true);
}

std::vector<uint8_t> MakePng(int width, int height, const std::vector<uint32_t>& argb)
{
    return ThroughSdlImage(width, height, argb, false);
}

std::vector<uint8_t> MakeSolidTga(int width, int height, uint32_t argb)
{
    return MakeTga(width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, argb));
}

// LZW with 9-bit codes throughout: a clear code often enough that the table never widens.
static std::vector<uint8_t> GifCodes(const std::vector<uint8_t>& indices)
{
    std::vector<uint8_t> bytes;
    uint32_t bits = 0;
    int count = 0;
    // Packs codes from the lowest bit up, as GIF requires. Fewer than 8 bits are left over between
    // calls, so 9 more always fit: the first clear code, 256, gives byte 00 and leaves a single 1
    // bit waiting.
    auto emit = [&](uint32_t code) {
        bits |= code << count;
        count += 9;
        while (count >= 8) {
            bytes.push_back(static_cast<uint8_t>(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    int sinceClear = 0;
    emit(256);
    for (uint8_t index : indices) {
        // A decoder adds about one table entry per code, starting at 258. Clearing after 200 keeps
        // it near 458, below the 512 at which codes would grow to 10 bits.
        if (sinceClear == 200) {
            emit(256);
            sinceClear = 0;
        }
        emit(index);
        ++sinceClear;
    }
    emit(257);
    if (count > 0)
        bytes.push_back(static_cast<uint8_t>(bits & 0xFF));
    return bytes;
}

std::vector<uint8_t> MakeGif(int width, int height, const std::vector<uint32_t>& paletteRgb,
                             const std::vector<uint8_t>& indices, int transparent)
{
    std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    Put16(out, width);
    Put16(out, height);
    out.push_back(0xF7);  // global table of 256 colours
    out.push_back(0);
    out.push_back(0);
    for (int i = 0; i < 256; ++i) {
        // The header promises 256 entries, so a short palette is filled up with black and entries
        // past 256 are ignored.
        const uint32_t rgb = i < static_cast<int>(paletteRgb.size()) ? paletteRgb[i] : 0;
        out.push_back(static_cast<uint8_t>((rgb >> 16) & 0xFF));
        out.push_back(static_cast<uint8_t>((rgb >> 8) & 0xFF));
        out.push_back(static_cast<uint8_t>(rgb & 0xFF));
    }
    if (transparent >= 0) {
        const uint8_t gce[] = {0x21, 0xF9, 4, 1, 0, 0, static_cast<uint8_t>(transparent), 0};
        out.insert(out.end(), gce, gce + sizeof gce);
    }
    out.push_back(0x2C);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, width);
    Put16(out, height);
    out.push_back(0);
    // Size 8 makes 256 the clear code, 257 the end code and 9 bits the first code width, which is
    // what GifCodes emits.
    out.push_back(8);  // minimum code size
    const std::vector<uint8_t> codes = GifCodes(indices);
    // Each block starts with a length byte, so 600 bytes are split into 255, 255 and 90; the zero
    // length after the loop ends the list.
    for (size_t at = 0; at < codes.size(); at += 255) {
        const size_t n = std::min<size_t>(255, codes.size() - at);
        out.push_back(static_cast<uint8_t>(n));
        out.insert(out.end(), codes.begin() + at, codes.begin() + at + n);
    }
    out.push_back(0);
    out.push_back(0x3B);
    return out;
}

}  // namespace texture_test
