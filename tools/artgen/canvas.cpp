/*
 * Keeps a picture as rows of premultiplied float pixels, draws into it and writes it out as image
 * files. Masks are reshaped on their own by blurring, growing or shifting, then laid on a canvas
 * through Blend or AddLight, which do the compositing and skip positions outside the picture. The
 * fills and CopyFrom overwrite pixels instead. Colours stay premultiplied until ToRgba8 divides
 * the alpha out and rounds to bytes, and the TGA, PNG and JPEG writers here start from those
 * bytes.
 */
#include "canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Clamping comes first because a value outside 0..1 would wrap round in the cast. 0.5 gives 127.5,
// which lround takes up to 128.
uint8_t ToByte(float v) { return uint8_t(std::lround(Clamp01(v) * 255.0f)); }

}  // namespace

Rgba Lerp(const Rgba& x, const Rgba& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Rgba Opaque(float r, float g, float b) { return {r, g, b, 1.0f}; }

// Bits above the low 24 are ignored. 0xF08A18 at alpha 0.5 has red 240 / 255 = 0.94, stored as
// 0.47.
Rgba FromHex(uint32_t rgb, float alpha) {
    float r = ((rgb >> 16) & 255) / 255.0f, g = ((rgb >> 8) & 255) / 255.0f, b = (rgb & 255) / 255.0f;
    return {r * alpha, g * alpha, b * alpha, alpha};
}

// Reads outside the mask give zero, so the filters below can run their windows over the border
// without checks of their own.
float Mask::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
    return v[size_t(y) * width + x];
}

// Box blur, rows then columns, repeated because several box passes come close to a Gaussian. The
// running sum makes the cost independent of the radius. The result keeps the input's size, so
// softness that would spread past the border is cut off.
Mask Blurred(const Mask& m, int radius, int passes) {
    Mask cur = m;
    if (radius <= 0) return cur;
    Mask tmp(m.width, m.height);
    float norm = 1.0f / float(2 * radius + 1);
    for (int p = 0; p < passes; ++p) {
        for (int y = 0; y < m.height; ++y) {
            float sum = 0;
            for (int x = -radius; x <= radius; ++x) sum += cur.At(x, y);
            for (int x = 0; x < m.width; ++x) {
                tmp.Ref(x, y) = sum * norm;
                // Slides the window one pixel: with radius 2 at x = 3 it covers 1..5, so 6 enters
                // and 1 leaves.
                sum += cur.At(x + radius + 1, y) - cur.At(x - radius, y);
            }
        }
        // Columns read tmp and write cur, so the running sum does not meet values already
        // replaced. cur is then the input of the next pass.
        for (int x = 0; x < m.width; ++x) {
            float sum = 0;
            for (int y = -radius; y <= radius; ++y) sum += tmp.At(x, y);
            for (int y = 0; y < m.height; ++y) {
                cur.Ref(x, y) = sum * norm;
                sum += tmp.At(x, y + radius + 1) - tmp.At(x, y - radius);
            }
        }
    }
    return cur;
}

// Each pixel takes the strongest neighbour within the radius, weighted to fade over the last
// pixel. With radius 2, a neighbour at distance 1.41 counts fully and one at distance 2 counts
// half. The cost grows with the square of the radius.
Mask Dilated(const Mask& m, float radius) {
    Mask out(m.width, m.height);
    int r = int(std::ceil(radius));
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            float best = 0;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    float d = std::sqrt(float(dx * dx + dy * dy));
                    float w = Clamp01(radius + 0.5f - d);
                    if (w > 0) best = std::max(best, m.At(x + dx, y + dy) * w);
                }
            out.Ref(x, y) = best;
        }
    return out;
}

// Reads backwards from the target, so a positive dx moves the content right. What leaves the mask
// is lost and the gap is filled with zero.
Mask Shifted(const Mask& m, int dx, int dy) {
    Mask out(m.width, m.height);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) out.Ref(x, y) = m.At(x - dx, y - dy);
    return out;
}

Canvas::Canvas(int width, int height) : width_(width), height_(height), px_(size_t(width) * height) {}

void Canvas::Blend(int x, int y, const Rgba& c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Rgba& d = At(x, y);
    // Coverage scales alpha and colour alike, which keeps the result premultiplied. Opaque white
    // at coverage 0.25 over opaque black gives colour 0.25 and alpha 0.25 + 0.75 = 1.
    float a = Clamp01(c.a * coverage);
    float k = 1.0f - a;
    d.r = c.r * coverage + d.r * k;
    d.g = c.g * coverage + d.g * k;
    d.b = c.b * coverage + d.b * k;
    d.a = a + d.a * k;
}

void Canvas::AddLight(int x, int y, const Rgba& c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Rgba& d = At(x, y);
    d.r = std::min(d.r + c.r * coverage, 1.0f);
    d.g = std::min(d.g + c.g * coverage, 1.0f);
    d.b = std::min(d.b + c.b * coverage, 1.0f);
    // Light raises alpha too, so a glow shows on a transparent canvas. The outer max keeps alpha
    // from dropping.
    d.a = std::max(d.a, std::min(d.a + c.a * coverage, 1.0f));
    // Premultiplied colour may not exceed alpha, or ToRgba8 would divide to more than 1 and clip
    // the hue.
    d.r = std::min(d.r, d.a);
    d.g = std::min(d.g, d.a);
    d.b = std::min(d.b, d.a);
}

