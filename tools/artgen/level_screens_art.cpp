// The level's boxes and pages.
//
// Graphics/NoButton_menu.jpg (+ _alpha) 376 x 141: the info box behind up to three lines of text
// at y 270..310 of the screen (the box's rows 40..80).
// Graphics/Final_image.jpg 800 x 600: the final picture, the button at (246, 567) left free.
// Graphics/menu_ingame_help_1.tga .. _9.tga: the in-level help pages, English text. Pages 2, 4
// and 5 are shown beside the panel or a ball and stay within 400 x 130; the others are centred.
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "art.h"
#include "ball_palette.h"
#include "canvas.h"
#include "level_art_kit.h"
#include "meta_art_kit.h"

namespace {

constexpr float kPi = 3.14159265f;

// Owns the three fonts. The destructor closes whichever ones opened, so a partly failed Open needs
// no cleanup by the caller. Copying the struct would close the same fonts twice, which is why it
// is passed by reference, and it must be destroyed before TTF_Quit.
struct Fonts {
    TTF_Font* title = nullptr;
    TTF_Font* body = nullptr;
    TTF_Font* huge = nullptr;
    bool Open(const ArtContext& ctx) {
        title = TTF_OpenFont(ctx.Font("DejaVuSerif-Bold.ttf").c_str(), 21);
        body = TTF_OpenFont(ctx.Font("DejaVuSans.ttf").c_str(), 14);
        huge = TTF_OpenFont(ctx.Font("DejaVuSerif-Bold.ttf").c_str(), 84);
        if (!title || !body || !huge) std::fprintf(stderr, "artgen: %s\n", TTF_GetError());
        return title && body && huge;
    }
    ~Fonts() {
        for (TTF_Font* f : {title, body, huge})
            if (f) TTF_CloseFont(f);
    }
};

const Rgba kGoldTop = FromHex(0xFFF2B0), kGoldBottom = FromHex(0xF0A020), kInk = FromHex(0x2A1400);
const Rgba kWhite = FromHex(0xFFFFFF), kPale = FromHex(0xC8D4F0), kNight = FromHex(0x0A1020);

bool MakeInfoBox(const ArtContext& ctx) {
    Canvas c(376, 141);
    c.PaintMask(Blurred(RoundedRectMask(376, 141, 6, 8, 370, 139, 18), 3, 2), 0, 0,
                [](int, int) { return Rgba{0, 0, 0, 1}; }, 0.5f);
    // The frame fills whatever canvas it is given, so it is drawn on one four rows shorter and
    // then blended over the shadow. The rows left at the foot are where the shadow shows.
    Canvas panel(376, 137);
    DrawFramedPanel(panel, 18);
    for (int y = 0; y < 137; ++y)
        for (int x = 0; x < 376; ++x) c.Blend(x, y, panel.At(x, y), 1.0f);
    // Small gems at the corners of the frame.
    for (float x : {22.0f, 354.0f})
        for (float y : {22.0f, 115.0f}) c.DrawBall(x, y, 4.0f, FromHex(kBallColours[x < 100 ? 2 : 0]), 0.0f);
    return SaveJpgWithAlpha(c, ctx.Out("Graphics/NoButton_menu"), 92);
}

// Paints from back to front: sky, rays, hills, arch, lettering and button band. Each step covers
// or tints the ones before it, so moving one changes what hides what.
bool MakeFinalImage(const ArtContext& ctx, const Fonts& fonts) {
    Canvas c(800, 600);
    c.FillRadial(400, 430, 620, FromHex(0xF8B860), FromHex(0x0C1430));
    // Rays from the dawn behind the hills.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const float a = std::atan2(y - 430.0f, x - 400.0f);
            // The whole-number factor 14 gives fourteen rays and lets the pattern meet itself
            // where atan2 jumps from pi to -pi. The sixth power narrows them: halfway between peak
            // and trough the strength is only about 0.016.
            const float ray = std::pow(0.5f + 0.5f * std::sin(a * 14.0f), 6.0f);
            const float fade = std::exp(-std::hypot(x - 400.0f, y - 430.0f) / 380.0f);
            c.AddLight(x, y, FromHex(0xFFE0A0), ray * fade * 0.25f);
        }
    // Hills, far and near.
    for (int layer = 0; layer < 2; ++layer) {
        const Rgba col = layer ? FromHex(0x0A1424) : FromHex(0x1C2A48);
        for (int x = 0; x < 800; ++x) {
            const float top = (layer ? 470.0f : 430.0f) + (layer ? 28.0f : 20.0f) * std::sin(x * (layer ? 0.009f : 0.013f) + layer * 2.0f) +
                              8.0f * std::sin(x * 0.041f + layer);
            // Opacity at the first row is the covered fraction, which smooths the ridge. With top
            // = 470.3, row 470 gets 0.7 and row 471 onward is clamped to 1.
            for (int y = int(top); y < 600; ++y) c.Blend(x, y, col, std::clamp(y - top + 1.0f, 0.0f, 1.0f));
        }
    }
    // An arch of balls over the dawn, every colour in turn.
    for (int i = 0; i <= 28; ++i) {
        // The angle runs from pi to 0, so the arch goes from (70, 470) on the left over (400, 170)
        // to (730, 470) on the right. With 29 balls and seven colours, both feet have colour 0.
        const float a = kPi * (1.0f - i / 28.0f);
        c.DrawBall(400.0f + 330.0f * std::cos(a), 470.0f - 300.0f * std::sin(a), 15.0f, FromHex(kBallColours[i % 7]));
    }
    DrawLabel(c, fonts.huge, "Victory!", 400, 330, true, kGoldTop, kGoldBottom, kInk);
    DrawLabel(c, fonts.title, "Every chain of Ormelund is broken.", 400, 380, true, kWhite, kPale, kNight);
    DrawLabel(c, fonts.body, "Thank you for playing.", 400, 410, true, kWhite, kPale, kNight);
    // A dark band behind the button row at the foot.
    c.PaintMask(RoundedRectMask(800, 600, 226, 558, 574, 606, 14), 0, 0, [](int, int) { return Rgba{0, 0, 0, 1}; }, 0.35f);
    bool ok = SaveJpg(c, ctx.Out("Graphics/Final_image.jpg"), 90);
    // The preview is an extra: it is written only after the real file was saved, and it does not
    // affect the result.
    if (ok && !ctx.previewDir.empty()) SavePreview(c, ctx.previewDir + "/Final_image.png", 0, 0, 800, 600, 1, 0);
    return ok;
}

