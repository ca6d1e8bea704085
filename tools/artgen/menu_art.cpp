// The menus' pictures: button plates, the slider knob, the check-box tick, the text caret, the
// options panel and the dialog panel. Navy glass with gold light, like the title screen.
#include <algorithm>
#include <cmath>
#include <string>

#include "art.h"
#include "canvas.h"

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

struct Box {
    float x0, y0, x1, y1, radius;
};

// Signed distance to a rounded rectangle: negative inside.
float Distance(const Box& b, float px, float py) {
    const float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
    const float hx = (b.x1 - b.x0) / 2 - b.radius, hy = (b.y1 - b.y0) / 2 - b.radius;
    const float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - b.radius;
}

struct PlateStyle {
    Rgba top, bottom, rim;
    float gloss;       // white sheen over the upper part
    Rgba halo;         // light around the plate
    float haloWidth;   // 0: none
};

// A rounded plate with a vertical gradient, a rim of light, a gloss and an optional halo.
void DrawPlate(Canvas& c, const Box& b, const PlateStyle& s) {
    const float h = b.y1 - b.y0;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float d = Distance(b, px, py);
            if (s.haloWidth > 0 && d > 0 && d < s.haloWidth) {
                const float k = 1.0f - d / s.haloWidth;
                c.AddLight(x, y, s.halo, k * k * 0.8f);
            }
            const float cover = Clamp01(0.5f - d);
            if (cover <= 0) continue;
            const float t = Clamp01((py - b.y0) / h);
            Rgba col = Lerp(s.top, s.bottom, t);
            if (t < 0.45f) col = Lerp(col, Opaque(1, 1, 1), s.gloss * (1.0f - t / 0.45f));
            c.Blend(x, y, col, cover);
            const float rim = Clamp01(1.0f - std::fabs(d + 1.5f) / 1.5f);
            c.Blend(x, y, s.rim, cover * rim);
        }
}

// Writes the picture (a .jpg as JPEG, else TGA with alpha) and, when asked for, a preview.
bool Save(const ArtContext& ctx, const Canvas& c, const std::string& name) {
    if (!ctx.previewDir.empty())
        SavePreview(c, ctx.previewDir + "/" + name + ".png", 0, 0, c.Width(), c.Height(), 2, 0x203040);
    const std::string path = ctx.Out("Graphics/" + name);
    return name.ends_with(".jpg") ? SaveJpg(c, path, 92) : SaveTga(c, path);
}

const PlateStyle kLit{Opaque(1.0f, 0.86f, 0.42f), Opaque(0.80f, 0.42f, 0.06f), Opaque(1.0f, 0.96f, 0.78f),
                      0.35f, FromHex(0xFFB040), 5.0f};
const PlateStyle kGrey{Opaque(0.42f, 0.44f, 0.50f), Opaque(0.22f, 0.23f, 0.28f), Opaque(0.62f, 0.64f, 0.70f),
                       0.15f, {}, 0.0f};
const PlateStyle kRest{Opaque(0.16f, 0.22f, 0.46f), Opaque(0.06f, 0.08f, 0.22f), Opaque(0.55f, 0.66f, 1.0f),
                       0.20f, {}, 0.0f};

// Rows of one button picture, each drawn into its own band of rowHeight.
bool SaveButton(const ArtContext& ctx, const char* name, int w, int rowHeight, const PlateStyle* const* rows,
                int rowCount, float inset, float radius) {
    Canvas c(w, rowHeight * rowCount);
    for (int r = 0; r < rowCount; ++r) {
        Canvas row(w, rowHeight);
        DrawPlate(row, {inset, inset, w - inset, rowHeight - inset, radius}, *rows[r]);
        c.CopyFrom(row, 0, 0, w, rowHeight, 0, r * rowHeight);
    }
    return Save(ctx, c, name);
}

// A groove of the options panel: a dark rounded channel with a light lower lip.
void DrawGroove(Canvas& c, const Box& b) {
    DrawPlate(c, b, {Opaque(0.01f, 0.02f, 0.06f), Opaque(0.05f, 0.07f, 0.16f), Opaque(0.30f, 0.38f, 0.70f), 0.0f, {}, 0.0f});
}

// A dark glass panel with a gold frame, on a transparent or opaque ground.
void DrawPanel(Canvas& c, const Box& b) {
    DrawPlate(c, b, {Opaque(0.10f, 0.13f, 0.32f), Opaque(0.03f, 0.04f, 0.12f), Opaque(1.0f, 0.80f, 0.40f), 0.10f,
                     FromHex(0x5A78FF), 6.0f});
    const Box inner{b.x0 + 7, b.y0 + 7, b.x1 - 7, b.y1 - 7, std::max(b.radius - 6, 2.0f)};
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const float d = Distance(inner, x + 0.5f, y + 0.5f);
            const float line = Clamp01(1.0f - std::fabs(d) / 0.8f);
            if (line > 0) c.Blend(x, y, FromHex(0xFFC860, 0.45f), line);
        }
}

bool MakeButtons(const ArtContext& ctx) {
    const PlateStyle* litAndGrey[] = {&kLit, &kGrey};
    const PlateStyle* restAndLit[] = {&kRest, &kLit};
    const PlateStyle* lit[] = {&kLit};
    return SaveButton(ctx, "bn_normal.tga", 116, 58, litAndGrey, 2, 6, 14) &&
           SaveButton(ctx, "bn_long.tga", 307, 60, litAndGrey, 2, 6, 15) &&
           SaveButton(ctx, "bn_middle.tga", 180, 48, restAndLit, 2, 5, 12) &&
           SaveButton(ctx, "bn_help.tga", 48, 48, lit, 1, 6, 18);
}

