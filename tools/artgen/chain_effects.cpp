// The chain's particle effects, written as descriptions in the ball colours, and the combo
// pictures they show:
//   Levels/bonuses.prs                 sparkles round a ball that carries a bonus (endless)
//   Particles/PaintBall_shar_1..7.prs  paint drops of the colour round a paint ball (endless)
//   Particles/DestroyBall_fitil_1..7   the bomb's burning fuse (endless)
//   Particles/SBonusGoldRun.prs        gold glitter on the gold ball and gold shot (endless)
//   Particles/BonusFreezePar.prs       frost on a frozen ball (endless)
//   Particles/explode1..7.prs          the burst of a ball of the colour
//   Particles/combo_3x..6x.prs         "Combo x3".."x6" growing and fading, with sparks
// An emitter lasting 10 s or more never finishes: riding effects last as long as their ball.
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "art.h"
#include "ball_palette.h"
#include "canvas.h"
#include "text_mask.h"

namespace {

// Straight colour without alpha, unlike Rgba. The particle files carry alpha as a separate value,
// so nothing here is premultiplied.
struct Colour {
    float r, g, b;
};

// The index counts from 0 and is not checked, while the numbers in the file names count from 1.
Colour FromPalette(int i) {
    const uint32_t c = kBallColours[i];
    return {((c >> 16) & 255) / 255.0f, ((c >> 8) & 255) / 255.0f, (c & 255) / 255.0f};
}
// Moves each channel the fraction t of the way: 0.2 towards white by 0.3 gives 0.44. t = 0 keeps c
// and t = 1 gives to.
Colour Toward(Colour c, Colour to, float t) { return {c.r + (to.r - c.r) * t, c.g + (to.g - c.g) * t, c.b + (to.b - c.b) * t}; }
constexpr Colour kWhite{1, 1, 1};

// Writes a colour range as a min and a max element, so low should not exceed high in any channel.
// Pep keeps to this by lightening only the high end.
std::string ColourElement(const char* tag, Colour low, Colour high, float aLow, float aHigh) {
    char s[256];
    std::snprintf(s, sizeof s, "<%s><min r=\"%.2f\" g=\"%.2f\" b=\"%.2f\" a=\"%.2f\"/><max r=\"%.2f\" g=\"%.2f\" b=\"%.2f\" a=\"%.2f\"/></%s>",
                  tag, low.r, low.g, low.b, aLow, high.r, high.g, high.b, aHigh, tag);
    return s;
}

// One emitter's particles: colours from begin over middle to end (end fully faded).
struct Particles {
    // Pairs these particles with the Affector elements that carry the same mask number, so two
    // emitters in one file can be shaped differently.
    int mask = 1;
    Colour begin{1, 1, 1}, middle{1, 1, 1}, end{1, 1, 1};
    // There is no field for the end alpha, because Pep writes it as 0.
    float beginAlpha = 1.0f, middleAlpha = 0.7f;
    float size = 16;
    float sizeY = 0;  // 0: as wide as high
    // With that sign velocityMin is the faster limit: -40 against -20.
    float velocityMin = -40, velocityMax = -20;  // the reader's sign: negative moves outward
    float lifeMin = 1, lifeMax = 2;
    // Degrees per second, written as a range both ways: 90 gives -90 to 90, and 0 means no
    // turning.
    float spin = 0;
};

std::string Pep(const Particles& p) {
    char s[512];
    // Sizes are rounded to whole numbers, and the weight range is the same for every effect.
    std::snprintf(s, sizeof s,
                  "<size x=\"%.0f\" y=\"%.0f\"/><velocity min=\"%.1f\" max=\"%.1f\"/><weight min=\"0.8\" max=\"1.2\"/>"
                  "<lifetime min=\"%.2f\" max=\"%.2f\"/><degsec min=\"%.0f\" max=\"%.0f\"/>",
                  p.size, p.sizeY > 0 ? p.sizeY : p.size, p.velocityMin, p.velocityMax, p.lifeMin, p.lifeMax, -p.spin, p.spin);
    // Particles vary a little at birth, between the begin colour and the same colour 30% closer to
    // white. A middleAlpha of 0.7 is written as 0.63 to 0.70.
    return "      <PEP rotate=\"1\" mask=\"" + std::to_string(p.mask) + "\">\n        " +
           ColourElement("begincolor", p.begin, Toward(p.begin, kWhite, 0.3f), p.beginAlpha, p.beginAlpha) + "\n        " +
           ColourElement("middlecolor", p.middle, p.middle, p.middleAlpha * 0.9f, p.middleAlpha) + "\n        " +
           ColourElement("endcolor", p.end, p.end, 0, 0) + "\n        " + s + "\n      </PEP>\n";
}

// An emitter element: shape attributes (type, radius or spread), rate, duration (10 = endless).
std::string Emitter(const std::string& shape, float rate, float duration, const Particles& p,
                    const std::string& extra = "") {
    char s[256];
    // shape is pasted in as it stands, so it must hold complete attributes with their quotes. %g
    // prints whole rates without decimals and still keeps 2.5.
    std::snprintf(s, sizeof s, "    <Emiter %s particlePerSecond=\"%g\" starttime=\"0\" duaration=\"%.2f\" periodic=\"0\">\n",
                  shape.c_str(), rate, duration);
    // extra goes inside the emitter, ahead of its particles. The fuse uses this for its direction
    // and position.
    return s + extra + Pep(p) + "    </Emiter>\n";
}

bool WriteSystem(const ArtContext& ctx, const std::string& path, const std::string& comment, const std::string& texture,
                 const std::string& emitters, const std::string& affectors, const char* render = "ADD") {
    // Binary mode keeps the line ends the same on every platform. The folder must already exist:
    // if the file cannot be opened, the writes do nothing and the result is false.
    std::ofstream out(ctx.Out(path), std::ios::binary);
    // The texts are inserted without escaping, so the comment must not contain a double hyphen,
    // nor the texture name a quote.
    out << "<?xml version=\"1.0\"?>\n<!-- " << comment << " -->\n<ParticleSystem>\n  <Parameter texture=\"" << texture
        << "\" render=\"" << render << "\"/>\n  <Emiters>\n"
        << emitters << "  </Emiters>\n  <Affectors>\n"
        << affectors << "  </Affectors>\n</ParticleSystem>\n";
    return bool(out);
}

bool MakeCarriedBonus(const ArtContext& ctx) {
    Particles p;
    p.begin = {1.0f, 0.95f, 0.6f};
    p.middle = {1.0f, 0.8f, 0.3f};
    p.end = {1.0f, 0.5f, 0.1f};
    p.size = 16;
    // Slow drift keeps the sparkles near the ball: at most 8 * 2.0 = 16 units outward in a
    // lifetime.
    p.velocityMin = -8, p.velocityMax = -3;
    // At 12 a second and 1.6 s on average, about 19 sparkles are alive at once. Changing the rate
    // or the lifetime changes how dense the ring looks.
    p.lifeMin = 1.2f, p.lifeMax = 2.0f;
    p.spin = 90;
    // Blended, not added: the sparkles must show on the light scenes too.
    return WriteSystem(ctx, "Levels/bonuses.prs", "Sparkles round a ball that carries a bonus. Endless.",
                       "Particles\\star.tga", Emitter("type=\"CIRCLE\" radius=\"17\"", 12, 10, p),
                       "    <Affector type=\"SCALER\" min=\"100\" max=\"20\" mask=\"1\"/>\n", "BLEND");
}

// colour counts from 0, so colour 0 writes PaintBall_shar_1.prs.
bool MakePaintDrops(const ArtContext& ctx, int colour) {
    Particles p;
    // Pep lightens the upper limit once more, so a channel that is 0 in the palette starts between
    // 0.30 and 0.51, then settles to the pure ball colour.
    p.begin = Toward(FromPalette(colour), kWhite, 0.3f);
    p.middle = FromPalette(colour);
    p.end = FromPalette(colour);
    p.beginAlpha = 0.95f;
    p.middleAlpha = 0.9f;
    p.size = 16;
    p.velocityMin = -14, p.velocityMax = -6;
    p.lifeMin = 1.0f, p.lifeMax = 1.6f;
    return WriteSystem(ctx, "Particles/PaintBall_shar_" + std::to_string(colour + 1) + ".prs",
                       "Paint drops round a paint ball. Endless.", "Particles\\dot.tga",
                       Emitter("type=\"CIRCLE\" radius=\"13\"", 24, 10, p),
                       "    <Affector type=\"SCALER\" min=\"100\" max=\"40\" mask=\"1\"/>\n", "BLEND");
}

bool MakeFuse(const ArtContext& ctx, int colour) {
    Particles sparks;
    sparks.begin = {1.0f, 0.95f, 0.7f};
    // Halfway between the ball colour and orange, so the sparks pass from hot yellow to the bomb's
    // own colour without a jump.
    sparks.middle = Toward(FromPalette(colour), {1.0f, 0.8f, 0.3f}, 0.5f);
    sparks.end = FromPalette(colour);
    sparks.size = 8;
    sparks.velocityMin = -30, sparks.velocityMax = -12;
    // Short lives keep the sparks close to the fuse: 30 a second for 0.6 s on average leaves about
    // 18 in view.
    sparks.lifeMin = 0.4f, sparks.lifeMax = 0.8f;
    // Puts the source off the centre at (5, -16) and gives it a direction along negative y. The
    // gravity written below points along positive y and so pulls against it.
    const std::string at = "      <direction x=\"0\" y=\"-1\"/>\n      <coord x=\"5\" y=\"-16\"/>\n";
    return WriteSystem(ctx, "Particles/DestroyBall_fitil_" + std::to_string(colour + 1) + ".prs",
                       "The burning fuse of a bomb. Endless.", "Particles\\spark.tga",
                       Emitter("type=\"POINT\" spread=\"1.2\"", 30, 10, sparks, at),
                       "    <Affector type=\"GRAVITATOR\" force=\"25\" mask=\"1\"><direction x=\"0\" y=\"1\"/></Affector>\n");
}

// Starts its particles over a filled circle, where the carried bonus uses a ring. It leaves render
// at its default, ADD, so the glitter is added to the picture behind it.
bool MakeGoldGlitter(const ArtContext& ctx) {
    Particles p;
    p.begin = {1.0f, 0.95f, 0.7f};
    p.middle = {1.0f, 0.8f, 0.25f};
    p.end = {0.9f, 0.55f, 0.1f};
    p.size = 12;
    p.velocityMin = -10, p.velocityMax = -4;
    p.lifeMin = 0.8f, p.lifeMax = 1.4f;
    p.spin = 120;
    return WriteSystem(ctx, "Particles/SBonusGoldRun.prs", "Gold glitter on the gold ball. Endless.",
                       "Particles\\star.tga", Emitter("type=\"FILLCIRCLE\" radius=\"16\"", 16, 10, p),
                       "    <Affector type=\"SCALER\" min=\"120\" max=\"20\" mask=\"1\"/>\n");
}

// The scaler runs from 60 to 120, so the glints grow as they fade, whereas the gold glitter
// shrinks. Eight a second at 1.4 s on average keeps only about 11 alive.
bool MakeFrost(const ArtContext& ctx) {
    Particles p;
    p.begin = {0.9f, 0.98f, 1.0f};
    p.middle = {0.6f, 0.85f, 1.0f};
    p.end = {0.4f, 0.7f, 1.0f};
    p.beginAlpha = 0.8f;
    p.size = 10;
    p.velocityMin = -6, p.velocityMax = -2;
    p.lifeMin = 1.0f, p.lifeMax = 1.8f;
    p.spin = 60;
    return WriteSystem(ctx, "Particles/BonusFreezePar.prs", "Frost glinting on a frozen ball. Endless.",
                       "Particles\\star.tga", Emitter("type=\"FILLCIRCLE\" radius=\"15\"", 8, 10, p),
                       "    <Affector type=\"SCALER\" min=\"60\" max=\"120\" mask=\"1\"/>\n");
}

// Two short emitters make one burst: 240 a second for 0.2 s is 48 bits, and 50 a second for 0.15 s
// is 7 or 8 glows. Both durations are far below 10, so the effect ends, with the last glow gone
// after about 2.35 s.
bool MakeExplosion(const ArtContext& ctx, int colour) {
    const Colour c = FromPalette(colour);
    Particles bits;
    bits.begin = Toward(c, kWhite, 0.5f);
    bits.middle = c;
    bits.end = c;
    bits.size = 30;
    bits.velocityMin = -170, bits.velocityMax = -60;
    bits.lifeMin = 1.0f, bits.lifeMax = 2.0f;
    // The copy takes over the colours, so it must come after they are set on bits. Later changes
    // to bits would not reach the glow.
    Particles glow = bits;
    // Keeps the glow out of the gravity and shrinking meant for the bits. It has its own scaler,
    // from 120 to 240, which takes size 34 up to about 82.
    glow.mask = 2;
    glow.beginAlpha = 0.8f;
    glow.size = 34;
    glow.velocityMin = -30, glow.velocityMax = -10;
    glow.lifeMin = 1.4f, glow.lifeMax = 2.2f;
    return WriteSystem(ctx, "Particles/explode" + std::to_string(colour + 1) + ".prs",
                       "The burst of a ball: a ring of bright bits and a few soft glows.", "Particles\\dot.tga",
                       Emitter("type=\"CIRCLE\" radius=\"6\"", 240, 0.2f, bits) +
                           Emitter("type=\"FILLCIRCLE\" radius=\"10\"", 50, 0.15f, glow),
                       "    <Affector type=\"GRAVITATOR\" force=\"90\" mask=\"1\"><direction x=\"0\" y=\"1\"/></Affector>\n"
                       "    <Affector type=\"SCALER\" min=\"70\" max=\"15\" mask=\"1\"/>\n"
                       "    <Affector type=\"SCALER\" min=\"120\" max=\"240\" mask=\"2\"/>\n");
}

// "Combo xN" in the game's bold face, warm gold with a dark rim, on a transparent picture.
bool MakeComboPicture(const ArtContext& ctx, TTF_Font* font, int n) {
    const TextMask text = Trimmed(RenderTextMask(font, "Combo x" + std::to_string(n)));
    // Starts fully transparent. The size matches the 256 by 64 particle in MakeCombo, and the two
    // must change together or the words are stretched.
    Canvas c(256, 64);
    // Centres the text: a mask 200 wide starts at column 28. Dilated and Blurred keep the mask's
    // size, so the same offset lines up all three layers.
    const int ox = (c.Width() - text.mask.width) / 2, oy = (c.Height() - text.mask.height) / 2;
    const Mask rim = Dilated(text.mask, 2.0f);
    // Layers go from back to front: a soft black shadow at 60%, the brown rim, then the gold
    // letters. Another order would cover the letters.
    c.PaintMask(Blurred(rim, 2, 2), ox, oy, [](int, int) { return Rgba{0, 0, 0, 1}; }, 0.6f);
    c.PaintMask(rim, ox, oy, [](int, int) { return FromHex(0x3A1A04); });
    c.PaintMask(text.mask, ox, oy, [&](int, int y) {
        // PaintMask passes canvas coordinates, so oy is taken off to get the row within the text.
        // In a mask 32 high, row 16 gives 0.5, midway between pale and deep gold. The max guards
        // against an empty mask.
        const float t = float(y - oy) / float(std::max(1, text.mask.height));
        return Lerp(FromHex(0xFFF4B0), FromHex(0xF08A18), t);
    });
    return SaveTga(c, ctx.Out("Graphics/Particles/combo_" + std::to_string(n) + "x.tga"));
}

bool MakeCombo(const ArtContext& ctx, int n) {
    Particles word;
    // White stays white when Pep lightens it, so the begin colour has no variation here.
    word.begin = {1, 1, 1};
    word.middle = {1, 1, 1};
    word.end = {1, 1, 1};
    word.beginAlpha = 1.0f;
    word.middleAlpha = 0.9f;
    word.size = 256;
    word.sizeY = 64;
    // No speed and a fixed lifetime hold the word in place for 3 s, while the mask 1 scaler
    // enlarges it from 256 by 64 to about 435 by 109.
    word.velocityMin = word.velocityMax = 0;
    word.lifeMin = word.lifeMax = 3.0f;
    Particles sparks;
    // Separates the sparks from the word: gravity acts on mask 2 and growth on mask 1, so the word
    // does not sink and the sparks do not swell.
    sparks.mask = 2;
    sparks.begin = {1.0f, 0.95f, 0.7f};
    sparks.middle = {1.0f, 0.7f, 0.2f};
    sparks.end = {1.0f, 0.4f, 0.1f};
    sparks.size = 14;
    sparks.velocityMin = -260, sparks.velocityMax = -90;
    sparks.lifeMin = 1.0f, sparks.lifeMax = 2.0f;
    // The word's rate comes to 2.5 * 0.5 = 1.25 particles, enough for one word. Sparks increase
    // with the combo: 100 a second for x3 makes 50, and 160 a second for x6 makes 80.
    std::string emitters = Emitter("type=\"POINT\" spread=\"0\"", 2.5f, 0.5f, word) +
                           Emitter("type=\"CIRCLE\" radius=\"60\"", 40 + 20 * n, 0.5f, sparks);
    std::string text = "Combo x" + std::to_string(n) + ": the words grow and fade, sparks fly off.";
    std::string path = "Particles/combo_" + std::to_string(n) + "x.prs";
    // Must name the picture MakeComboPicture saves. That one is written under Graphics, while the
    // reference here leaves that folder out and uses a backslash.
    std::string texture = "Particles\\combo_" + std::to_string(n) + "x.tga";
    return WriteSystem(ctx, path, text, texture, emitters,
                       "    <Affector type=\"SCALER\" min=\"100\" max=\"170\" mask=\"1\"/>\n"
                       "    <Affector type=\"GRAVITATOR\" force=\"60\" mask=\"2\"><direction x=\"0\" y=\"1\"/></Affector>\n",
                       "BLEND");  // the gold letters and their dark rim show on any background
}

}  // namespace

bool MakeChainEffects(const ArtContext& ctx) {
    std::error_code ec;
    // With an error code the call does not throw. A folder that could not be made shows up later,
    // when a file in it fails to open.
    for (const char* dir : {"Levels", "Particles", "Graphics/Particles"}) std::filesystem::create_directories(ctx.Out(dir), ec);
    bool ok = MakeCarriedBonus(ctx) && MakeGoldGlitter(ctx) && MakeFrost(ctx);
    // Needs seven entries in kBallColours. The first failure ends the loop, and files already
    // written stay on disk.
    for (int c = 0; c < 7 && ok; ++c) ok = MakePaintDrops(ctx, c) && MakeFuse(ctx, c) && MakeExplosion(ctx, c);
    // SDL_ttf must have been initialised by the caller, or no font opens and the result is false.
    TTF_Font* font = TTF_OpenFont(ctx.Font("DejaVuSans-Bold.ttf").c_str(), 40);
    if (!font) return false;
    // One font serves all four pictures, so it is closed only after the loop. Each description is
    // written only once its picture has been saved.
    for (int n = 3; n <= 6 && ok; ++n) ok = MakeComboPicture(ctx, font, n) && MakeCombo(ctx, n);
    TTF_CloseFont(font);
    return ok;
}
