/*
 * Replays recorded draws in software to count what each group of them costs in pixels. Each draw's
 * vertices are projected to the screen, cut into triangles and tested at pixel centres; the texels
 * under a covered centre then decide whether the fragment can change the picture and whether it is
 * opaque. A per-pixel stack of earlier fragments lets an opaque one charge those beneath it as
 * hidden, so draws must be taken in the order they were recorded. The resulting rows are sorted by
 * coverage and printed as a table.
 */
#include "pixel_census.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

namespace {

// Sets the projection's target size, the clipping bounds, the layer grid and the unit of the
// "screens" totals alike.
constexpr int kWidth = 800, kHeight = 600;

struct Point {
    double x, y;
};

uint32_t Word(BlendFactor f) { return static_cast<uint32_t>(f); }

// The vertex on screen, in pixels from the top left.
Point OnScreen(const RenderVertex& v, const Matrix4& mvp)
{
    const float in[4] = {v.x, v.y, v.z, 1.0f};
    float clip[4];
    for (int c = 0; c < 4; ++c)
        clip[c] = in[0] * mvp.m[0][c] + in[1] * mvp.m[1][c] + in[2] * mvp.m[2][c] + mvp.m[3][c];
    // Dividing by w gives -1 to 1 on both axes; y is flipped because rows count downwards. Clip
    // position (0, 0) lands on (400, 300).
    return {(clip[0] / clip[3] + 1.0) * kWidth / 2, (1.0 - clip[1] / clip[3]) * kHeight / 2};
}

// Indexed draws are read as plain lists, three vertices per triangle. Four vertices give (0,1,2)
// and (0,2,3) as a fan, but (0,1,2) and (1,2,3) as a strip. The strip's alternating winding is
// left alone, since Rasterise accepts either. Writing i + 2 < n keeps the unsigned count from
// wrapping when there are fewer than three vertices.
std::vector<std::array<size_t, 3>> Triangles(const RecordedDraw& d)
{
    std::vector<std::array<size_t, 3>> out;
    const size_t n = d.vertices.size();
    if (d.source == RecordedDraw::Source::Indexed || d.type == PrimitiveType::TriangleList) {
        for (size_t i = 0; i + 2 < n; i += 3)
            out.push_back({i, i + 1, i + 2});
    } else {
        for (size_t i = 0; i + 2 < n; ++i)
            out.push_back(d.type == PrimitiveType::TriangleFan ? std::array<size_t, 3>{0, i + 1, i + 2}
                                                               : std::array<size_t, 3>{i, i + 1, i + 2});
    }
    return out;
}

// What the texels around one sample do under the draw's blend factors (texture times diffuse;
// the level mask's alpha is a dot product of its colour with white: 2 (r + g + b) - 3).
class TexelReader {
public:
    explicit TexelReader(const RecordedDraw& d) : m_draw(d)
    {
        m_texture = d.texture(0);
        m_textured = m_texture && m_texture->width > 0 && m_texture->height > 0 &&
                     d.Get(0, StageState::ColorOp) != static_cast<uint32_t>(TextureOp::Disable);
        m_dot = d.Get(0, StageState::ColorOp) == static_cast<uint32_t>(TextureOp::DotProduct3);
        const uint32_t src = d.Get(RenderState::SrcBlend), dst = d.Get(RenderState::DestBlend);
        m_blend = d.Get(RenderState::AlphaBlendEnable) != 0;
        // Under these two settings a fragment with alpha 1 replaces what lies below; under other
        // factors the old colour may show through, so such a draw never counts as opaque.
        m_over = !m_blend || (src == Word(BlendFactor::SrcAlpha) && dst == Word(BlendFactor::InvSrcAlpha));
    }
    // Must be checked before Read, which dereferences the texture.
    bool Textured() const { return m_textured; }
    bool Over() const { return m_over; }