// The height also selects the layout. Pages up to 130 high put the picture at the left with text
// beside it; taller ones centre the text and put the picture below.
struct HelpPage {
    int width, height;
    const char* title;
    const char* text;
    int illustration;  // 0 a chain, 1 the panel's icons, 2 a glowing bonus ball, 3 a coin
};

// Indexed by page number; the file is "_" + (number + 1).
const HelpPage kHelpPages[9] = {
    {440, 210, "Chains", "Shoot balls into the chain: three or more of one colour burst. "
                         "Right-click swaps your two balls. Never let a chain reach the well at the end of its path!", 0},
    {400, 130, "Super-bonus!", "Burst balls fast to earn a super-bonus. Click its icon or press 1, 2 or 3 to fire it.", 1},
    {440, 210, "The boss", "Burst the boss's chain before it reaches the well. "
                           "The boss shoots back: keep the launcher out of the way of its shots!", 0},
    {400, 130, "Bonus carrier", "This glowing ball carries a bonus. Burst it in a run to set the bonus ball free.", 2},
    {400, 130, "Bonus ball", "Shoot a bonus ball to set off its power: freeze, fire, lightning and more.", 2},
    {440, 210, "Upgrades", "Catch the coins that fly from burst chains. Between levels, spend them in the shop: "
                           "every upgrade makes a bonus stronger.", 3},
    {440, 210, "Combo level", "Your balls come in the chain's colours, one after another. "
                              "Plan your shots and clear every chain to win.", 0},
    {440, 210, "Destroy level", "No flask to fill here: destroy every chain that rolls in to win the level.", 0},
    {440, 210, "Boss defeated!", "The boss is beaten and its treasure is yours. On to the next stage!", 3},
};

