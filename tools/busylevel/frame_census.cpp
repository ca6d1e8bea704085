// Where the pixels of the busy level's frame go: plays the busiest two-path level (both chains
// full, their fronts in the warning) on the recording device, then adds up the screen area of
// each draw of one frame (triangles clipped to the 800 x 600 picture), grouped by texture and
// blend factors, largest first. Areas estimate the rasteriser's fragments.
//   busy-frame-census [--frames N]   (run in the game folder, beside data.dat)
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/application.h"
#include "busy_level.h"
#include "level/gameplay.h"
#include "level/level_mode.h"
#include "platform/clock.h"
#include "platform/recording_render_device.h"
#include "profile/profile_manager.h"

namespace {

struct Point {
    double x, y;
};

// The part of a polygon inside the picture (one clipping pass per edge).
std::vector<Point> ClipToPicture(std::vector<Point> poly)
{
    struct Edge {
        int axis;
        double bound;
        bool keepBelow;
    } edges[] = {{0, 0.0, false}, {0, 800.0, true}, {1, 0.0, false}, {1, 600.0, true}};
    for (const Edge& e : edges) {
        std::vector<Point> out;
        auto inside = [&](const Point& p) {
            const double v = e.axis == 0 ? p.x : p.y;
            return e.keepBelow ? v <= e.bound : v >= e.bound;
        };
        for (size_t i = 0; i < poly.size(); ++i) {
            const Point a = poly[i], b = poly[(i + 1) % poly.size()];
            if (inside(a))
                out.push_back(a);
            if (inside(a) != inside(b)) {
                const double va = e.axis == 0 ? a.x : a.y, vb = e.axis == 0 ? b.x : b.y;
                const double t = (e.bound - va) / (vb - va);
                out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
            }
        }
        poly = out;
    }
    return poly;
}

double Area(const std::vector<Point>& poly)
{
    double twice = 0.0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Point a = poly[i], b = poly[(i + 1) % poly.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2.0;
}

// The vertex on screen, in pixels from the top left.
Point OnScreen(const RenderVertex& v, const Matrix4& mvp)
{
    const float in[4] = {v.x, v.y, v.z, 1.0f};
    float clip[4];
    for (int c = 0; c < 4; ++c)
        clip[c] = in[0] * mvp.m[0][c] + in[1] * mvp.m[1][c] + in[2] * mvp.m[2][c] + mvp.m[3][c];
    return {(clip[0] / clip[3] + 1.0) * 400.0, (1.0 - clip[1] / clip[3]) * 300.0};
}

struct Tally {
    int draws = 0;
    int first = -1, last = -1;  // places in the frame's order
    double pixels = 0.0;
    long covered = 0;     // pixel centres inside
    long live = 0;        // of those, the ones whose filtered texels can change the pixel
    bool turned = false;  // some triangle with fewer than two level or upright edges
};

// Whether a texel can change the screen under the draw's blend factors (texture times diffuse).
bool LiveTexel(uint32_t argb, uint32_t src, uint32_t dst)
{
    const bool alpha = (argb >> 24) != 0, colour = (argb & 0xFFFFFFu) != 0;
    const auto f = [](BlendFactor b) { return static_cast<uint32_t>(b); };
    if (src == f(BlendFactor::SrcAlpha) && dst == f(BlendFactor::InvSrcAlpha))
        return alpha;
    if (src == f(BlendFactor::SrcAlpha) && dst == f(BlendFactor::One))
        return alpha && colour;
    if (src == f(BlendFactor::Zero) && dst == f(BlendFactor::InvSrcColor))
        return colour;
    return true;
}

// Counts the pixel centres a triangle covers and those among them that read a live texel
// (bilinear: the 2 x 2 texels around the sample, wrapped).
void Rasterise(const Point p[3], const RenderVertex* v[3], const RecordedDraw& d, Tally& t)
{
    const RenderTexture* tex = d.texture(0);
    const std::vector<uint32_t>* texels = tex ? &RecordingRenderDevice::TexturePixels(tex) : nullptr;
    const bool textured = texels && tex->width > 0 && tex->height > 0 &&
                          d.Get(0, StageState::ColorOp) != static_cast<uint32_t>(TextureOp::Disable);
    const Matrix4& tm = d.state.stages[0].textureTransform;
    const bool transform = d.Get(0, StageState::TextureTransform) != 0;
    const double area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    if (area == 0.0)
        return;
    const int x0 = std::max(0, (int)std::floor(std::min({p[0].x, p[1].x, p[2].x})));
    const int x1 = std::min(799, (int)std::ceil(std::max({p[0].x, p[1].x, p[2].x})));
    const int y0 = std::max(0, (int)std::floor(std::min({p[0].y, p[1].y, p[2].y})));
    const int y1 = std::min(599, (int)std::ceil(std::max({p[0].y, p[1].y, p[2].y})));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            double w[3];
            for (int k = 0; k < 3; ++k) {
                const Point a = p[(k + 1) % 3], b = p[(k + 2) % 3];
                w[k] = ((b.x - a.x) * (cy - a.y) - (cx - a.x) * (b.y - a.y)) / area;
            }
            if (w[0] < 0 || w[1] < 0 || w[2] < 0)
                continue;
            ++t.covered;
            bool diffuse = false;
            for (int k = 0; k < 3; ++k)
                diffuse = diffuse || (v[k]->color >> 24) != 0;
            if (!textured) {
                t.live += diffuse ? 1 : 0;
                continue;
            }
            double u = 0, vv = 0;
            for (int k = 0; k < 3; ++k) {
                u += w[k] * v[k]->u;
                vv += w[k] * v[k]->v;
            }
            if (transform) {
                const double tu = u * tm.m[0][0] + vv * tm.m[1][0] + tm.m[2][0];
                vv = u * tm.m[0][1] + vv * tm.m[1][1] + tm.m[2][1];
                u = tu;
            }
            const int sx = (int)std::floor(u * tex->width - 0.5), sy = (int)std::floor(vv * tex->height - 0.5);
            bool live = false;
            for (int j = 0; j < 2 && !live; ++j)
                for (int i = 0; i < 2 && !live; ++i) {
                    const int tx = ((sx + i) % tex->width + tex->width) % tex->width;
                    const int ty = ((sy + j) % tex->height + tex->height) % tex->height;
                    live = LiveTexel((*texels)[(size_t)ty * tex->width + tx], d.Get(RenderState::SrcBlend),
                                     d.Get(RenderState::DestBlend));
                }
            t.live += live && diffuse ? 1 : 0;
        }
}

void Census(const std::vector<RecordedDraw>& draws)
{
    using Key = std::tuple<int, uint32_t, uint32_t, uint32_t, int>;
    std::map<Key, Tally> tallies;
    double total = 0.0;
    for (const RecordedDraw& d : draws) {
        const Matrix4 mvp = d.state.Transform(TransformKind::World) * d.state.Transform(TransformKind::View) *
                            d.state.Transform(TransformKind::Projection);
        std::vector<Point> corners;
        for (const RenderVertex& v : d.vertices)
            corners.push_back(OnScreen(v, mvp));
        std::vector<std::array<size_t, 3>> triangles;
        const bool list = d.source == RecordedDraw::Source::Indexed || d.type == PrimitiveType::TriangleList;
        for (size_t i = 0; i + 2 < corners.size(); i += list ? 3 : 1)
            triangles.push_back(d.type == PrimitiveType::TriangleFan && !list ? std::array<size_t, 3>{0, i + 1, i + 2}
                                                                             : std::array<size_t, 3>{i, i + 1, i + 2});
        Tally& t = tallies[{RecordingRenderDevice::TextureSerial(d.texture(0)), d.Get(RenderState::AlphaBlendEnable),
                            d.Get(RenderState::SrcBlend), d.Get(RenderState::DestBlend),
                            d.source == RecordedDraw::Source::Indexed ? 1 : 0}];
        ++t.draws;
        const int place = static_cast<int>(&d - draws.data());
        t.first = t.first < 0 ? place : t.first;
        t.last = place;
        for (const auto& tri : triangles) {
            if (tri[2] >= corners.size())
                break;
            const std::vector<Point> poly = {corners[tri[0]], corners[tri[1]], corners[tri[2]]};
            int straight = 0;
            for (size_t k = 0; k < 3; ++k) {
                const Point a = poly[k], b = poly[(k + 1) % 3];
                straight += std::abs(a.x - b.x) < 1e-3 || std::abs(a.y - b.y) < 1e-3;
            }
            t.turned = t.turned || straight < 2;
            const RenderVertex* tv[3] = {&d.vertices[tri[0]], &d.vertices[tri[1]], &d.vertices[tri[2]]};
            Rasterise(poly.data(), tv, d, t);
            const double area = Area(ClipToPicture(poly));
            t.pixels += area;
            total += area;
        }
    }
    std::vector<std::pair<Key, Tally>> rows(tallies.begin(), tallies.end());
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second.pixels > b.second.pixels; });
    std::printf("draws=%zu pixels=%.0f screens=%.2f\n", draws.size(), total, total / (800.0 * 600.0));
    std::printf("%8s %8s %6s %5s %4s %4s %7s %6s %s\n", "kpixels", "klive", "draws", "tex", "src", "dst", "indexed",
                "blend", "turned  order");
    long live = 0;
    for (const auto& [key, t] : rows) {
        live += t.live;
        std::printf("%8.1f %8.1f %6d %5d %4u %4u %7d %6u %-6s %d-%d\n", t.pixels / 1000.0, t.live / 1000.0, t.draws,
                    std::get<0>(key), std::get<2>(key), std::get<3>(key), std::get<4>(key), std::get<1>(key),
                    t.turned ? "yes" : "no", t.first, t.last);
    }
    std::printf("live pixels=%ld screens=%.2f\n", live, live / (800.0 * 600.0));
}

}  // namespace

