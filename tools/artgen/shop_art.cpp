// The upgrade shop's pictures and its price file, from one table of the upgrades.
//
// Graphics/menu_upgrade.jpg 788 x 572 at the screen's centre: eight rows at y 142 + 41 r and the
// hearts at 482 (ball socket at x 126, price at 364, buttons at 400 and 480, level slots at 440,
// 455 and 470), the coins at (608, 144..164), the description frame at (607, 331), the MENU and
// CONTINUE plates at (112, 527) and (533, 527).
// Graphics/Menu_upgrade_parts1..3.tga 15 x 26: the lit level slots.
// Graphics/Menu_upgrade+-.tga 29 x 88: minus, minus pressed, plus, plus pressed.
// Graphics/menu_upgrade_serdce.tga 29 x 609: 21 frames of a heart that swells and settles.
// Graphics/menu_upgrade_text_<key>.jpg 173 x 236: one card per row and one for the hearts.
// Gonfig/costUpg.txt: the prices (rising per level) and the cards' texts.
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "art.h"
#include "ball_palette.h"
#include "canvas.h"
#include "level_art_kit.h"
#include "meta_art_kit.h"

namespace {

struct Upgrade {
    const char* key;  // the picture key of the row
    const char* label;
    int prices[3];  // a heart has one
    uint32_t colour;
    const char* title;
    const char* text;
    const char* levels[3];
};

// In the shop's row order, the hearts last.
const Upgrade kUpgrades[9] = {
    {"back", "ROLLBACK", {15, 30, 50}, 0x22C8D8, "Rollback", "The chain rolls back from the well.",
     {"Rolls back a little", "Rolls back further", "Rolls back a long way"}},
    {"stop", "STOP", {15, 30, 50}, 0xE02424, "Stop", "Every chain stands still for a while.",
     {"Stands 3 seconds", "Stands 5 seconds", "Stands 8 seconds"}},
    {"destroy", "DESTRUCTION", {20, 40, 65}, 0xF07A1A, "Ball of destruction", "A bomb that blows a hole in the chain.",
     {"A small blast", "A wider blast", "A huge blast"}},
    {"fireball", "FIREBALL", {20, 40, 65}, 0xF07A1A, "Fireball", "Your next shot burns through the balls it meets.",
     {"Burns 3 balls", "Burns 5 balls", "Burns 8 balls"}},
    {"freez", "FREEZEBALL", {15, 35, 55}, 0x2F6BF0, "Freeze ball", "Ice slows every chain right down.",
     {"A short frost", "A longer frost", "A deep frost"}},
    {"LIGHTNG", "LIGHTNING", {25, 45, 70}, 0xF2C81C, "Lightning", "Bolts from the sky strike balls of the chain.",
     {"Two bolts", "Three bolts", "Five bolts"}},
    {"pricel", "CROSSHAIR", {10, 25, 45}, 0x2DB83A, "Crosshair", "A sight shows where your shot will land.",
     {"Aims for a while", "Aims longer", "Aims for long"}},
    {"PAINTBALL", "PAINTBALL", {20, 40, 60}, 0xA23CE0, "Paint ball", "Splashes its colour on the balls around it.",
     {"Paints 3 balls", "Paints 5 balls", "Paints 7 balls"}},
    {"life", "LIFE", {30, 0, 0}, 0xE83050, "Hearts", "One more try before the game is over.",
     {"Buy one for coins", "Sell one back", "as many as you like"}},
};

const Rgba kGoldTop = FromHex(0xFFF2B0), kGoldBottom = FromHex(0xF0A020), kInk = FromHex(0x2A1400);
const Rgba kWhite = FromHex(0xFFFFFF), kPale = FromHex(0xC8D4F0), kNight = FromHex(0x0A1020);
constexpr float kPanelX = 6.0f, kPanelY = 14.0f;  // the panel's corner on the screen

float RowY(int r) { return (r < 8 ? 142.0f + 41.0f * r : 482.0f) - kPanelY; }
float X(float screenX) { return screenX - kPanelX; }

void DrawPanel(Canvas& c) {
    // Behind the frame's rounded corners: the dark of the dimmed scene.
    c.FillVertical(FromHex(0x05070E), FromHex(0x020308));
    PaintFramedPanel(c, {0, 0, 788, 572}, 22);
    PaintRule(c, 180, 608, 46);
    // The rows: a groove each, a socket for the ball, a plate for the price, a trough for the levels.
    // The texts stand on their line and rise above it: a row's band reaches up over its title.
    PaintGroove(c, {X(96), RowY(0) - 30, X(522), RowY(8) + 22}, 12, FromHex(0x070B18));
    for (int r = 0; r < 9; ++r) {
        const float y = RowY(r);
        const float top = r < 8 ? y - 24 : y - 30;
        PaintGroove(c, {X(102), top, X(516), y + 17}, 9, r < 8 ? FromHex(0x18244A) : FromHex(0x3A1830));
        PaintSocket(c, DiscMask(788, 572, X(126), y, 18), FromHex(0x05070E));
        PaintGroove(c, {X(338), y - 27, X(390), y - 4}, 6, FromHex(0x0C1430));
        if (r < 8) PaintGroove(c, {X(431), y - 14, X(479), y + 14}, 4, FromHex(0x04060C));
    }
    // Coins.
    PaintGroove(c, {X(540), 118 - kPanelY, X(676), 176 - kPanelY}, 10, FromHex(0x0C1430));
    for (int i = 0; i < 3; ++i)
        c.DrawBall(X(556) + i * 4.0f, 158 - kPanelY - i * 5.0f, 9.0f, FromHex(0xF2B020), i == 0 ? 0.4f : 0.0f);
    // The description frame and the two button plates.
    PaintGoldFrame(c, {X(520.5f), 213 - kPanelY, X(693.5f), 449 - kPanelY}, 6, 4);
    // Under each button and its caption, which stands above the button's middle.
    for (float x : {112.0f, 533.0f})
        PaintGroove(c, {X(x) - 4, 508 - kPanelY, X(x) + 158, 558 - kPanelY}, 14, FromHex(0x0C1430));
    c.Vignette(0.25f);
}

bool MakePanel(const ArtContext& ctx) {
    Canvas c(788, 572);
    DrawPanel(c);
    return SaveGraphic(ctx, c, "menu_upgrade.jpg");
}

// A lit level slot: a rounded bar of light, green, gold and red for levels 1 to 3.
bool MakeSegments(const ArtContext& ctx) {
    const uint32_t colours[3] = {0x48E060, 0xFFD040, 0xFF5A30};
    for (int i = 0; i < 3; ++i) {
        Canvas c(15, 26);
        const Mask bar = RoundedRectMask(15, 26, 2, 2, 13, 24, 4);
        c.PaintMask(Blurred(bar, 2, 2), 0, 0, [&](int, int) { return FromHex(colours[i], 0.6f); });
        c.PaintMask(bar, 0, 0, [&](int, int y) { return Lerp(FromHex(0xFFFFFF), FromHex(colours[i]), std::min(1.0f, y / 10.0f)); });
        if (!SaveGraphic(ctx, c, "Menu_upgrade_parts" + std::to_string(i + 1) + ".tga")) return false;
    }
    return true;
}

bool MakePlusMinus(const ArtContext& ctx) {
    Canvas c(29, 88);
    for (int row = 0; row < 4; ++row) {
        Canvas b(29, 22);
        const bool pressed = row % 2 == 1, plus = row >= 2;
        const Mask plate = RoundedRectMask(29, 22, 1, 1, 28, 21, 7);
        PaintBevel(b, plate, pressed ? FromHex(0x7A4006) : FromHex(0x1A2850), pressed ? FromHex(0xFFD870) : FromHex(0x6E8CE0), 2);
        const Mask bar = RoundedRectMask(29, 22, 8, 9.5f, 21, 12.5f, 1.2f);
        const Mask stem = RoundedRectMask(29, 22, 13, 4.5f, 16, 17.5f, 1.2f);
        Mask sign = bar;
        if (plus)
            for (size_t k = 0; k < sign.v.size(); ++k) sign.v[k] = std::max(sign.v[k], stem.v[k]);
        b.PaintMask(sign, 0, 0, [&](int, int) { return pressed ? FromHex(0x3A1800) : FromHex(0xFFF0C0); });
        c.CopyFrom(b, 0, 0, 29, 22, 0, row * 22);
    }
    return SaveGraphic(ctx, c, "Menu_upgrade+-.tga");
}

// A heart shape centred in a cell, of radius-like size s.
bool InHeart(float x, float y, float cx, float cy, float s) {
    const float u = (x - cx) / s, v = -(y - cy) / s + 0.15f;
    const float a = u * u + v * v - 1.0f;
    return a * a * a - u * u * v * v * v <= 0.0f;
}

bool MakeHeart(const ArtContext& ctx) {
    Canvas c(29, 29 * 21);
    for (int f = 0; f <= 20; ++f) {
        // Frames 0 and 20 rest; between them the heart swells and glows.
        const float pulse = std::sin(3.14159f * f / 20.0f);
        const float s = 9.0f * (1.0f + 0.22f * pulse);
        Canvas cell(29, 29);
        cell.DrawGlow(14.5f, 14.5f, 14.0f, FromHex(0xFF4060, 0.8f), 0.3f + 0.6f * pulse);
        const Mask heart = ShapeMask(29, 29, [&](float x, float y) { return InHeart(x, y, 14.5f, 14.5f, s); });
        PaintBevel(cell, heart, FromHex(0x700010), FromHex(0xFF7088), 2);
        cell.DrawGlow(11.0f, 10.5f, 3.0f, FromHex(0xFFFFFF, 0.9f), 0.7f);
        c.CopyFrom(cell, 0, 0, 29, 29, 0, f * 29);
    }
    return SaveGraphic(ctx, c, "menu_upgrade_serdce.tga");
}

bool MakeCard(const ArtContext& ctx, const Upgrade& u, TTF_Font* title, TTF_Font* body, TTF_Font* small) {
    Canvas c(173, 236);
    c.FillVertical(FromHex(0x1C2C52), FromHex(0x080E20));
    c.DrawGlow(86.5f, 66, 46, FromHex(u.colour, 0.8f), 0.55f);
    c.DrawBall(86.5f, 66, 24, FromHex(u.colour));
    DrawLabel(c, title, u.title, 86.5f, 28, true, kGoldTop, kGoldBottom, kInk);
    int baseline = 116;
    for (const std::string& line : WrapText(body, u.text, 150)) {
        PaintInk(c, body, line, 86.5f, baseline, true, kWhite);
        baseline += 16;
    }
    PaintRule(c, 20, 153, baseline - 4);
    baseline += 12;
    const bool hearts = std::string(u.key) == "life";
    for (int l = 0; l < 3; ++l) {
        const std::string line = hearts ? u.levels[l] : "Level " + std::to_string(l + 1) + ": " + u.levels[l];
        PaintInk(c, small, line, 86.5f, baseline, true, kPale);
        baseline += 17;
    }
    const std::string price =
        hearts ? "Price: " + std::to_string(u.prices[0]) + " coins" : "From " + std::to_string(u.prices[0]) + " coins";
    DrawLabel(c, small, price, 86.5f, 224, true, kGoldTop, kGoldBottom, kNight);
    return SaveGraphic(ctx, c, std::string("menu_upgrade_text_") + u.key + ".jpg");
}

bool MakeCards(const ArtContext& ctx) {
    TTF_Font* title = OpenFont(ctx, "DejaVuSerif-Bold.ttf", 15);
    TTF_Font* body = OpenFont(ctx, "DejaVuSans.ttf", 12);
    TTF_Font* small = OpenFont(ctx, "DejaVuSans.ttf", 11);
    bool ok = title && body && small;
    for (const Upgrade& u : kUpgrades)
        ok = ok && MakeCard(ctx, u, title, body, small);
    for (TTF_Font* f : {title, body, small})
        if (f) TTF_CloseFont(f);
    return ok;
}

// The prices, then one description block per card: its lines, each ended by "|", then "[]".
bool WritePriceFile(const ArtContext& ctx) {
    std::ofstream out(ctx.Out("Gonfig/costUpg.txt"), std::ios::binary);
    for (int i = 0; i < 9; ++i) {
        out << kUpgrades[i].label;
        for (int l = 0; l < (i < 8 ? 3 : 1); ++l) out << ' ' << kUpgrades[i].prices[l];
        out << "\n";
    }
    for (const Upgrade& u : kUpgrades) {
        out << u.title << " | " << u.text << " |";
        for (const char* level : u.levels) out << ' ' << level << " |";
        out << " []\n";
    }
    return static_cast<bool>(out);
}

}  // namespace

bool MakeShopArt(const ArtContext& ctx) {
    return MakePanel(ctx) && MakeSegments(ctx) && MakePlusMinus(ctx) && MakeHeart(ctx) && MakeCards(ctx) &&
           WritePriceFile(ctx);
}