void Canvas::FillVertical(const Rgba& top, const Rgba& bottom) {
    for (int y = 0; y < height_; ++y) {
        // The last row reaches bottom exactly. The max avoids 0 / 0 on a picture one row high,
        // which gets the top colour.
        Rgba c = Lerp(top, bottom, float(y) / float(std::max(1, height_ - 1)));
        for (int x = 0; x < width_; ++x) At(x, y) = c;
    }
}

void Canvas::FillRadial(float cx, float cy, float radius, const Rgba& inner, const Rgba& outer) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
            float t = Clamp01(d);
            // Smoothstep easing hides the edges of the gradient: t = 0.25 becomes 0.16. Beyond the
            // radius t stays 1, so outer fills the rest.
            At(x, y) = Lerp(inner, outer, t * t * (3 - 2 * t));
        }
}

void Canvas::Vignette(float strength) {
    float cx = width_ * 0.5f, cy = height_ * 0.5f;
    // The corner distance makes d equal 1 in the corners. Strength 0.4 darkens them to 0.6, but
    // only to 0.9 halfway out. Alpha is left as it was.
    float maxd = std::hypot(cx, cy);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            float d = std::hypot(x - cx, y - cy) / maxd;
            float k = 1.0f - strength * d * d;
            Rgba& p = At(x, y);
            p.r *= k;
            p.g *= k;
            p.b *= k;
        }
}

void Canvas::DrawBall(float cx, float cy, float radius, const Rgba& base, float shadow) {
    // Contact shadow first, slightly below.
    if (shadow > 0) {
        float sr = radius * 1.05f;
        for (int y = int(cy); y <= int(cy + radius * 1.6f); ++y)
            for (int x = int(cx - sr * 1.2f); x <= int(cx + sr * 1.2f); ++x) {
                float dx = (x + 0.5f - cx) / (sr * 1.1f), dy = (y + 0.5f - cy - radius * 0.35f) / (sr * 0.95f);
                float d = std::sqrt(dx * dx + dy * dy);
                float c = Clamp01(1.0f - d) * shadow;
                // Squaring softens the rim and also lowers the peak: a shadow of 0.45 reaches only
                // about 0.2 at its centre.
                if (c > 0) Blend(x, y, Rgba{0, 0, 0, 1}, c * c);
            }
    }
    // Direction to the light, up and left towards the viewer since y grows downwards. Its length
    // is almost 1, so diff needs no normalising.
    float lx = -0.45f, ly = -0.55f, lz = 0.70f;
    for (int y = int(cy - radius - 2); y <= int(cy + radius + 2); ++y)
        for (int x = int(cx - radius - 2); x <= int(cx + radius + 2); ++x) {
            // 4x4 supersampling for a clean edge.
            Rgba acc;
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    float px = (x + (sx + 0.5f) / 4 - cx) / radius, py = (y + (sy + 0.5f) / 4 - cy) / radius;
                    float rr = px * px + py * py;
                    if (rr > 1.0f) continue;
                    // Depth of the unit sphere at this point, 1 in the middle and 0 at the
                    // outline. It serves as the normal's z and drives the rim and edge terms.
                    float nz = std::sqrt(1.0f - rr);
                    float diff = std::max(0.0f, px * lx + py * ly + nz * lz);
                    float light = 0.28f + 0.85f * diff;
                    // Reflected light from below, the glassy look.
                    float rim = std::pow(1.0f - nz, 2.0f) * std::max(0.0f, py) * 0.6f;
                    // Both highlights centre on (-0.38, -0.42), towards the light: a small sharp
                    // one and a wide faint one.
                    float hx = px + 0.38f, hy = py + 0.42f;
                    float spec = std::exp(-(hx * hx + hy * hy) * 38.0f) * 0.95f;
                    float spec2 = std::exp(-(hx * hx + hy * hy) * 6.0f) * 0.18f;
                    // Shading works on straight colour, so the alpha is divided out, with a floor
                    // against zero. The ball itself is drawn opaque whatever base.a is.
                    float r = base.r / std::max(base.a, 1e-4f), g = base.g / std::max(base.a, 1e-4f),
                          b = base.b / std::max(base.a, 1e-4f);
                    float edge = 1.0f - 0.35f * std::pow(1.0f - nz, 3.0f);
                    acc.r += std::min(1.0f, (r * light + r * rim + 0.3f * rim) * edge + spec + spec2);
                    acc.g += std::min(1.0f, (g * light + g * rim + 0.3f * rim) * edge + spec + spec2);
                    acc.b += std::min(1.0f, (b * light + b * rim + 0.3f * rim) * edge + spec + spec2);
                    ++hits;
                }
            if (!hits) continue;
            // Colour is averaged over the samples that hit and coverage over all 16, so the
            // outline fades without darkening: 4 hits give a quarter coverage.
            float cov = hits / 16.0f;
            Blend(x, y, Rgba{acc.r / hits, acc.g / hits, acc.b / hits, 1.0f}, cov);
        }
}