bool MakeSliderKnob(const ArtContext& ctx) {
    // The knob at the left edge; the item moves the whole picture along the groove.
    Canvas c(200, 20);
    DrawPlate(c, {1, 1, 12, 19, 5}, {Opaque(1.0f, 0.95f, 0.70f), Opaque(0.85f, 0.50f, 0.10f), Opaque(1, 1, 0.9f), 0.4f,
                                     FromHex(0xFFB040), 1.0f});
    return Save(ctx, c, "menu_options_slider.tga");
}

bool MakeTick(const ArtContext& ctx) {
    Canvas c(24, 24);
    // Two strokes, thick and round-capped, with a warm glow.
    const float ax = 5, ay = 12.5f, bx = 10, by = 18, cx = 19.5f, cy = 5.5f;
    auto segment = [](float px, float py, float x0, float y0, float x1, float y1) {
        const float vx = x1 - x0, vy = y1 - y0;
        const float t = Clamp01(((px - x0) * vx + (py - y0) * vy) / (vx * vx + vy * vy));
        return std::hypot(px - x0 - t * vx, py - y0 - t * vy);
    };
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float d = std::min(segment(px, py, ax, ay, bx, by), segment(px, py, bx, by, cx, cy));
            c.AddLight(x, y, FromHex(0xFF9A30), Clamp01(1.0f - d / 5.0f) * 0.6f);
            c.Blend(x, y, Lerp(Opaque(1, 0.98f, 0.8f), Opaque(1, 0.75f, 0.2f), py / 24.0f), Clamp01(2.6f - d));
        }
    return Save(ctx, c, "menu_options_chbox.tga");
}

bool MakeCaret(const ArtContext& ctx) {
    Canvas c(9, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 9; ++x) {
            const float d = std::fabs(x + 0.5f - 4.5f);
            c.AddLight(x, y, FromHex(0xFFC860), Clamp01(1.0f - d / 4.5f) * 0.5f);
            c.Blend(x, y, Opaque(1.0f, 0.97f, 0.85f), Clamp01(1.6f - d) * (y >= 2 && y <= 21 ? 1.0f : 0.0f));
        }
    return Save(ctx, c, "Kursor_edit.tga");
}

// The options panel of the sample menu: the grooves of its two sliders and the frames of its two
// check boxes lie where that menu file puts them.
bool MakeOptionsPanel(const ArtContext& ctx) {
    // A JPEG has no alpha: the panel fills the picture to its corners.
    Canvas c(420, 320);
    DrawPanel(c, {0, 0, 420, 320, 5});
    DrawGroove(c, {158, 134, 370, 146, 6});
    DrawGroove(c, {158, 194, 370, 206, 6});
    for (float top : {228.0f, 268.0f}) {
        DrawPlate(c, {118, top - 2, 146, top + 26, 6},
                  {Opaque(0.02f, 0.03f, 0.08f), Opaque(0.06f, 0.08f, 0.18f), Opaque(1.0f, 0.80f, 0.40f), 0.0f, {}, 0.0f});
    }
    return Save(ctx, c, "menu_options_fon.jpg");
}

bool MakeDialogPanel(const ArtContext& ctx) {
    Canvas c(300, 96);
    DrawPanel(c, {6, 6, 294, 90, 18});
    return Save(ctx, c, "dialog_panel.tga");
}

// A thin gold rule across a panel, fading out towards its ends: under a dialog's title.
void DrawRule(Canvas& c, float x0, float x1, float y) {
    for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
        const float t = (x + 0.5f - x0) / (x1 - x0);
        const float k = Clamp01(std::sin(t * 3.14159f) * 1.6f);
        for (int dy = -1; dy <= 1; ++dy)
            c.Blend(x, static_cast<int>(y) + dy, FromHex(0xFFC860, dy == 0 ? 0.85f : 0.25f), k);
    }
}

// The panel of the exit and leave questions: a title over a rule, two buttons below.
bool MakeQuestionPanel(const ArtContext& ctx) {
    Canvas c(380, 190);
    DrawPanel(c, {6, 6, 374, 184, 20});
    DrawRule(c, 40, 340, 88);
    return Save(ctx, c, "dialog_question.tga");
}

// The ESC menu: a title band over four button grooves, where menuesc.txt puts its buttons.
bool MakeEscMenuPanel(const ArtContext& ctx) {
    Canvas c(360, 400);
    DrawPanel(c, {0, 0, 360, 400, 5});
    DrawRule(c, 40, 320, 66);
    for (int i = 0; i < 4; ++i) {
        const float top = 86.0f + i * 74.0f;
        DrawGroove(c, {22, top - 4, 338, top + 64, 16});
    }
    return Save(ctx, c, "Big_menu_4_buttons.jpg");
}

// The credits: a tall panel with a rule under the title and one over the button.
bool MakeCreditsPanel(const ArtContext& ctx) {
    Canvas c(480, 440);
    DrawPanel(c, {0, 0, 480, 440, 5});
    DrawRule(c, 50, 430, 62);
    DrawRule(c, 50, 430, 350);
    return Save(ctx, c, "menu_credits_fon.jpg");
}

}  // namespace

bool MakeMenuArt(const ArtContext& ctx) {
    return MakeButtons(ctx) && MakeSliderKnob(ctx) && MakeTick(ctx) && MakeCaret(ctx) && MakeOptionsPanel(ctx) &&
           MakeDialogPanel(ctx) && MakeQuestionPanel(ctx) && MakeEscMenuPanel(ctx) && MakeCreditsPanel(ctx);
}
