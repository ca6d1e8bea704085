/*
 * Turns a picture file held in memory into tightly packed ARGB words with SDL_image. DecodeImage
 * tries two ways of loading, by signature and as TGA, in an order set by the type hint, and ToArgb
 * then converts whichever surface came out. Nothing is kept between calls.
 */
#include "platform/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <cstring>
#include <string>

namespace {

// A null type lets SDL_image pick the format by signature. The 1 makes it close the stream even
// when loading fails, so only the returned surface is left for the caller to free.
SDL_Surface* Load(const uint8_t* bytes, size_t size, const char* type)
{
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!rw)
        return nullptr;
    return type ? IMG_LoadTyped_RW(rw, 1, type) : IMG_Load_RW(rw, 1);
}

bool IsTga(std::string_view hint)
{
    std::string lower;
    for (char c : hint)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "tga" || lower == ".tga";
}

bool ToArgb(SDL_Surface* surface, DecodedImage& out)
{
    // Palette pictures with a colour key come out with the key's pixels transparent.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb)
        return false;
    out.width = argb->w;
    out.height = argb->h;
    out.argb.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Source rows can be padded, so they are stepped by pitch but stored exactly width words
        // apart.
        const uint8_t* row = static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch;
        std::memcpy(&out.argb[static_cast<size_t>(y) * argb->w], row, static_cast<size_t>(argb->w) * 4);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return out.width > 0 && out.height > 0;
}

}  // namespace

bool DecodeImage(const uint8_t* bytes, size_t size, DecodedImage& out, std::string_view typeHint)
{
    out = DecodedImage{};
    if (!bytes || size == 0 || size > static_cast<size_t>(INT32_MAX))
        return false;
    const bool tgaFirst = IsTga(typeHint);
    SDL_Surface* surface = Load(bytes, size, tgaFirst ? "TGA" : nullptr);
    if (!surface)
        surface = Load(bytes, size, tgaFirst ? nullptr : "TGA");
    if (!surface)
        return false;
    const bool ok = ToArgb(surface, out);
    SDL_FreeSurface(surface);
    if (!ok)
        out = DecodedImage{};
    return ok;
}
