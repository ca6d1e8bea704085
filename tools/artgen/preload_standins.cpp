// Plain stand-ins, at their right sizes, for the pictures the main menu's loading screen
// preloads before their own menus draw them: four bonus balls.
// Whoever draws the real picture deletes its line here.
#include <string>

#include "art.h"
#include "canvas.h"
#include "level_art_kit.h"

namespace {

struct BallStandIn {
    const char* file;
    uint32_t colour;
};
const BallStandIn kBalls[] = {
    {"elem_Universalball.tga", 0xE0E0E0}, {"Paint_Ball.tga", 0xE040C0},
    {"elem_PaintBall.tga", 0xC050E0},     {"elem_DestroyBall.tga", 0x404040},
};

bool DrawBallStandIn(const ArtContext& ctx, const BallStandIn& b) {
    Canvas c(36, 36);
    c.DrawBall(18, 18, 16.5f, FromHex(b.colour));
    return SaveTga(c, ctx.Out(std::string("Graphics/") + b.file));
}

}  // namespace

bool MakePreloadStandIns(const ArtContext& ctx) {
    bool ok = true;
    for (const BallStandIn& b : kBalls)
        ok = ok && DrawBallStandIn(ctx, b);
    return ok;
}