void Canvas::DrawGlow(float cx, float cy, float radius, const Rgba& colour, float intensity) {
    for (int y = int(cy - radius); y <= int(cy + radius); ++y)
        for (int x = int(cx - radius); x <= int(cx + radius); ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
            if (d >= 1.0f) continue;
            // Squared falloff: half the radius out, the light is a quarter of intensity.
            float c = (1.0f - d);
            AddLight(x, y, colour, c * c * intensity);
        }
}

std::vector<uint8_t> Canvas::ToRgba8() const {
    std::vector<uint8_t> out(size_t(width_) * height_ * 4);
    for (size_t i = 0; i < px_.size(); ++i) {
        const Rgba& p = px_[i];
        float a = Clamp01(p.a);
        // Almost transparent pixels come out black rather than dividing by nearly zero. Otherwise
        // 0.3 at alpha 0.5 becomes 0.6, byte 153.
        float inv = a > 1e-5f ? 1.0f / a : 0.0f;
        out[i * 4 + 0] = ToByte(p.r * inv);
        out[i * 4 + 1] = ToByte(p.g * inv);
        out[i * 4 + 2] = ToByte(p.b * inv);
        out[i * 4 + 3] = ToByte(a);
    }
    return out;
}

void Canvas::CopyFrom(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int ax = sx + x, ay = sy + y, bx = dx + x, by = dy + y;
            if (ax < 0 || ay < 0 || ax >= src.width_ || ay >= src.height_) continue;
            if (bx < 0 || by < 0 || bx >= width_ || by >= height_) continue;
            At(bx, by) = src.At(ax, ay);
        }
}

bool SaveTga(const Canvas& c, const std::string& path) {
    std::vector<uint8_t> rgba = c.ToRgba8();
    uint8_t header[18] = {};
    header[2] = 2;  // uncompressed true colour
    // Sizes are stored as 16 bits, low byte first: a width of 300 is 44, then 1.
    header[12] = uint8_t(c.Width() & 255);
    header[13] = uint8_t(c.Width() >> 8);
    header[14] = uint8_t(c.Height() & 255);
    header[15] = uint8_t(c.Height() >> 8);
    header[16] = 32;
    header[17] = 0x28;  // 8 alpha bits, top row first
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(header, 1, sizeof header, f) == sizeof header;
    std::vector<uint8_t> bgra(rgba.size());
    for (size_t i = 0; i < rgba.size(); i += 4) {
        bgra[i] = rgba[i + 2];
        bgra[i + 1] = rgba[i + 1];
        bgra[i + 2] = rgba[i];
        bgra[i + 3] = rgba[i + 3];
    }
    ok = ok && std::fwrite(bgra.data(), 1, bgra.size(), f) == bgra.size();
    // fclose stands first so the file is closed even after a failed write, and its result reports
    // data that could not be flushed.
    return std::fclose(f) == 0 && ok;
}

namespace {

// The surface borrows the bytes in storage without copying them, so storage must outlive it and
// stay unresized. The packed format name means R, G, B, A byte order on a little-endian machine.
SDL_Surface* ToSurface(const Canvas& c, std::vector<uint8_t>& storage) {
    storage = c.ToRgba8();
    return SDL_CreateRGBSurfaceWithFormatFrom(storage.data(), c.Width(), c.Height(), 32, c.Width() * 4,
                                              SDL_PIXELFORMAT_ABGR8888);
}

}  // namespace

bool SavePng(const Canvas& c, const std::string& path) {
    std::vector<uint8_t> storage;
    SDL_Surface* s = ToSurface(c, storage);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

bool SaveJpg(const Canvas& c, const std::string& path, int quality) {
    std::vector<uint8_t> storage;
    SDL_Surface* s = ToSurface(c, storage);
    if (!s) return false;
    // JPEG has no alpha, so it is dropped here. The converted surface owns its pixels, which is
    // why s can be freed before saving.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(s);
    if (!rgb) return false;
    bool ok = IMG_SaveJPG(rgb, path.c_str(), quality) == 0;
    SDL_FreeSurface(rgb);
    return ok;
}

bool SavePreview(const Canvas& c, const std::string& path, int x, int y, int w, int h, int scale,
                 uint32_t background) {
    Canvas out(w * scale, h * scale);
    Rgba bg = FromHex(background);
    for (int py = 0; py < out.Height(); ++py)
        for (int px = 0; px < out.Width(); ++px) {
            out.At(px, py) = bg;
            // Integer division repeats each source pixel scale times both ways: at scale 4, output
            // columns 8..11 all show source column x + 2.
            int sx = x + px / scale, sy = y + py / scale;
            if (sx < c.Width() && sy < c.Height()) out.Blend(px, py, c.At(sx, sy), 1.0f);
        }
    return SavePng(out, path);
}
