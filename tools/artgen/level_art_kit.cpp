/*
 * Turns geometric shapes and text into coverage masks, paints those masks onto a canvas with
 * computed lighting, and writes a finished canvas as a pair of JPEGs. Shapes begin as inside tests
 * that are sampled into masks; the painters then choose a colour per pixel and leave the blending
 * to the canvas. The rim and the gold frame both go through the bevel painter, so a change to its
 * lighting shows in each of them. Nothing is remembered between calls, so the result depends only
 * on the arguments and on what the canvas already holds.
 */
#include "level_art_kit.h"

#include <algorithm>
#include <cmath>

#include "text_mask.h"

Mask ShapeMask(int w, int h, const std::function<bool(float x, float y)>& inside) {
    Mask m(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int hits = 0;
            // Samples sit at offsets 0.125, 0.375, 0.625 and 0.875 in both directions. A pixel
            // half inside the shape scores 8 hits of 16, giving coverage 0.5.
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
            m.Ref(x, y) = hits / 16.0f;
        }
    return m;
}

Mask RoundedRectMask(int w, int h, float x0, float y0, float x1, float y1, float radius) {
    return ShapeMask(w, h, [=](float x, float y) {
        // qx and qy measure how far the point lies beyond the rectangle inset by radius, and are 0
        // along the straight sides. With x0 = y0 = 1 and radius 18, the point (4, 4) gives 15 and
        // 15; 450 exceeds 324, so the corner is cut there.
        const float qx = std::max({x0 + radius - x, 0.0f, x - (x1 - radius)});
        const float qy = std::max({y0 + radius - y, 0.0f, y - (y1 - radius)});
        return x >= x0 && x <= x1 && y >= y0 && y <= y1 && qx * qx + qy * qy <= radius * radius;
    });
}

Mask DiscMask(int w, int h, float cx, float cy, float r) {
    return ShapeMask(w, h, [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; });
}

Mask MaskMinus(const Mask& a, const Mask& b) {
    Mask out = a;
    // Pixels are paired by flat index, so both masks must have the same dimensions. The clamp
    // keeps coverage from going negative where b is the stronger.
    for (size_t i = 0; i < out.v.size(); ++i) out.v[i] = std::max(0.0f, a.v[i] - b.v[i]);
    return out;
}

void PaintBevel(Canvas& c, const Mask& m, const Rgba& dark, const Rgba& light, int radius, float opacity) {
    const Mask height = Blurred(m, radius, 2);
    c.PaintMask(m, 0, 0, [&](int x, int y) {
        // The mask is painted at offset 0, 0, so x and y index the height map directly. Coverage
        // rises to the right at a left edge and downward at a top edge, which makes gx and gy
        // positive there and brightens those edges.
        const float gx = height.At(x + 1, y) - height.At(x - 1, y);
        const float gy = height.At(x, y + 1) - height.At(x, y - 1);
        // Light from the upper left: slopes facing it are bright.
        const float lit = std::clamp(0.55f + 2.2f * (gx * 0.6f + gy * 0.8f), 0.0f, 1.0f);
        // A quarter of the tone comes from the canvas row, not from the slope. A flat area has lit
        // = 0.55, so t runs from about 0.66 at the top of the canvas to 0.41 at its foot.
        const float t = std::clamp(lit * 0.75f + 0.25f * (1.0f - float(y) / float(c.Height())), 0.0f, 1.0f);
        Rgba col = Lerp(dark, light, t);
        // The highlight starts only above lit = 0.75 and grows with the square: 0.875 adds about
        // 0.09 and 1.0 adds 0.35.
        const float spec = std::pow(std::clamp(lit - 0.75f, 0.0f, 1.0f) * 4.0f, 2.0f) * 0.35f;
        col.r = std::min(1.0f, col.r + spec);
        col.g = std::min(1.0f, col.g + spec);
        col.b = std::min(1.0f, col.b + spec);
        return col;
    }, opacity);
}

void PaintSocket(Canvas& c, const Mask& m, const Rgba& floor) {
    const Mask inner = Blurred(m, 2, 2);
    c.PaintMask(m, 0, 0, [&](int x, int y) {
        // The upper edge is in shadow, the lower edge catches a little light.
        const float fromTop = inner.At(x, y - 2), fromBottom = inner.At(x, y + 2);
        // Blurred coverage two rows up is low just under the upper edge, so shade starts near 0.55
        // there and reaches 1 deep inside.
        const float shade = std::clamp(0.55f + 0.45f * fromTop, 0.0f, 1.0f);
        const float lip = std::clamp((1.0f - fromBottom) * 0.5f, 0.0f, 0.5f);
        Rgba col = {floor.r * shade + lip * 0.35f, floor.g * shade + lip * 0.38f, floor.b * shade + lip * 0.45f, 1.0f};
        return col;
    });
}

void PaintRim(Canvas& c, const Mask& m, float width, const Rgba& dark, const Rgba& light) {
    // Subtracting the original mask leaves only what the dilation added, so the surface inside the
    // rim is not painted over.
    const Mask ring = MaskMinus(Dilated(m, width), m);
    PaintBevel(c, ring, dark, light, 1);
}

int LabelWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return w;
}

void DrawLabel(Canvas& c, TTF_Font* font, const std::string& text, float x, int baselineY, bool centred,
               const Rgba& top, const Rgba& bottom, const Rgba& outline) {
    const TextMask t = RenderTextMask(font, text);
    if (t.mask.width == 0) return;
    // The margin gives the outline and the shifted shadow room around the glyphs; all three layers
    // share one offset.
    const int pad = 3;
    Mask ink(t.mask.width + 2 * pad, t.mask.height + 2 * pad);
    for (int y = 0; y < t.mask.height; ++y)
        for (int xx = 0; xx < t.mask.width; ++xx) ink.Ref(xx + pad, y + pad) = t.mask.At(xx, y);
    const int left = int(std::lround(centred ? x - LabelWidth(font, text) / 2.0f : x));
    // Moves the mask so that its pen origin lands on left and its baseline on baselineY. With left
    // 350 and originX 2, the padded mask starts at 345.
    const int ox = left - t.originX - pad, oy = baselineY - t.baselineY - pad;
    const Mask ring = Dilated(ink, 1.2f);
    const int inkTop = oy + pad, inkH = std::max(1, t.mask.height);
    c.PaintMask(Blurred(Shifted(ring, 1, 2), 1, 2), ox, oy, [](int, int) { return Rgba{0, 0, 0, 1}; }, 0.5f);
    c.PaintMask(ring, ox, oy, [&](int, int) { return outline; });
    c.PaintMask(ink, ox, oy, [&](int, int y) {
        return Lerp(top, bottom, std::clamp(float(y - inkTop) / float(inkH), 0.0f, 1.0f));
    });
}

bool SaveJpgWithAlpha(const Canvas& c, const std::string& base, int quality) {
    // Spread the colour of covered pixels outward so that filtering never pulls in black.
    Canvas colour = c;
    std::vector<float> known(size_t(c.Width()) * c.Height());
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            Rgba& p = colour.At(x, y);
            const float a = p.a;
            known[size_t(y) * c.Width() + x] = a > 0.02f;
            // Divides out alpha so that half-transparent edges get their full colour: red 0.3 at
            // alpha 0.5 becomes 0.6. Pixels at or below 0.02 count as unknown, since dividing by
            // so little would magnify noise.
            if (a > 0.02f) p = {p.r / a, p.g / a, p.b / a, 1.0f};
        }
    for (int pass = 0; pass < 6; ++pass) {
        // New pixels are recorded in a copy, so a pass averages only neighbours known when it
        // began. The colour therefore grows by one pixel per pass, six in all.
        std::vector<float> next = known;
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x) {
                if (known[size_t(y) * c.Width() + x]) continue;
                Rgba sum;
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= c.Width() || ny >= c.Height()) continue;
                        if (!known[size_t(ny) * c.Width() + nx]) continue;
                        const Rgba& q = colour.At(nx, ny);
                        sum = {sum.r + q.r, sum.g + q.g, sum.b + q.b, 1.0f};
                        ++n;
                    }
                if (n) {
                    colour.At(x, y) = {sum.r / n, sum.g / n, sum.b / n, 1.0f};
                    next[size_t(y) * c.Width() + x] = 1;
                }
            }
        known.swap(next);
    }
    Canvas alpha(c.Width(), c.Height());
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            Rgba& p = colour.At(x, y);
            if (!known[size_t(y) * c.Width() + x]) p = Opaque(0, 0, 0);
            p.a = 1.0f;
            // Alpha is read from the untouched input, because the working copy has been made
            // opaque by now.
            const float a = std::clamp(c.At(x, y).a, 0.0f, 1.0f);
            alpha.At(x, y) = Opaque(a, a, a);
        }
    return SaveJpg(colour, base + ".jpg", quality) && SaveJpg(alpha, base + "_alpha.jpg", 95);
}

// A dark glass panel in a gold frame filling the canvas.
void DrawFramedPanel(Canvas& c, float radius) {
    const int w = c.Width(), h = c.Height();
    const Mask outer = RoundedRectMask(w, h, 1, 1, w - 1, h - 1, radius);
    // The inset grows by 4 and the radius shrinks by 4, which keeps the frame equally wide round
    // the corners. The radius passed in must therefore be greater than 4.
    const Mask inner = RoundedRectMask(w, h, 5, 5, w - 5, h - 5, radius - 4);
    PaintBevel(c, MaskMinus(outer, inner), FromHex(0x5A3208), FromHex(0xFFE498), 2);
    c.PaintMask(inner, 0, 0, [&](int x, int y) {
        const float t = float(y) / float(h), glow = std::exp(-std::pow((x - w * 0.5f) / (w * 0.45f), 2.0f));
        return Lerp(Lerp(FromHex(0x22345C), FromHex(0x0A1226), t), FromHex(0x30487A), 0.25f * glow * (1.0f - t));
    }, 0.94f);
    c.PaintMask(RoundedRectMask(w, h, 12, 7, w - 12, 9, 1), 0, 0, [](int, int) { return FromHex(0xFFFFFF); }, 0.12f);
}
