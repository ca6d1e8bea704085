/*
 * Writes ARGB words to a PNG file and reads an image file back into the same layout, using SDL
 * surfaces in between. Both directions report failure by returning false, with a message if the
 * caller passed a string for it.
 */
#include "platform/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace {

// Must run before another SDL call can replace the error text. It returns false so that callers
// can return its result directly.
bool Fail(std::string* error, const std::string& what)
{
    if (error)
        *error = what + ": " + SDL_GetError();
    return false;
}

}  // namespace

bool SavePng(const std::string& path, const std::vector<uint32_t>& argb, std::string* error, int width, int height)
{
    // The surface will read width * height words straight from the vector, so a shorter one is
    // refused here; surplus words are ignored.
    if (width <= 0 || height <= 0 || argb.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) {
        if (error)
            *error = "the picture is smaller than its size";
        return false;
    }
    // ARGB8888 is SDL's name for exactly these words.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return Fail(error, "no surface for " + path);
    // The surface only borrows the vector's pixels, so freeing it leaves them alone.
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok || Fail(error, "cannot write " + path);
}

bool LoadPng(const std::string& path, std::vector<uint32_t>& argb, int& width, int& height, std::string* error)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return Fail(error, "cannot read " + path);
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!surface)
        return Fail(error, "cannot convert " + path);
    // The outputs are first touched here, so a failed load leaves the caller's values as they
    // were.
    width = surface->w;
    height = surface->h;
    argb.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    SDL_LockSurface(surface);
    // Rows are copied one by one because the surface's pitch may be larger than width * 4, while
    // the vector is packed without gaps.
    for (int y = 0; y < height; ++y)
        std::memcpy(&argb[static_cast<size_t>(y) * static_cast<size_t>(width)],
                    static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                    static_cast<size_t>(width) * 4);
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return true;
}