void DrawIllustration(Canvas& c, int kind, float x, float y) {
    switch (kind) {
    case 0:
        // Centres are 17 apart with radius 9, so neighbours overlap by a pixel and read as a
        // chain. Stepping the colour by 3 modulo 7 gives 0, 3, 6, 2, 5, with no repeat among the
        // five.
        for (int i = 0; i < 5; ++i) c.DrawBall(x - 34.0f + 17.0f * i, y + 4.0f * std::sin(i * 1.3f), 9.0f, FromHex(kBallColours[(i * 3) % 7]));
        break;
    case 1:
        // The indices are 0, 3 and 6, so a fourth icon would step past the seven colours.
        for (int i = 0; i < 3; ++i) c.DrawBall(x - 22.0f + 22.0f * i, y, 9.5f, FromHex(kBallColours[i * 3]));
        break;
    case 2:
        c.DrawGlow(x, y, 26.0f, FromHex(0xFFE080, 0.8f), 0.9f);
        c.DrawBall(x, y, 14.0f, FromHex(kBallColours[5]));
        break;
    // Kind 3 lands here, and so does any value without a case of its own.
    default:
        c.DrawGlow(x, y, 24.0f, FromHex(0xFFC040, 0.7f), 0.8f);
        c.DrawBall(x, y, 14.0f, FromHex(0xF0B020));
        break;
    }
}

bool MakeHelpPage(const ArtContext& ctx, const Fonts& fonts, int number) {
    const HelpPage& p = kHelpPages[number];
    Canvas c(p.width, p.height);
    DrawFramedPanel(c, 16);
    const bool small = p.height <= 130;
    const float artX = small ? 52.0f : p.width / 2.0f, artY = small ? p.height / 2.0f : p.height - 42.0f;
    DrawIllustration(c, p.illustration, artX, artY);
    // A 440-wide page leaves 392 pixels for a line and a 400-wide one 278. On centred pages
    // textLeft only narrows the wrapping width, since the lines are placed around the middle.
    const int textLeft = small ? 100 : 26, textWidth = p.width - textLeft - 22;
    const float titleX = small ? textLeft : p.width / 2.0f;
    DrawLabel(c, fonts.title, p.title, titleX, small ? 34 : 40, !small, kGoldTop, kGoldBottom, kInk);
    int baseline = small ? 58 : 70;
    // Wrapping measures with the same font that draws, so the two must be changed together. On
    // tall pages the baselines fall at 70, 89, 108, 127 and so on, while the picture is centred at
    // 168 of 210, so the text has to end above it.
    for (const std::string& line : WrapText(fonts.body, p.text, textWidth)) {
        DrawLabel(c, fonts.body, line, small ? textLeft : p.width / 2.0f, baseline, !small, kWhite, kPale, kNight);
        baseline += 19;
    }
    const std::string name = "Graphics/menu_ingame_help_" + std::to_string(number + 1) + ".tga";
    bool ok = SaveTga(c, ctx.Out(name));
    if (ok && !ctx.previewDir.empty())
        SavePreview(c, ctx.previewDir + "/menu_ingame_help_" + std::to_string(number + 1) + ".png", 0, 0, p.width,
                    p.height, 1, 0x405070);
    return ok;
}

}  // namespace

// Stops at the first picture that fails and leaves the later ones undrawn. The fonts are opened
// once for all pages and closed when this returns, while SDL_ttf is still running.
bool MakeLevelScreens(const ArtContext& ctx) {
    Fonts fonts;
    if (!fonts.Open(ctx)) return false;
    bool ok = MakeInfoBox(ctx) && MakeFinalImage(ctx, fonts);
    for (int page = 0; page < 9 && ok; ++page) ok = MakeHelpPage(ctx, fonts, page);
    return ok;
}