    // Live: some texel read can change the pixel; solid: every one gives alpha 1.
    void Read(double u, double v, bool& live, bool& solid) const
    {
        if (m_draw.Get(0, StageState::TextureTransform) != 0) {
            const Matrix4& t = m_draw.state.stages[0].textureTransform;
            // The coordinate is treated as (u, v, 1), so the offset sits in the third row. The new
            // u waits in tu because v still needs the old one.
            const double tu = u * t.m[0][0] + v * t.m[1][0] + t.m[2][0];
            v = u * t.m[0][1] + v * t.m[1][1] + t.m[2][1];
            u = tu;
        }
        const int w = m_texture->width, h = m_texture->height;
        const std::vector<uint32_t>& texels = RecordingRenderDevice::TexturePixels(m_texture);
        // Texel centres lie at half positions, so subtracting 0.5 finds the first of the 2 by 2
        // texels a bilinear filter blends. With w = 64 and u = 0.5, 31.5 floors to 31 and columns
        // 31 and 32 are read.
        const int sx = static_cast<int>(std::floor(u * w - 0.5)), sy = static_cast<int>(std::floor(v * h - 0.5));
        live = false;
        solid = true;
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                // The remainder of a negative number is negative in C++, hence the second step:
                // column -1 of 64 becomes 63.
                const int tx = ((sx + i) % w + w) % w, ty = ((sy + j) % h + h) % h;
                const uint32_t texel = texels[static_cast<size_t>(ty) * static_cast<size_t>(w) + static_cast<size_t>(tx)];
                live = live || Live(texel);
                solid = solid && Solid(texel);
            }
    }

private:
    bool Live(uint32_t argb) const
    {
        const bool alpha = (argb >> 24) != 0, colour = (argb & 0xFFFFFFu) != 0;
        const uint32_t src = m_draw.Get(RenderState::SrcBlend), dst = m_draw.Get(RenderState::DestBlend);
        // Alpha 2 (r + g + b) - 3 rises above 0 at a channel sum of 382.5 and reaches 1 at 510.
        // The limit of 380 sits a little low so that borderline texels count as live, while
        // Solid's 516 sits a little high.
        if (m_dot)
            return ChannelSum(argb) >= 380;
        if (!m_blend)
            return true;
        // m_over is also true with blending off, so that case has to be answered first.
        if (m_over)
            return alpha;
        // Additive blending adds colour times alpha, so nothing changes if either is zero.
        if (src == Word(BlendFactor::SrcAlpha) && dst == Word(BlendFactor::One))
            return alpha && colour;
        // The destination is scaled by one minus the source colour, so black leaves it as it was.
        if (src == Word(BlendFactor::Zero) && dst == Word(BlendFactor::InvSrcColor))
            return colour;
        // Unrecognised factors count as live, so the census does not understate them.
        return true;
    }
    // With some room for the filter's rounding under the dot product.
    bool Solid(uint32_t argb) const { return m_dot ? ChannelSum(argb) >= 516 : (argb >> 24) == 255; }
    static uint32_t ChannelSum(uint32_t argb) { return ((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF); }

    const RecordedDraw& m_draw;
    const RenderTexture* m_texture = nullptr;
    bool m_textured = false, m_dot = false, m_blend = false, m_over = false;
};

// Per pixel, the rows of the fragments drawn there since the last opaque one.
class Layers {
public:
    Layers() : m_below(static_cast<size_t>(kWidth) * kHeight) {}
    void Add(int x, int y, PixelCensusRow* row, bool opaque, bool mask)
    {
        std::vector<PixelCensusRow*>& below = m_below[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)];
        // If rows A and B lie on a pixel and opaque C arrives, A and B each gain one hidden pixel
        // and the list shrinks to C, which a later opaque fragment can hide in turn. A row drawn
        // twice there is listed, and charged, twice.
        if (opaque) {
            for (PixelCensusRow* under : below) {
                ++under->hidden;
                under->hiddenByMask += mask ? 1 : 0;
            }
            below.clear();
        }
        below.push_back(row);
    }

private:
    std::vector<std::vector<PixelCensusRow*>> m_below;
};

void Rasterise(const Point p[3], const RenderVertex* v[3], const RecordedDraw& d, PixelCensusRow& row, Layers& layers)
{
    // Twice the signed area. Its sign follows the winding and cancels in the weights below, so
    // both windings are filled. Zero is rejected because the weights divide by it.
    const double area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    if (area == 0.0)
        return;
    const TexelReader texels(d);
    // Full alpha at three corners means full alpha in between; likewise, zero at all three means
    // the triangle adds nothing live.
    const bool opaqueVertices = (v[0]->color >> 24) == 255 && (v[1]->color >> 24) == 255 && (v[2]->color >> 24) == 255;
    const bool anyAlpha = (v[0]->color >> 24) != 0 || (v[1]->color >> 24) != 0 || (v[2]->color >> 24) != 0;
    const bool mask = d.Get(0, StageState::ColorOp) == static_cast<uint32_t>(TextureOp::DotProduct3);
    // The bounding box is clamped to the screen; a triangle wholly outside gives an empty range or
    // no covered centres.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
    const int x1 = std::min(kWidth - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
    const int y1 = std::min(kHeight - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            double w[3];
            for (int k = 0; k < 3; ++k) {
                const Point a = p[(k + 1) % 3], b = p[(k + 2) % 3];
                // Weight of corner k, measured from the opposite edge. For corners (0,0), (4,0),
                // (0,4) the area term is 16 and the centre (0.5, 0.5) gets 0.75, 0.125 and 0.125.
                // A negative weight means the centre is outside.
                w[k] = ((b.x - a.x) * (y + 0.5 - a.y) - (x + 0.5 - a.x) * (b.y - a.y)) / area;
            }
            if (w[0] < 0 || w[1] < 0 || w[2] < 0)
                continue;
            ++row.covered;
            // An untextured draw keeps both values, leaving the vertex alphas and blend to decide.
            bool live = true, solid = true;
            if (texels.Textured())
                texels.Read(w[0] * v[0]->u + w[1] * v[1]->u + w[2] * v[2]->u,
                            w[0] * v[0]->v + w[1] * v[1]->v + w[2] * v[2]->v, live, solid);
            row.live += live && anyAlpha ? 1 : 0;
            layers.Add(x, y, &row, texels.Over() && opaqueVertices && solid, mask);
        }
}

// Half of an upright rectangle has two edges along the axes and one diagonal, so fewer than two
// such edges marks a rotated or skewed shape.
bool Turned(const Point p[3])
{
    int straight = 0;
    for (int k = 0; k < 3; ++k) {
        const Point a = p[k], b = p[(k + 1) % 3];
        straight += std::abs(a.x - b.x) < 1e-3 || std::abs(a.y - b.y) < 1e-3;
    }
    return straight < 2;
}

} // namespace

