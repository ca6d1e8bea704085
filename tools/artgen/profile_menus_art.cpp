// The pictures of the player menus and the hi-score table.
//
// Graphics/menu_select_name.jpg 490 x 334, drawn centred at (269, 348): the list box behind the
// five name rows (screen x 78..270, y 281..404), the arrow column beside it, the name field's
// box round its text and the band below its text line that a click activates (y 428..474),
// and grooves behind the four buttons at x 329.
// Graphics/Strelki_up_down.tga 50 x 66: the scroll arrows, enabled column at x 0 and disabled
// at x 25, up row at y 0 and down row at y 33; every cell opaque.
// Graphics/Enter_name.jpg 410 x 213, centred at (400, 300): room for two lines of text, the
// field box around (400, 290) and the OK button's groove at (342, 351).
// Graphics/menu_hiscore.jpg 788 x 572, centred at (400, 300): the column titles painted in
// over the columns (rank 81, name 201, score 398, level 540, difficulty 638), ten row bands
// from y 97 in steps of 34, the own line at y 480 and the button grooves at y 533.
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "art.h"
#include "ball_palette.h"
#include "canvas.h"
#include "level_art_kit.h"

namespace {

const Rgba kTitleTop = FromHex(0xFFF4C0), kTitleBottom = FromHex(0xF0A830), kTitleInk = FromHex(0x2A1400);
const Rgba kHeadTop = FromHex(0xE8F0FF), kHeadBottom = FromHex(0x9FB8F0), kHeadInk = FromHex(0x080C20);

struct ArtFonts {
    TTF_Font* title = nullptr;
    TTF_Font* head = nullptr;
    bool Open(const ArtContext& ctx) {
        title = TTF_OpenFont(ctx.Font("DejaVuSerif-Bold.ttf").c_str(), 26);
        head = TTF_OpenFont(ctx.Font("DejaVuSans-Bold.ttf").c_str(), 15);
        if (!title || !head) std::fprintf(stderr, "artgen: %s\n", TTF_GetError());
        return title && head;
    }
    ~ArtFonts() {
        for (TTF_Font* f : {title, head})
            if (f) TTF_CloseFont(f);
    }
};

// A deep blue night behind a bevelled gold frame, filling the whole (opaque) picture.
void DrawBoard(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    c.FillRadial(w * 0.5f, h * 0.3f, std::max(w, h) * 0.8f, FromHex(0x2A3E70), FromHex(0x060A1C));
    const Mask frame = RoundedRectMask(w, h, 0, 0, float(w), float(h), 6);
    const Mask inside = RoundedRectMask(w, h, 7, 7, float(w - 7), float(h - 7), 4);
    PaintBevel(c, MaskMinus(frame, inside), FromHex(0x603808), FromHex(0xFFE8A0), 2);
    // A faint sheen across the upper third.
    c.PaintMask(RoundedRectMask(w, h, 12, 10, float(w - 12), h * 0.32f, 8), 0, 0,
                [&](int, int y) { return FromHex(0xFFFFFF, 0.10f * (1.0f - float(y) / (h * 0.32f))); });
}

// A recessed box with a gold hairline round it.
void DrawWell(Canvas& c, float x0, float y0, float x1, float y1, float radius) {
    const int w = c.Width(), h = c.Height();
    const Mask outer = RoundedRectMask(w, h, x0 - 2, y0 - 2, x1 + 2, y1 + 2, radius + 2);
    const Mask box = RoundedRectMask(w, h, x0, y0, x1, y1, radius);
    c.PaintMask(MaskMinus(outer, box), 0, 0, [](int, int) { return FromHex(0xE0B050); }, 0.7f);
    PaintSocket(c, box, FromHex(0x03050E));
}

// A thin gold line across, fading out at both ends.
void DrawRule(Canvas& c, float x0, float x1, int y) {
    for (int x = int(x0); x < int(x1); ++x) {
        const float t = (x + 0.5f - x0) / (x1 - x0);
        const float k = std::clamp(std::sin(t * 3.14159f) * 1.5f, 0.0f, 1.0f);
        c.Blend(x, y, FromHex(0xFFD070, 0.8f), k);
        c.Blend(x, y + 1, FromHex(0x000000, 0.5f), k);
    }
}

bool Save(const ArtContext& ctx, const Canvas& c, const std::string& name) {
    if (!ctx.previewDir.empty()) SavePreview(c, ctx.previewDir + "/" + name + ".png", 0, 0, c.Width(), c.Height(), 1, 0);
    const std::string path = ctx.Out("Graphics/" + name);
    return name.ends_with(".jpg") ? SaveJpg(c, path, 92) : SaveTga(c, path);
}

// Screen to picture: the picture centred at (cx, cy).
struct Frame {
    float left, top;
    float X(float screenX) const { return screenX - left; }
    float Y(float screenY) const { return screenY - top; }
};

bool MakeSelectName(const ArtContext& ctx) {
    Canvas c(490, 334);
    const Frame f{269.0f - 245.0f, 348.0f - 167.0f};
    DrawBoard(c);
    DrawRule(c, 60, 430, int(f.Y(238)));
    // The list: five rows of 27 pixels, every other one a little lighter.
    DrawWell(c, f.X(74), f.Y(279), f.X(270), f.Y(406), 6);
    for (int row = 0; row < 5; ++row) {
        const float top = f.Y(281.0f + 27.0f * row);
        if (row % 2)
            c.PaintMask(RoundedRectMask(490, 334, f.X(77), top, f.X(268), top + 27, 2), 0, 0,
                        [](int, int) { return FromHex(0x5070C0); }, 0.12f);
    }
    // The arrows' column, the name field and the buttons' grooves.
    DrawWell(c, f.X(270), f.Y(279), f.X(295), f.Y(406), 5);
    DrawWell(c, f.X(103), f.Y(428), f.X(271), f.Y(474), 8);
    for (float y : {276.0f, 320.0f, 382.0f, 445.0f}) DrawWell(c, f.X(327), f.Y(y - 2), f.X(445), f.Y(y + 31), 9);
    // Three small balls in the corners of the title band.
    for (int i = 0; i < 3; ++i) {
        c.DrawBall(30.0f + 16.0f * i, 26.0f, 6.5f, FromHex(kBallColours[i * 2]));
        c.DrawBall(460.0f - 16.0f * i, 26.0f, 6.5f, FromHex(kBallColours[i * 2 + 1]));
    }
    return Save(ctx, c, "menu_select_name.jpg");
}

// One arrow cell: a small plate with a triangle pointing up or down.
void DrawArrowCell(Canvas& c, int cx, int cy, bool up, bool enabled) {
    const float x0 = float(cx), y0 = float(cy), x1 = x0 + 25, y1 = y0 + 33;
    for (int y = cy; y < cy + 33; ++y)
        for (int x = cx; x < cx + 25; ++x) {
            const float t = (y + 0.5f - y0) / 33.0f;
            c.Blend(x, y, Lerp(FromHex(0x10183A), FromHex(0x05081A), t), 1.0f);
        }
    const Rgba top = enabled ? FromHex(0xFFF0B0) : FromHex(0x707888);
    const Rgba bottom = enabled ? FromHex(0xE09020) : FromHex(0x3A404C);
    const float mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    for (int y = cy; y < cy + 33; ++y)
        for (int x = cx; x < cx + 25; ++x) {
            // Inside the triangle: 4 x 4 samples.
            float cover = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const float px = x + (sx + 0.5f) / 4, py = y + (sy + 0.5f) / 4;
                    const float dy = up ? (py - (my - 7)) : ((my + 7) - py);
                    if (dy >= 0 && dy <= 14 && std::fabs(px - mx) <= dy * 0.62f) cover += 1.0f / 16;
                }
            if (cover > 0) c.Blend(x, y, Lerp(top, bottom, (y + 0.5f - (my - 7)) / 14.0f), cover);
        }
    // A hairline frame keeps the cell from melting into the box.
    for (int x = cx; x < cx + 25; ++x) {
        c.Blend(x, cy, FromHex(0xC09040, 0.6f), 1.0f);
        c.Blend(x, cy + 32, FromHex(0xC09040, 0.6f), 1.0f);
    }
    for (int y = cy; y < cy + 33; ++y) {
        c.Blend(cx, y, FromHex(0xC09040, 0.6f), 1.0f);
        c.Blend(cx + 24, y, FromHex(0xC09040, 0.6f), 1.0f);
    }
}

