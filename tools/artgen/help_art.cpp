// The help menu's pictures.
//
// Graphics/help_page_01.jpg 788 x 572, drawn at the screen's centre (its pixel (x, y) is screen
// (x + 6, y + 14)): the panel of both pages with the game page's texts; the title, the mouse
// texts, the balls, the coin and the buttons' captions are drawn over it by the game.
// Graphics/help_page_02.jpg 741 x 432 at screen (29.5, 90): the bonuses page with the names of
// the eight bonus balls and the three super-bonuses painted beside the places of their pictures.
// Graphics/help_mouse.tga 69 x 32: three 23 x 32 frames side by side: no button, left, right.
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "art.h"
#include "ball_palette.h"
#include "canvas.h"
#include "level_art_kit.h"
#include "meta_art_kit.h"

namespace {

const Rgba kGoldTop = FromHex(0xFFF2B0), kGoldBottom = FromHex(0xF0A020), kInk = FromHex(0x2A1400);
const Rgba kWhite = FromHex(0xFFFFFF), kPale = FromHex(0xC8D4F0), kNight = FromHex(0x0A1020);

struct HelpFonts {
    TTF_Font* heading = nullptr;
    TTF_Font* body = nullptr;
    TTF_Font* name = nullptr;
    bool Open(const ArtContext& ctx) {
        heading = TTF_OpenFont(ctx.Font("DejaVuSerif-Bold.ttf").c_str(), 19);
        body = TTF_OpenFont(ctx.Font("DejaVuSans.ttf").c_str(), 14);
        name = TTF_OpenFont(ctx.Font("DejaVuSans-Bold.ttf").c_str(), 15);
        if (!heading || !body || !name) std::fprintf(stderr, "artgen: %s\n", TTF_GetError());
        return heading && body && name;
    }
    ~HelpFonts() {
        for (TTF_Font* f : {heading, body, name})
            if (f) TTF_CloseFont(f);
    }
};

// Lines of body text from the left edge x, first baseline y, 18 pixels apart.
int Paragraph(Canvas& c, TTF_Font* font, const std::string& text, float x, int y, int width) {
    for (const std::string& line : WrapText(font, text, width)) {
        DrawLabel(c, font, line, x, y, false, kWhite, kPale, kNight);
        y += 18;
    }
    return y;
}

void Heading(Canvas& c, TTF_Font* font, const std::string& text, float x, int y, bool centred = false) {
    DrawLabel(c, font, text, x, y, centred, kGoldTop, kGoldBottom, kInk);
}

// A softly lit recess: where the game's own pictures stand.
void Recess(Canvas& c, float x0, float y0, float x1, float y1, float radius) {
    PaintSocket(c, RoundedRectMask(c.Width(), c.Height(), x0, y0, x1, y1, radius), FromHex(0x0E1834));
}

// A plate for a button the game lays over it (its own picture lights only while hovered).
void ButtonBase(Canvas& c, float x, float y, float w, float h) {
    const Mask plate = RoundedRectMask(c.Width(), c.Height(), x, y, x + w, y + h, h / 2);
    PaintBevel(c, plate, FromHex(0x10204A), FromHex(0x5A78C8), 2);
    PaintRim(c, plate, 1.5f, FromHex(0x6A4010), FromHex(0xFFD880));
}

void Ball(Canvas& c, float x, float y, int colour, float radius = 16.0f) {
    c.DrawGlow(x + 3, y + 5, radius * 1.1f, Rgba{0, 0, 0, 0.5f}, 0.6f);
    c.DrawBall(x, y, radius, FromHex(kBallColours[colour]));
}

void Preview(const ArtContext& ctx, const Canvas& c, const char* name, int scale) {
    if (!ctx.previewDir.empty())
        SavePreview(c, ctx.previewDir + "/" + name, 0, 0, c.Width(), c.Height(), scale, 0x102038);
}

// Screen coordinates of the panel picture drawn at the centre.
constexpr float kPanelX = 6.0f, kPanelY = 14.0f;

bool MakeGamePage(const ArtContext& ctx, const HelpFonts& f) {
    Canvas c(788, 572);
    DrawFramedPanel(c, 26);
    auto at = [](float sx, float sy) { return std::pair{sx - kPanelX, sy - kPanelY}; };
    // The title's ribbon ("HOW TO PLAY" is the game's text).
    {
        const auto [x, y] = at(400, 30);
        c.PaintMask(Blurred(RoundedRectMask(788, 572, x - 130, y - 15, x + 130, y + 15, 15), 2, 2), 0, 0,
                    [](int, int) { return FromHex(0x4A6AC0); }, 0.35f);
    }
    // The demonstration: a launcher under the rising ball, in a window of sky.
    {
        // Below y 90 only: the bonuses page covers 90..522 and nothing of the demonstration may
        // peek out above it.
        const auto [x0, y0] = at(95, 92);
        const auto [x1, y1] = at(250, 206);
        Recess(c, x0, y0, x1, y1, 14);
        // Plain variables: the clang we build the fuzz targets with cannot capture a structured binding.
        const auto launcherAt = at(172, 186);
        const float lx = launcherAt.first, ly = launcherAt.second;
        c.DrawGlow(lx, ly - 40, 60, FromHex(0x4060C0), 0.25f);
        const Mask wings = ShapeMask(788, 572, [&](float px, float py) {
            const float dx = std::fabs(px - lx), dy = py - ly;
            return dx < 62 && dy > -4 - 10 * (1 - dx / 62) && dy < 6 - dx * 0.12f;
        });
        PaintBevel(c, wings, FromHex(0x6A3A08), FromHex(0xFFD878), 2);
        const Mask body = DiscMask(788, 572, lx, ly - 4, 19);
        PaintBevel(c, body, FromHex(0x2A2A5A), FromHex(0xA8B8F0), 3);
        PaintSocket(c, DiscMask(788, 572, lx, ly - 10, 10), FromHex(0x081020));
        // The aim: dotted up to where the ball leaves the window.
        for (float dy = 60; dy < 90; dy += 9) c.DrawGlow(lx, ly - dy, 2.2f, FromHex(0xFFE0A0), 0.8f);
    }
    // The mouse's texts stand at (331, 123..172): a quiet band behind them.
    {
        const auto [x, y] = at(296, 116);
        c.PaintMask(Blurred(RoundedRectMask(788, 572, x, y, x + 230, y + 66, 12), 3, 2), 0, 0,
                    [](int, int) { return FromHex(0x203060); }, 0.45f);
    }
    // The sparkles of a bonus carrier run at (600, 210): a ball of the chain for them.
    {
        const auto [bx, by] = at(600, 210);
        for (int i = -2; i <= 2; ++i) Ball(c, bx + i * 33.0f, by, (i + 5) % 7);
        Heading(c, f.name, "Sparkling balls carry bonuses", bx, int(by) + 38, true);
    }
    // The rules.
    {
        const auto [x, y] = at(70, 262);
        Heading(c, f.heading, "The chains", x, int(y));
        Paragraph(c, f.body,
                  "Chains of balls roll along their paths towards the well. Shoot balls into them: three or more "
                  "of one colour burst, and the gap closes with a combo when its ends match. Every burst fills "
                  "the flask; once it is full no new chains come, and the level is won when the last chain is "
                  "gone. A chain that reaches the well costs a life.",
                  x, int(y) + 26, 650);
        const auto [cx, cy] = at(110, 386);
        for (int i = 0; i < 17; ++i) {
            const float px = cx + i * 33.0f, py = cy + 6.0f * std::sin(i * 0.55f);
            Ball(c, px, py, (i / 3 + (i == 8 ? 2 : 0)) % 7, 15.0f);
        }
    }
    // Beside the standing coin (77, 455) and the fire ball (517, 442).
    {
        const auto [x, y] = at(102, 437);
        Heading(c, f.name, "Coins", x, int(y));
        Paragraph(c, f.body, "Catch falling coins with the launcher and spend them on upgrades in the shop.", x,
                  int(y) + 20, 300);
        const auto [fx, fy] = at(542, 424);
        Heading(c, f.name, "Bonus balls", fx, int(fy));
        Paragraph(c, f.body, "Burst the balls next to a bonus ball to set it off.", fx, int(fy) + 20, 210);
        for (const auto& [sx, sy] : {at(77, 455), at(517, 442)})
            PaintSocket(c, DiscMask(788, 572, sx, sy, 21), FromHex(0x0E1834));
    }
    for (float bx : {76.0f, 572.0f}) {
        const auto [x, y] = at(bx, 533);
        ButtonBase(c, x, y, 154, 29);
    }
    Preview(ctx, c, "help_page_01.png", 1);
    return SaveJpg(c, ctx.Out("Graphics/help_page_01.jpg"), 92);
}

bool MakeBonusesPage(const ArtContext& ctx, const HelpFonts& f) {
    Canvas c(741, 432);
    // The panel's glass continued, a little lighter, with a thin gold line round it.
    c.PaintMask(RoundedRectMask(741, 432, 0, 0, 741, 432, 1), 0, 0, [](int x, int y) {
        const float t = y / 432.0f;
        return Lerp(Lerp(FromHex(0x1C2C52), FromHex(0x0C1430), t), FromHex(0x2A3E70), 0.2f * std::exp(-std::pow((x - 370) / 300.0f, 2.0f)));
    });
    PaintRim(c, RoundedRectMask(741, 432, 4, 4, 737, 428, 14), 1.2f, FromHex(0x5A3208), FromHex(0xFFD880));
    constexpr float ox = 29.5f, oy = 90.0f;  // the page's corner on the screen
    Heading(c, f.heading, "Bonus balls", 370, 36, true);
    struct Row {
        float x, y;
        const char* name;
        const char* what;
    };
    const Row rows[] = {
        {75, 162, "Freeze ball", "freezes the balls around it"},
        {75, 203, "Fireball", "burns a hole into the chain"},
        {75, 244, "Crosshair", "shows where your shots go"},
        {75, 285, "Paint ball", "paints its neighbours one colour"},
        {495, 162, "Lightning", "bolts strike balls of the chain"},
        {495, 203, "Rollback", "the chains roll back a while"},
        {495, 244, "Stop", "the chains stand still a while"},
        {495, 285, "Ball of destruction", "a bomb that blasts the chain"},
    };
    for (const Row& r : rows) {
        const float x = r.x - ox, y = r.y - oy;
        Recess(c, x - 20, y - 20, x + 20, y + 20, 20);
        Heading(c, f.name, r.name, x + 30, int(y) - 2);
        DrawLabel(c, f.body, r.what, x + 30, int(y) + 15, false, kWhite, kPale, kNight);
    }
    Heading(c, f.heading, "Super-bonuses", 370, 290, true);
    const Row supers[] = {
        {87, 410, "Recolour", "sorts every chain into runs of one colour"},
        {87, 445, "Lava runner", "a fiery scorpion eats along the path"},
        {87, 480, "Gold shot", "your next ball turns what it hits to gold"},
    };
    for (const Row& r : supers) {
        const float x = r.x - ox, y = r.y - oy;
        Recess(c, x - 19, y - 19, x + 19, y + 19, 8);
        Heading(c, f.name, r.name, x + 30, int(y) + 5);
        DrawLabel(c, f.body, r.what, x + 148, int(y) + 5, false, kWhite, kPale, kNight);
    }
    Paragraph(c, f.body,
              "A super-bonus lights up on the panel below the level when you earn it. Click it there, or press "
              "1, 2 or 3, to fire it.",
              500, 346, 220);
    Preview(ctx, c, "help_page_02.png", 1);
    return SaveJpg(c, ctx.Out("Graphics/help_page_02.jpg"), 92);
}

bool MakeMouse(const ArtContext& ctx) {
    Canvas sheet(69, 32);
    for (int frame = 0; frame < 3; ++frame) {
        Canvas m(23, 32);
        const Mask body = RoundedRectMask(23, 32, 1.5f, 1.5f, 21.5f, 30.5f, 10);
        PaintBevel(m, body, FromHex(0x8A90A0), FromHex(0xFFFFFF), 2);
        for (int side = 0; side < 2; ++side) {
            const float x0 = side == 0 ? 2.5f : 12.0f, x1 = side == 0 ? 11.0f : 20.5f;
            const Mask button = ShapeMask(23, 32, [&](float px, float py) {
                return px > x0 && px < x1 && py > 2.5f && py < 13.0f && body.At(int(px), int(py)) > 0.5f;
            });
            const bool lit = frame == side + 1;
            PaintBevel(m, button, lit ? FromHex(0xC04000) : FromHex(0x9098A8), lit ? FromHex(0xFFD040) : FromHex(0xF0F2F8), 1);
            if (lit) m.DrawGlow((x0 + x1) / 2, 8, 9, FromHex(0xFFA020), 0.7f);
        }
        m.PaintMask(RoundedRectMask(23, 32, 10.8f, 3, 12.2f, 12, 0.5f), 0, 0, [](int, int) { return FromHex(0x505868); });
        sheet.CopyFrom(m, 0, 0, 23, 32, frame * 23, 0);
    }
    Preview(ctx, sheet, "help_mouse.png", 4);
    return SaveTga(sheet, ctx.Out("Graphics/help_mouse.tga"));
}

}  // namespace

bool MakeHelpArt(const ArtContext& ctx) {
    HelpFonts fonts;
    return fonts.Open(ctx) && MakeGamePage(ctx, fonts) && MakeBonusesPage(ctx, fonts) && MakeMouse(ctx);
}