int main(int argc, char** argv)
{
    int frames = 120;
    if (argc == 3 && std::string(argv[1]) == "--frames")
        frames = std::atoi(argv[2]);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    CFixedStepClock clock{1.0 / 60.0};
    RecordingWindow window;
    CApplication app{&clock};
    window.recorder().SetCallLogging(false);
    app.SetFullscreenOverride(0);
    if (!app.Init(&window)) {
        std::fputs("busy-frame-census: the application did not start\n", stderr);
        return 1;
    }
    auto run = [&](int n) {
        for (int i = 0; i < n; ++i) {
            app.Frame();
            window.recorder().ClearRecords();
        }
    };
    CLevelKey key{0, 0, 0};
    if (!LongestTwoPathLevel(&key)) {
        std::fputs("busy-frame-census: no two-path flask level\n", stderr);
        return 1;
    }
    app.RequestStartMode(kModeMap);
    run(1);
    CPlayerInfo* player = GetPlayerInfo();
    *player = CPlayerInfo();
    player->levelKey = key;
    player->hintBits = ~0u;
    CGamePlay* gameplay = CGamePlay::Instance();
    gameplay->LoadLevelGeometry(key);
    CLevelParams& record = gameplay->GetLevelParams(key);
    for (DifficultyParams& d : record.difficulty)
        d.BEGIN_SPEED = d.NORMAL_SPEED = d.END_SPEED = 0.0f;
    const std::vector<float> lengths = PathLengths(record);
    for (size_t i = 0; i < lengths.size() && i < 2; ++i)
        player->savedChains[i] = FullChain(lengths[i], 300.0f);
    app.RequestStartMode(kModeLevel);
    run(4);
    app.SetLeftButton(1);
    run(1);
    app.SetLeftButton(0);
    run(frames);
    app.Frame();
    std::printf("level %d-%d after %d frames of play\n", key.world, key.level, frames);
    Census(window.recorder().draws());
    return 0;
}