bool MakeScrollArrows(const ArtContext& ctx) {
    Canvas c(50, 66);
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 2; ++row) DrawArrowCell(c, column * 25, row * 33, row == 0, column == 0);
    return Save(ctx, c, "Strelki_up_down.tga");
}

bool MakeEnterName(const ArtContext& ctx) {
    Canvas c(410, 213);
    const Frame f{400.0f - 205.0f, 300.0f - 106.5f};
    DrawBoard(c);
    DrawWell(c, f.X(312), f.Y(266), f.X(488), f.Y(312), 8);
    DrawWell(c, f.X(340), f.Y(349), f.X(457), f.Y(382), 9);
    for (float x : {28.0f, 382.0f}) c.DrawBall(x, 30.0f, 9.0f, FromHex(kBallColours[x < 100 ? 4 : 1]));
    return Save(ctx, c, "Enter_name.jpg");
}

bool MakeHiScore(const ArtContext& ctx, const ArtFonts& fonts) {
    Canvas c(788, 572);
    const Frame f{400.0f - 394.0f, 300.0f - 286.0f};
    DrawBoard(c);
    DrawLabel(c, fonts.title, "Best players", 394, 36, true, kTitleTop, kTitleBottom, kTitleInk);
    struct Column {
        const char* title;
        float x;
    };
    const Column columns[] = {{"#", 81}, {"Name", 201}, {"Score", 398}, {"Level", 540}, {"Difficulty", 638}};
    for (const Column& col : columns)
        DrawLabel(c, fonts.head, col.title, f.X(col.x), int(f.Y(67)), false, kHeadTop, kHeadBottom, kHeadInk);
    DrawRule(c, 40, 748, int(f.Y(74)));
    // Ten row bands: each text line sits 22 pixels over its band's foot.
    for (int r = 0; r < 10; ++r) {
        const float base = f.Y(97.0f + 34.0f * r);
        const float top = base - 24, bottom = base + 8;
        c.PaintMask(RoundedRectMask(788, 572, 48, top, 740, bottom, 8), 0, 0,
                    [&](int, int) { return FromHex(r % 2 ? 0x6080D0 : 0x304890); }, r % 2 ? 0.16f : 0.22f);
    }
    DrawRule(c, 40, 748, int(f.Y(444)));
    DrawWell(c, f.X(60), f.Y(454), f.X(740), f.Y(490), 9);
    DrawLabel(c, fonts.head, "You", f.X(81), int(f.Y(480)), false, kTitleTop, kTitleBottom, kTitleInk);
    for (float x : {128.0f, 557.0f}) DrawWell(c, f.X(x), f.Y(531), f.X(x + 117), f.Y(564), 9);
    return Save(ctx, c, "menu_hiscore.jpg");
}

}  // namespace

bool MakeProfileMenuArt(const ArtContext& ctx) {
    ArtFonts fonts;
    if (!fonts.Open(ctx)) return false;
    return MakeSelectName(ctx) && MakeScrollArrows(ctx) && MakeEnterName(ctx) && MakeHiScore(ctx, fonts);
}
