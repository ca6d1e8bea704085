// The story screen: its panel, the parchment's frame, the wheel, the two scrolling texts, the
// pictures beside them, and "Gonfig\story.txt" measured from the text as it is laid out.
//
// Graphics/Story_menu.jpg 788 x 574 at the screen's centre: the parchment's bed behind the text
// window (85..447, 98..472), the picture frame (527..713, 205..385), the wheel's slot at
// (508, 478) and the SKIP plate at (560, 524).
// Graphics/Story_pergament.gif 788 x 574: the parchment's rollers above and below the window,
// clear everywhere else (a real GIF: one transparent colour).
// Graphics/Story_pergament_01.jpg and Story_pobeda.jpg 362 wide: the intro and victory texts.
// Graphics/Story_pict_01..04.jpg and Story_pict_02_02.jpg 186 x 180: a picture per part of the
// intro, and the victory's.
// Graphics/Story_koleso.jpg 44 x 890: ten frames of a brass roller turning.
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "art.h"
#include "ball_palette.h"
#include "canvas.h"
#include "level_art_kit.h"
#include "meta_art_kit.h"

namespace {

constexpr float kPanelX = 6.0f, kPanelY = 13.0f;
constexpr int kTextWidth = 362, kWindow = 374;
// Where a part is being read: this far below the window's top.
constexpr int kReadingLine = 120;

struct Part {
    const char* title;  // empty: none
    const char* text;
};

const Part kIntro[] = {
    {"The land of colour",
     "Long ago the valleys of Ormelund were a land of colour. Every spring the river carried bright pebbles of "
     "seven colours down from the mountains, and the people strung them into beads that shone like the sun on "
     "the water."},
    {"The Serpent Kings",
     "Then the Serpent Kings woke beneath the mountains. They stole the pebbles and rolled them into long chains "
     "that crawl along the old roads, on and on, towards the wells that lead down to their halls."},
    {"The grey years",
     "Wherever a chain reaches a well, the colour drains from the land. Meadows turn grey, the lakes freeze over "
     "and the birds fall silent. Twelve lands have lost their light already."},
    {"The keeper of the sling",
     "You are the last keeper of the sling. Shoot your beads into the chains: three or more of one colour burst "
     "free. Break every chain, stage by stage, win back the wells of all twelve lands, and Ormelund will shine "
     "again!"},
};

const Part kVictory[] = {
    {"Victory!",
     "The last chain is broken and the last well is sealed. Far below, the Serpent Kings sink back into their "
     "long sleep, and the pebbles roll home to the river."},
    {"",
     "Colour floods back into the valleys: the meadows turn green, the lakes thaw and sparkle, and the birds "
     "sing over every land. The people of Ormelund string their beads again, brighter than ever."},
    {"", "They will tell of the keeper of the sling for a hundred years. Thank you for playing!"},
};

struct Fonts {
    TTF_Font* title = nullptr;
    TTF_Font* body = nullptr;
    TTF_Font* big = nullptr;
    bool Open(const ArtContext& ctx) {
        title = OpenFont(ctx, "DejaVuSerif-BoldItalic.ttf", 19);
        body = OpenFont(ctx, "DejaVuSerif.ttf", 15);
        big = OpenFont(ctx, "DejaVuSerif-Bold.ttf", 26);
        return title && body && big;
    }
    ~Fonts() {
        for (TTF_Font* f : {title, body, big})
            if (f) TTF_CloseFont(f);
    }
};

const Rgba kInkBrown = FromHex(0x3A2210), kInkRed = FromHex(0x8A2A10);

float Noise(int x, int y, int seed) {
    uint32_t n = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    n = (n ^ (n >> 13)) * 1274126177u;
    return static_cast<float>((n ^ (n >> 16)) & 0xFFFF) / 65535.0f;
}

// Smooth value noise over a grid of the given cell size.
float Smooth(float x, float y, float cell, int seed) {
    const float gx = x / cell, gy = y / cell;
    const int ix = static_cast<int>(std::floor(gx)), iy = static_cast<int>(std::floor(gy));
    const float fx = gx - ix, fy = gy - iy;
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = Noise(ix, iy, seed), b = Noise(ix + 1, iy, seed), c = Noise(ix, iy + 1, seed), d = Noise(ix + 1, iy + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

void PaintParchment(Canvas& c, int seed) {
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const float n = 0.6f * Smooth(x, y, 40, seed) + 0.3f * Smooth(x, y, 9, seed + 1) + 0.1f * Noise(x, y, seed);
            const float edge = std::min(x, c.Width() - 1 - x) / 24.0f;
            Rgba p = Lerp(FromHex(0xE8D2A0), FromHex(0xF6E8C4), n);
            p = Lerp(FromHex(0xB8925A), p, std::clamp(edge, 0.0f, 1.0f) * 0.6f + 0.4f);
            c.At(x, y) = p;
        }
}

// Lays the parts out from the top; the y at which each part begins.
std::vector<int> LayOut(const Part* parts, int count, const Fonts& fonts, Canvas* c) {
    std::vector<int> starts;
    int y = 150;  // a first screen of parchment before the text comes up
    for (int i = 0; i < count; ++i) {
        starts.push_back(y);
        const Part& part = parts[i];
        if (*part.title) {
            y += 26;
            if (c) PaintInk(*c, fonts.title, part.title, kTextWidth / 2.0f, y, true, kInkRed);
            y += 16;
        }
        bool first = true;
        for (const std::string& line : WrapText(fonts.body, part.text, kTextWidth - 56)) {
            y += 22;
            if (c) PaintInk(*c, fonts.body, line, 28, y, false, kInkBrown, first ? 1.0f : 0.95f);
            first = false;
        }
        y += 40;
        // A small flourish between the parts.
        if (c && i + 1 < count)
            for (int k = -2; k <= 2; ++k) c->DrawBall(kTextWidth / 2.0f + k * 14.0f, y - 18.0f, 3.0f, FromHex(kBallColours[(k + 2 + i) % 7]), 0.0f);
    }
    starts.push_back(y + 60);
    return starts;
}

bool MakeText(const ArtContext& ctx, const Fonts& fonts, const Part* parts, int count, const char* name,
              std::vector<int>* starts) {
    *starts = LayOut(parts, count, fonts, nullptr);
    // The end of the text stands at the window's foot when the scroll stops.
    const int height = std::min(4096, std::max(starts->back() + kWindow / 2, kWindow + 1));
    Canvas c(kTextWidth, height);
    PaintParchment(c, count);
    LayOut(parts, count, fonts, &c);
    return SaveGraphic(ctx, c, name);
}

// Marks: picture k + 1 takes over once its part reaches the reading line.
bool WriteMarks(const ArtContext& ctx, const std::vector<int>& starts, int parts) {
    std::vector<int> marks{0};
    for (int k = 1; k < parts; ++k) marks.push_back(std::max(marks.back() + 1, starts[k] - kReadingLine));
    std::ofstream out(ctx.Out("Gonfig/story.txt"), std::ios::binary);
    out << parts << "\n";
    for (int k = 0; k < parts; ++k) {
        const int next = k + 1 < parts ? marks[k + 1] : starts.back();
        out << next - marks[k] << "\n";
    }
    return static_cast<bool>(out);
}

bool MakePanel(const ArtContext& ctx, const Fonts& fonts) {
    Canvas c(788, 574);
    c.FillVertical(FromHex(0x05070E), FromHex(0x020308));
    PaintFramedPanel(c, {0, 0, 788, 574}, 22);
    // The parchment's bed, the picture frame, the wheel's slot and the SKIP plate.
    PaintGroove(c, {85 - kPanelX - 14, 98 - kPanelY - 30, 447 - kPanelX + 14, 472 - kPanelY + 30}, 12, FromHex(0x070B18));
    PaintGoldFrame(c, {527 - kPanelX, 205 - kPanelY, 713 - kPanelX, 385 - kPanelY}, 7, 3);
    DrawLabel(c, fonts.big, "Chronicle", 620 - kPanelX, 150 - kPanelY, true, FromHex(0xFFF2B0), FromHex(0xF0A020),
              FromHex(0x2A1400));
    PaintRule(c, 540 - kPanelX, 700 - kPanelY, 165 - kPanelY);
    PaintGroove(c, {486 - kPanelX - 5, 433 - kPanelY - 5, 530 - kPanelX + 5, 523 - kPanelY + 5}, 8, FromHex(0x04060C));
    // SKIP and its caption, which stands above the button's middle.
    PaintGroove(c, {556 - kPanelX, 504 - kPanelY, 677 - kPanelX, 557 - kPanelY}, 14, FromHex(0x0C1430));
    c.Vignette(0.2f);
    return SaveGraphic(ctx, c, "Story_menu.jpg");
}

// A wooden rod with gold caps across the window's edge.
void PaintRoller(Canvas& c, float y0, float y1) {
    const float x0 = 66, x1 = 466;
    const Mask rod = RoundedRectMask(c.Width(), c.Height(), x0 + 14, y0 + 3, x1 - 14, y1 - 3, (y1 - y0 - 6) / 2);
    c.PaintMask(rod, 0, 0, [&](int, int y) {
        const float t = (y - y0) / (y1 - y0);
        const float light = 1.0f - std::fabs(t - 0.35f) * 1.6f;
        return Lerp(FromHex(0x3A1E0A), FromHex(0xC8884A), std::clamp(light, 0.0f, 1.0f));
    });
    for (float cx : {x0 + 10, x1 - 10}) {
        const Mask cap = RoundedRectMask(c.Width(), c.Height(), cx - 10, y0, cx + 10, y1, 5);
        PaintBevel(c, cap, FromHex(0x6A3C0A), FromHex(0xFFE8A0), 2);
    }
}

bool MakeFrame(const ArtContext& ctx) {
    Canvas c(788, 574);
    // Screen coordinates: the frame lies on the whole screen's centre like the panel.
    Canvas screen(800, 600);
    PaintRoller(screen, 80, 102);
    PaintRoller(screen, 468, 490);
    c.CopyFrom(screen, static_cast<int>(kPanelX), static_cast<int>(kPanelY), 788, 574, 0, 0);
    return SaveGraphic(ctx, c, "Story_pergament.gif");
}

bool MakeWheel(const ArtContext& ctx) {
    Canvas c(44, 890);
    for (int f = 0; f < 10; ++f)
        for (int y = 0; y < 89; ++y)
            for (int x = 0; x < 44; ++x) {
                // A brass roller seen from the front: its ridges move down a tenth of their pitch a frame.
                const float u = (x + 0.5f - 22.0f) / 20.0f;
                const float inside = std::clamp(1.0f - std::fabs(u), 0.0f, 1.0f);
                const float round = std::sqrt(std::max(0.0f, 1.0f - u * u));
                const float ridge = 0.5f + 0.5f * std::cos((y + f * 1.0f) * 2.0f * 3.14159f / 10.0f);
                Rgba brass = Lerp(FromHex(0x4A2A08), FromHex(0xF0C060), round * (0.65f + 0.35f * ridge));
                if (std::fabs(u + 0.35f) < 0.12f) brass = Lerp(brass, FromHex(0xFFF4D0), 0.5f * round);
                c.At(x, f * 89 + y) = Lerp(FromHex(0x04060C), brass, std::clamp(inside * 8.0f, 0.0f, 1.0f));
            }
    return SaveGraphic(ctx, c, "Story_koleso.jpg");
}

// The pictures: a sky, hills and what each part tells.
void PaintSky(Canvas& c, uint32_t top, uint32_t bottom) {
    c.FillVertical(FromHex(top), FromHex(bottom));
}
void PaintHills(Canvas& c, uint32_t colour, float base, float height, float phase) {
    for (int x = 0; x < c.Width(); ++x) {
        const float top = base - height * (0.6f + 0.4f * std::sin(x * 0.045f + phase)) - 6.0f * std::sin(x * 0.13f + phase);
        for (int y = static_cast<int>(top); y < c.Height(); ++y)
            c.Blend(x, y, FromHex(colour), std::clamp(y - top + 1.0f, 0.0f, 1.0f));
    }
}
void PaintRiver(Canvas& c, uint32_t colour) {
    for (int y = 110; y < c.Height(); ++y) {
        const float t = (y - 110.0f) / 70.0f;
        const float centre = 93.0f + 30.0f * std::sin(t * 3.0f), half = 4.0f + 26.0f * t;
        for (int x = static_cast<int>(centre - half); x <= static_cast<int>(centre + half); ++x)
            if (x >= 0 && x < c.Width()) c.Blend(x, y, FromHex(colour), 0.85f);
    }
}
void PaintChain(Canvas& c, float y, float amplitude, int count, float size, bool grey) {
    for (int i = 0; i < count; ++i) {
        const float x = 14.0f + i * (size * 1.9f);
        const uint32_t colour = grey ? 0x8A8A90 : kBallColours[(i * 3) % 7];
        c.DrawBall(x, y + amplitude * std::sin(x * 0.05f), size, FromHex(colour));
    }
}

bool SavePicture(const ArtContext& ctx, Canvas& c, const char* name) {
    PaintGoldFrame(c, {2, 2, 184, 178}, 2, 2);
    return SaveGraphic(ctx, c, name);
}

bool MakePictures(const ArtContext& ctx) {
    Canvas land(186, 180);
    PaintSky(land, 0x6AB8F0, 0xD8F0FF);
    land.DrawGlow(140, 40, 30, FromHex(0xFFF0A0), 0.9f);
    PaintHills(land, 0x5AA848, 120, 40, 0.5f);
    PaintHills(land, 0x3C8A3A, 150, 20, 2.0f);
    PaintRiver(land, 0x4A9AE0);
    for (int i = 0; i < 7; ++i) land.DrawBall(70.0f + i * 9.0f, 165.0f - (i % 2) * 6.0f, 4.0f, FromHex(kBallColours[i]), 0.0f);

    Canvas kings(186, 180);
    PaintSky(kings, 0x1A1030, 0x5A3050);
    PaintHills(kings, 0x2A1A2A, 110, 60, 1.0f);
    kings.DrawGlow(150, 150, 26, FromHex(0xFF5020), 0.9f);
    PaintChain(kings, 140, 8, 8, 8, false);
    for (float x : {40.0f, 120.0f}) kings.DrawGlow(x, 60, 6, FromHex(0xFF3010), 0.9f);

    Canvas grey(186, 180);
    PaintSky(grey, 0x6A7078, 0xA8ACB0);
    PaintHills(grey, 0x70747A, 125, 35, 0.2f);
    for (int y = 140; y < 180; ++y)
        for (int x = 0; x < 186; ++x) grey.Blend(x, y, FromHex(0xD8E4EC), 0.8f);
    PaintChain(grey, 128, 4, 6, 7, true);

    Canvas sling(186, 180);
    PaintSky(sling, 0x204080, 0x80A0E0);
    PaintHills(sling, 0x2A5A3A, 150, 20, 1.2f);
    PaintChain(sling, 70, 10, 7, 9, false);
    for (int k = 0; k < 10; ++k) sling.DrawGlow(93.0f + 30.0f * std::cos(k * 0.63f), 70.0f + 30.0f * std::sin(k * 0.63f), 6, FromHex(0xFFE080), 0.9f);
    sling.DrawBall(93, 160, 12, FromHex(0xC09050));
    sling.DrawBall(93, 140, 9, FromHex(kBallColours[3]));

    Canvas victory(186, 180);
    PaintSky(victory, 0xF8A860, 0xFFE8B0);
    victory.DrawGlow(93, 120, 60, FromHex(0xFFF0C0), 1.0f);
    for (int i = 0; i <= 12; ++i) {
        const float a = 3.14159f * (1.0f - i / 12.0f);
        victory.DrawBall(93.0f + 70.0f * std::cos(a), 125.0f - 70.0f * std::sin(a), 7.0f, FromHex(kBallColours[i % 7]));
    }
    PaintHills(victory, 0x4AA848, 150, 25, 0.8f);
    PaintRiver(victory, 0x58B0F0);

    return SavePicture(ctx, land, "Story_pict_01.jpg") && SavePicture(ctx, kings, "Story_pict_02.jpg") &&
           SavePicture(ctx, grey, "Story_pict_03.jpg") && SavePicture(ctx, sling, "Story_pict_04.jpg") &&
           SavePicture(ctx, victory, "Story_pict_02_02.jpg");
}

}  // namespace

bool MakeStoryArt(const ArtContext& ctx) {
    Fonts fonts;
    if (!fonts.Open(ctx)) return false;
    std::vector<int> intro, victory;
    const int parts = static_cast<int>(std::size(kIntro));
    return MakeText(ctx, fonts, kIntro, parts, "Story_pergament_01.jpg", &intro) &&
           MakeText(ctx, fonts, kVictory, static_cast<int>(std::size(kVictory)), "Story_pobeda.jpg", &victory) &&
           WriteMarks(ctx, intro, parts) && MakePanel(ctx, fonts) && MakeFrame(ctx) && MakeWheel(ctx) &&
           MakePictures(ctx);
}