std::vector<PixelCensusRow> TakePixelCensus(const std::vector<RecordedDraw>& draws)
{
    using Key = std::tuple<int, bool, uint32_t, uint32_t, bool>;
    // Layers keeps pointers to these rows while new ones are inserted, which works because a
    // std::map never moves its elements.
    std::map<Key, PixelCensusRow> rows;
    Layers layers;
    for (size_t place = 0; place < draws.size(); ++place) {
        const RecordedDraw& d = draws[place];
        const Key key{RecordingRenderDevice::TextureSerial(d.texture(0)), d.Get(RenderState::AlphaBlendEnable) != 0,
                      d.Get(RenderState::SrcBlend), d.Get(RenderState::DestBlend),
                      d.source == RecordedDraw::Source::Indexed};
        auto [found, fresh] = rows.try_emplace(key);
        PixelCensusRow& row = found->second;
        if (fresh)
            std::tie(row.texture, row.blend, row.src, row.dst, row.indexed) = key;
        ++row.draws;
        // A negative first means no draw has been noted yet; afterwards it stays fixed while last
        // moves on.
        row.first = row.first < 0 ? static_cast<int>(place) : row.first;
        row.last = static_cast<int>(place);
        // Vertices are multiplied as row vectors, so the world matrix comes first.
        const Matrix4 mvp = d.state.Transform(TransformKind::World) * d.state.Transform(TransformKind::View) *
                            d.state.Transform(TransformKind::Projection);
        for (const auto& t : Triangles(d)) {
            const Point p[3] = {OnScreen(d.vertices[t[0]], mvp), OnScreen(d.vertices[t[1]], mvp),
                                OnScreen(d.vertices[t[2]], mvp)};
            const RenderVertex* v[3] = {&d.vertices[t[0]], &d.vertices[t[1]], &d.vertices[t[2]]};
            row.turned = row.turned || Turned(p);
            Rasterise(p, v, d, row, layers);
        }
    }
    // Rows are copied out after the last draw, because any later draw may still add to an earlier
    // row's hidden count.
    std::vector<PixelCensusRow> out;
    for (const auto& [key, row] : rows)
        out.push_back(row);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.covered > b.covered; });
    return out;
}

std::string FormatPixelCensus(const std::vector<PixelCensusRow>& rows)
{
    std::string text;
    char line[160];
    long covered = 0, live = 0, hidden = 0;
    int draws = 0;
    for (const PixelCensusRow& r : rows) {
        covered += r.covered;
        live += r.live;
        hidden += r.hidden;
        draws += r.draws;
    }
    constexpr double kScreen = double(kWidth) * kHeight;
    // Totals are in full screens of 480000 pixels, so 960000 covered prints as 2.00. Overdrawn
    // pixels count once per fragment, which lets the figure exceed 1. The table below uses
    // thousands of pixels instead.
    std::snprintf(line, sizeof line, "draws=%d pixels=%ld screens=%.2f live=%.2f hidden=%.2f\n", draws, covered,
                  covered / kScreen, live / kScreen, hidden / kScreen);
    text += line;
    text += "kpixels    klive  khidden  kbymask  draws  tex blend src dst indexed turned order\n";
    for (const PixelCensusRow& r : rows) {
        std::snprintf(line, sizeof line, "%7.1f %8.1f %8.1f %8.1f %6d %4d %5d %3u %3u %7s %6s %d-%d\n", r.covered / 1000.0,
                      r.live / 1000.0, r.hidden / 1000.0, r.hiddenByMask / 1000.0, r.draws, r.texture, r.blend ? 1 : 0,
                      r.src, r.dst, r.indexed ? "yes" : "no", r.turned ? "yes" : "no", r.first, r.last);
        text += line;
    }
    return text;
}
