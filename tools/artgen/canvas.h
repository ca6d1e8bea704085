#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A premultiplied-alpha float picture with the few drawing operations the art needs.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

Rgba Lerp(const Rgba& x, const Rgba& y, float t);
Rgba Opaque(float r, float g, float b);
Rgba FromHex(uint32_t rgb, float alpha = 1.0f);  // straight colour, alpha applied (premultiplied)

// Greyscale coverage map (0..1), used as a mask for text, glows and outlines.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<float> v;

    Mask() = default;
    Mask(int w, int h) : width(w), height(h), v(size_t(w) * h, 0.0f) {}
    float At(int x, int y) const;
    float& Ref(int x, int y) { return v[size_t(y) * width + x]; }
};

Mask Blurred(const Mask& m, int radius, int passes = 3);
Mask Dilated(const Mask& m, float radius);
Mask Shifted(const Mask& m, int dx, int dy);

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgba& At(int x, int y) { return px_[size_t(y) * width_ + x]; }
    const Rgba& At(int x, int y) const { return px_[size_t(y) * width_ + x]; }

    // Source-over of a premultiplied colour with extra coverage.
    void Blend(int x, int y, const Rgba& c, float coverage = 1.0f);
    // Additive light (premultiplied colour times coverage).
    void AddLight(int x, int y, const Rgba& c, float coverage);

    void FillVertical(const Rgba& top, const Rgba& bottom);
    void FillRadial(float cx, float cy, float radius, const Rgba& inner, const Rgba& outer);
    void Vignette(float strength);

    // Colour per pixel from a callback, laid through a mask at (ox, oy).
    template <class F>
    void PaintMask(const Mask& m, int ox, int oy, F colourAt, float opacity = 1.0f) {
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x) {
                float c = m.v[size_t(y) * m.width + x] * opacity;
                int tx = ox + x, ty = oy + y;
                if (c <= 0.0f || tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
                Blend(tx, ty, colourAt(tx, ty), c);
            }
    }
    template <class F>
    void GlowMask(const Mask& m, int ox, int oy, F colourAt, float opacity = 1.0f) {
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x) {
                float c = m.v[size_t(y) * m.width + x] * opacity;
                int tx = ox + x, ty = oy + y;
                if (c <= 0.0f || tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
                AddLight(tx, ty, colourAt(tx, ty), c);
            }
    }

    // A lit glass-like ball: base colour, soft shading, rim light and a specular spot.
    void DrawBall(float cx, float cy, float radius, const Rgba& base, float shadow = 0.45f);
    // Soft round light spot.
    void DrawGlow(float cx, float cy, float radius, const Rgba& colour, float intensity);

    // 8-bit straight-alpha RGBA rows, top row first.
    std::vector<uint8_t> ToRgba8() const;
    void CopyFrom(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy);

private:
    int width_;
    int height_;
    std::vector<Rgba> px_;
};

// Writers. Each returns false on an I/O error.
bool SaveTga(const Canvas& c, const std::string& path);
bool SavePng(const Canvas& c, const std::string& path);
bool SaveJpg(const Canvas& c, const std::string& path, int quality);
// Palette picture with one transparent colour key (alpha below one half becomes the key).
bool SaveGif(const Canvas& c, const std::string& path);

// A PNG of a region laid over a flat background and enlarged, for looking at small art.
bool SavePreview(const Canvas& c, const std::string& path, int x, int y, int w, int h, int scale, uint32_t background);
