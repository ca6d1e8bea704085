// Plain stand-ins, at their right sizes, for the pictures the main menu's loading screen
// preloads before their own menus draw them: the wallpapers, the gallery, the player selection
// and hi-score panels and four bonus balls.
// Whoever draws the real picture deletes its line here.
#include <SDL_ttf.h>

#include <cstdio>
#include <string>

#include "art.h"
#include "canvas.h"
#include "level_art_kit.h"

namespace {

struct StandIn {
    const char* file;  // in Graphics/
    int width, height;
    uint32_t top, bottom;
    const char* label;
};

// Each wallpaper a hue of its own, so that the gallery's thumbnails tell them apart.
constexpr uint32_t kWallpaperHues[][2] = {
    {0x1B2A5C, 0xF0A060}, {0x14405A, 0x8FD0C0}, {0x3A1E52, 0xE08AB0}, {0x0E3A24, 0xB8E070}, {0x4A2A10, 0xF0C060},
    {0x102848, 0x70B0F0}, {0x401830, 0xF07060}, {0x203818, 0xD0E090}, {0x2A2A40, 0xC0C0E0}, {0x3A2008, 0xFFB050},
    {0x0A3040, 0x60E0E0}, {0x301040, 0xB080F0}, {0x283020, 0xE0D0A0},
};

const StandIn kPanels[] = {
    {"menu_select_wall.jpg", 787, 572, 0x1A2440, 0x0A1020, "wallpapers"},
};

struct BallStandIn {
    const char* file;
    uint32_t colour;
};
const BallStandIn kBalls[] = {
    {"elem_Universalball.tga", 0xE0E0E0}, {"Paint_Ball.tga", 0xE040C0},
    {"elem_PaintBall.tga", 0xC050E0},     {"elem_DestroyBall.tga", 0x404040},
};

bool DrawStandIn(const ArtContext& ctx, TTF_Font* font, const StandIn& s) {
    Canvas c(s.width, s.height);
    c.FillVertical(FromHex(s.top), FromHex(s.bottom));
    c.Vignette(0.35f);
    const Mask frame = MaskMinus(RoundedRectMask(s.width, s.height, 4, 4, s.width - 4, s.height - 4, 10),
                                 RoundedRectMask(s.width, s.height, 8, 8, s.width - 8, s.height - 8, 8));
    c.PaintMask(frame, 0, 0, [](int, int) { return FromHex(0xFFD070); }, 0.6f);
    DrawLabel(c, font, s.label, s.width / 2.0f, s.height / 2 + 10, true, FromHex(0xFFF2B0), FromHex(0xF0A020),
              FromHex(0x2A1400));
    const std::string path = ctx.Out(std::string("Graphics/") + s.file);
    return SaveJpg(c, path, 85);
}

bool DrawBallStandIn(const ArtContext& ctx, const BallStandIn& b) {
    Canvas c(36, 36);
    c.DrawBall(18, 18, 16.5f, FromHex(b.colour));
    return SaveTga(c, ctx.Out(std::string("Graphics/") + b.file));
}

}  // namespace

bool MakePreloadStandIns(const ArtContext& ctx) {
    TTF_Font* font = TTF_OpenFont(ctx.Font("DejaVuSerif-Bold.ttf").c_str(), 40);
    if (!font) {
        std::fprintf(stderr, "artgen: %s\n", TTF_GetError());
        return false;
    }
    bool ok = true;
    for (int i = 0; i < 13 && ok; ++i) {
        const std::string file = "wallpaper_" + std::to_string(i) + ".jpg";
        const std::string label = "wallpaper " + std::to_string(i);
        ok = DrawStandIn(ctx, font, {file.c_str(), 1024, 768, kWallpaperHues[i][0], kWallpaperHues[i][1], label.c_str()});
    }
    for (const StandIn& s : kPanels)
        ok = ok && DrawStandIn(ctx, font, s);
    for (const BallStandIn& b : kBalls)
        ok = ok && DrawBallStandIn(ctx, b);
    TTF_CloseFont(font);
    return ok;
}
