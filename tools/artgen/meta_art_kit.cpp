/*
 * Paints panels, recesses, frames, rules and flat text onto a caller's canvas, and opens fonts and
 * saves finished pictures. The shapes are built as masks of the whole canvas, so rectangles are in
 * canvas pixels, and each call paints over what is already there. Back-to-front order is therefore
 * up to the caller, with text last.
 */
#include "meta_art_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "level_art_kit.h"
#include "text_mask.h"

void PaintFramedPanel(Canvas& c, const Rect& r, float radius) {
    const int w = c.Width(), h = c.Height();
    const Mask outer = RoundedRectMask(w, h, r.x0, r.y0, r.x1, r.y1, radius);
    const Mask inner = RoundedRectMask(w, h, r.x0 + 6, r.y0 + 6, r.x1 - 6, r.y1 - 6, std::max(radius - 5, 2.0f));
    PaintBevel(c, MaskMinus(outer, inner), FromHex(0x5A3208), FromHex(0xFFE498), 2);
    const float height = r.y1 - r.y0, width = r.x1 - r.x0;
    c.PaintMask(inner, 0, 0, [&](int x, int y) {
        const float t = std::clamp((y - r.y0) / height, 0.0f, 1.0f);
        // A bell curve across the width: 1 at the middle, about 0.29 at either side, since (0.5 /
        // 0.45) squared is 1.23.
        const float glow = std::exp(-std::pow((x - r.x0 - width * 0.5f) / (width * 0.45f), 2.0f));
        return Lerp(Lerp(FromHex(0x22345C), FromHex(0x0A1226), t), FromHex(0x30487A), 0.3f * glow * (1.0f - t));
    });
    // A faint sheen along the top of the glass.
    c.PaintMask(RoundedRectMask(w, h, r.x0 + 14, r.y0 + 8, r.x1 - 14, r.y0 + 10, 1), 0, 0,
                [](int, int) { return FromHex(0xFFFFFF); }, 0.10f);
}

void PaintGroove(Canvas& c, const Rect& r, float radius, const Rgba& floor) {
    PaintSocket(c, RoundedRectMask(c.Width(), c.Height(), r.x0, r.y0, r.x1, r.y1, radius), floor);
}

void PaintGoldFrame(Canvas& c, const Rect& inner, float width, float radius) {
    const int w = c.Width(), h = c.Height();
    const Mask in = RoundedRectMask(w, h, inner.x0, inner.y0, inner.x1, inner.y1, radius);
    const Mask out = RoundedRectMask(w, h, inner.x0 - width, inner.y0 - width, inner.x1 + width, inner.y1 + width,
                                     radius + width);
    // The shadow comes from the solid outer shape, so it darkens the inside of the frame too;
    // paint the framed content after this call.
    c.PaintMask(Blurred(Shifted(out, 2, 3), 3, 2), 0, 0, [](int, int) { return Rgba{0, 0, 0, 1}; }, 0.45f);
    PaintBevel(c, MaskMinus(out, in), FromHex(0x6A3C0A), FromHex(0xFFE8A0), 2);
}

void PaintRule(Canvas& c, float x0, float x1, float y) {
    for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
        const float t = (x + 0.5f - x0) / (x1 - x0);
        // The factor 1.6 holds full strength wherever the sine reaches 0.625, roughly from 22% to
        // 78% of the length.
        const float k = std::clamp(std::sin(t * 3.14159f) * 1.6f, 0.0f, 1.0f);
        for (int dy = -1; dy <= 1; ++dy)
            c.Blend(x, static_cast<int>(y) + dy, FromHex(0xFFC860, dy == 0 ? 0.85f : 0.25f), k);
    }
}

std::vector<std::string> WrapText(TTF_Font* font, const std::string& text, int width) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        const std::string next = line.empty() ? word : line + " " + word;
        // A word wider than the limit still gets a line of its own, unbroken. Line breaks in the
        // text count as plain spaces, and blank text gives no lines.
        if (!line.empty() && LabelWidth(font, next) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = next;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void PaintInk(Canvas& c, TTF_Font* font, const std::string& text, float x, int baselineY, bool centred,
              const Rgba& ink, float opacity) {
    const TextMask t = RenderTextMask(font, text);
    if (t.mask.width == 0) return;
    // Taking originX off puts the text's origin, not the mask's edge, at the left position.
    const int left = int(std::lround(centred ? x - LabelWidth(font, text) / 2.0f : x));
    c.PaintMask(t.mask, left - t.originX, baselineY - t.baselineY, [&](int, int) { return ink; }, opacity);
}

// Returns null after printing the error; otherwise the caller must close the font.
TTF_Font* OpenFont(const ArtContext& ctx, const char* file, int size) {
    TTF_Font* font = TTF_OpenFont(ctx.Font(file).c_str(), size);
    if (!font) std::fprintf(stderr, "artgen: %s\n", TTF_GetError());
    return font;
}

bool SaveGraphic(const ArtContext& ctx, const Canvas& c, const std::string& name) {
    if (!ctx.previewDir.empty()) {
        // Names that differ just in extension share one preview and overwrite each other's.
        const std::string stem = name.substr(0, name.find_last_of('.'));
        SavePreview(c, ctx.previewDir + "/" + stem + ".png", 0, 0, c.Width(), c.Height(), 1, 0x203040);
    }
    const std::string path = ctx.Out("Graphics/" + name);
    // The match is case-sensitive: a name ending in .JPG would be written as TGA.
    if (name.ends_with(".jpg")) return SaveJpg(c, path, 92);
    if (name.ends_with(".gif")) return SaveGif(c, path);
    return SaveTga(c, path);
}
