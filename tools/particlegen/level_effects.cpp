// The level's own effects: the warnings at the wells, the score runs, the explosions at the
// ends of chains, the start, won and lost moments, and the super-bonuses on the panel.
#include <string>

#include "effect_xml.h"

namespace {

// Mask bits that tie affectors to emitters: each emitter below carries one bit, and an affector
// names the bit, or the bits joined with |, of the emitters it is meant for. A new emitter that
// needs its own scaling needs a bit of its own.
constexpr int kMain = 1, kRing = 2, kFlash = 4, kExtra = 8;

FxEmitter Particles(FxCell cell, float rate, float duration, const FxColour& birth, const FxColour& body,
                    FxRange velocity, FxRange lifetime, int mask = kMain)
{
    // Stars turn at up to 180 degrees per system second, other cells at up to 20.
    FxEmitter e = FadingEmitter(cell, rate, duration, birth, body, velocity, lifetime, mask, {180, 20});
    // Uneven weights let the particles of one shower respond differently to gravity.
    e.weight = {0.6f, 1.4f};
    return e;
}

// Gets a lone particle from an ordinary emitter: 8 a second for 0.12 seconds is 0.96, about one.
// Velocity is zero so it stays on the origin, and both lifetime bounds are equal so its length is
// fixed.
FxEmitter Single(FxCell cell, const FxColour& colour, float lifetime, int mask)
{
    FxEmitter e = Particles(cell, 8, 0.12f, colour, WithAlpha(colour, colour.a * 0.6f), {0, 0}, {lifetime, lifetime}, mask);
    // Replaces the spin chosen by cell, so the turn stays slow whichever cell is passed.
    e.degsec = {-20, 20};
    return e;
}

// A one-shot burst: flash, ring and a shower of one kind of particle.
FxEffect Burst(const std::string& comment, FxCell cell, const FxColour& light, const FxColour& body, float size,
               float gravity)
{
    FxEffect fx;
    fx.comment = comment;
    // Size scales both the rate and the speed of the shower: size 1 gives 180 * 0.25 = 45
    // particles at 50 to 150, size 2.2 gives 99 at 110 to 330. The flash also lasts longer with
    // size (1.2 at size 1), while the ring keeps a lifetime of 1.7.
    fx.emitters = {Single(FxCell::Flare, light, 1.0f + 0.2f * size, kFlash), Single(FxCell::Ring, WithAlpha(light, 0.9f), 1.7f, kRing),
                   Particles(cell, 180 * size, 0.25f, light, body, {50 * size, 150 * size}, {1.6f, 2.8f})};
    // The flash and the ring swell as the shower's particles shrink from 80 to 15. Only the shower
    // gets gravity, so flash and ring stay centred. Gravity's default direction is +y, downward,
    // so a negative value makes the shower rise.
    fx.affectors = {Scaler(60, 150 * size, kFlash), Scaler(20, 240 * size, kRing), Scaler(80, 15, kMain),
                    Gravity(gravity, kMain)};
    return fx;
}

// An endless glow around a point: particles born on a circle that swell and fade.
FxEffect Aura(const std::string& comment, float radius, float rate, const FxColour& colour, FxCell cell)
{
    FxEffect fx;
    fx.comment = comment;
    // The birth colour has zero alpha, so particles come into view gradually instead of popping up
    // on the circle.
    FxEmitter e = Particles(cell, rate, kEndless, WithAlpha(colour, 0.0f), colour, {-6, -2}, {2.0f, 3.2f});
    e.type = "CIRCLE";
    e.radius = radius;
    fx.emitters = {e};
    fx.affectors = {Scaler(40, 100, kMain), Flasher(0.5f, 0.4f, kMain)};
    return fx;
}

// The warning at a well, drawn turned so that the path runs toward -x into the well: a glow
// around the spot, wider than the well's cover, and a curtain across the path drifting in.
FxEffect EndPath(int step)
{
    // Strength grows with the step: k is 1.5, 2.5 and 3.5 for steps 1, 2 and 3. It multiplies
    // rates and speeds alike, so the glow's rate goes 12, 20, 28 and the curtain's 15, 25, 35.
    const float k = 1.5f + 1.0f * (step - 1);
    // Opacity climbs too: 0.35 + 0.15 * step gives 0.5 and 0.65, then step 3 switches to a purer
    // red at 0.8.
    const FxColour red = step == 3 ? Hex(0xFF2010, 0.8f) : Hex(0xFF5020, 0.35f + 0.15f * step);
    FxEffect fx;
    fx.comment = std::string(step == 1 ? "Far" : step == 2 ? "Middle" : "Near") +
                 " warning at the end of a path (endless until the danger passes).";
    FxEmitter glow = Particles(FxCell::Dot, 8 * k, kEndless, WithAlpha(red, 0.0f), red, {-10 * k, -4 * k}, {2.0f, 3.0f});
    glow.type = "CIRCLE";
    glow.radius = 44;
    FxEmitter curtain = Particles(FxCell::Dot, 10 * k, kEndless, WithAlpha(red, 0.0f), red, {10 * k, 25 * k}, {2.0f, 3.0f},
                                  kExtra);
    curtain.type = "LINE";
    // The line stands upright across the path. Its start at y = -55 is minus half of the length
    // 110, which centres it on the path; change the two together. x = 20 puts it on the side the
    // path comes from.
    curtain.angle = 90;
    curtain.length = 110;
    curtain.coordX = 20;
    curtain.coordY = -55;
    curtain.spread = 30;
    curtain.hasDirection = true;
    // Nearly a unit vector, tilted about 15 degrees from -x, so the curtain drifts toward the well
    // at a slight slant.
    curtain.dirX = -0.97f;
    curtain.dirY = -0.26f;
    fx.emitters = {glow, curtain};
    fx.affectors = {Scaler(70, 130, kMain | kExtra)};
    // Flicker is kept for the nearest warning, which sets it apart from the other two by more than
    // strength.
    if (step == 3)
        fx.affectors.push_back(Flasher(0.4f, 0.6f, kMain | kExtra));
    return fx;
}

// The name becomes part of the file names, while what is the wording used in the comments inside
// the files; the two may be spelled differently, as with Recolor and recolour.
struct SuperBonus {
    const char* name;
    const char* what;
    FxColour light, body;
};

// Writes four files per bonus. For "Gold" these are SbonusGold, SbonusGoldActivate, SbonusGoldTime
// and SbonusGoldEnter.
bool WriteSuperBonus(const std::string& folder, const SuperBonus& b)
{
    const std::string n = std::string("Sbonus") + b.name;
    bool ok = WriteEffect(folder, n, Burst(std::string("The ") + b.what + " super-bonus appears on the panel.", FxCell::Star,
                                           b.light, b.body, 0.5f, 20));
    ok = WriteEffect(folder, n + "Activate", Burst(std::string("The ") + b.what + " super-bonus is ready: a big flash.",
                                                   FxCell::Star, b.light, b.body, 1.6f, 30)) && ok;
    // The one endless effect of the four; the others are bursts that run out by themselves.
    ok = WriteEffect(folder, n + "Time", Aura(std::string("The ") + b.what + " super-bonus waits on its icon (endless).",
                                              17, 10, WithAlpha(b.light, 0.7f), FxCell::Star)) && ok;
    // The negative gravity is what sends the stars upward.
    FxEffect enter = Burst(std::string("The ") + b.what + " super-bonus is fired: stars fly up from its icon.",
                           FxCell::Star, b.light, b.body, 0.8f, -60);
    ok = WriteEffect(folder, n + "Enter", enter) && ok;
    return ok;
}

} // namespace

bool WriteLevelEffects(const std::string& folder)
{
    // Throughout this function the write stands before "&& ok". Swapping the operands would skip
    // the remaining files after the first failure; as it is, each one is still attempted and the
    // result tells whether all succeeded.
    bool ok = true;
    for (int step = 1; step <= 3; ++step)
        ok = WriteEffect(folder, "EndPath" + std::to_string(step), EndPath(step)) && ok;

    FxEffect trail;
    trail.comment = "The golden score run along a path (endless; its origin follows the run).";
    FxEmitter sparkle = Particles(FxCell::Star, 90, kEndless, Hex(0xFFFFE0), Hex(0xFFC030, 0.9f), {5, 25}, {1.5f, 2.5f});
    sparkle.type = "FILLCIRCLE";
    sparkle.radius = 8;
    // The glow has its own bit because it scales from 120 to 30 while the sparkles go from 90 to
    // 10.
    FxEmitter glow = Particles(FxCell::Dot, 50, kEndless, Hex(0xFFE080, 0.8f), Hex(0xFF9020, 0.5f), {0, 4}, {1.2f, 1.8f}, kExtra);
    trail.emitters = {sparkle, glow};
    trail.affectors = {Scaler(90, 10, kMain), Scaler(120, 30, kExtra)};
    ok = WriteEffect(folder, "BonusScore", trail) && ok;
    ok = WriteEffect(folder, "BonusScoreEnd", Burst("The score run reaches the end of a path.", FxCell::Star,
                                                    Hex(0xFFF8C0), Hex(0xFFB020), 1.0f, 40)) && ok;
    ok = WriteEffect(folder, "ChainExploid", Burst("A finished chain explodes where it ended.", FxCell::Spark,
                                                   Hex(0xFFF0D0), Hex(0xFF8030), 1.3f, 110)) && ok;
    FxEffect boss = Burst("The boss explodes: a great flash, a wide ring and flying sparks.", FxCell::Spark,
                          Hex(0xFFF0C0), Hex(0xFF4010), 2.2f, 120);
    // Adds 120 * 0.3 = 36 slow dots to the usual burst. They use kExtra, apart from the sparks'
    // shrinking and gravity, and get a scaler of their own that makes them swell from 120 to 320
    // as they darken.
    boss.emitters.push_back(Particles(FxCell::Dot, 120, 0.3f, Hex(0xFFB050, 0.9f), Hex(0x802010, 0.6f), {20, 70}, {2.5f, 3.5f}, kExtra));
    boss.affectors.push_back(Scaler(120, 320, kExtra));
    ok = WriteEffect(folder, "BossExploid", boss) && ok;

    ok = WriteEffect(folder, "Menu_start_level", Burst("A level begins: golden stars burst over the start box.", FxCell::Star,
                                                       Hex(0xFFF8C0), Hex(0xFFC040), 1.8f, 15)) && ok;
    ok = WriteEffect(folder, "Level_snake", Burst("A boss level begins: green scales scatter.", FxCell::Dot,
                                                  Hex(0xC0FFB0), Hex(0x30B040), 1.6f, 20)) && ok;
    ok = WriteEffect(folder, "Level_combo", Burst("A combo level begins: stars of every colour.", FxCell::Star,
                                                  Hex(0xFFFFFF), Hex(0xC060FF), 1.6f, 10)) && ok;
    ok = WriteEffect(folder, "Level_destroy", Burst("A destroy level begins: red sparks fly.", FxCell::Spark,
                                                    Hex(0xFFE0C0), Hex(0xFF3010), 1.6f, 60)) && ok;
    // Gravity of -40 lifts the stars, unlike the other level moments here.
    ok = WriteEffect(folder, "Fullscala", Burst("The flask is full: green light rises.", FxCell::Star,
                                                Hex(0xE0FFF0), Hex(0x30E090), 1.8f, -40)) && ok;
    ok = WriteEffect(folder, "Menu_game_over", Burst("Game over: dark red embers sink.", FxCell::Dot,
                                                     Hex(0xFF8060), Hex(0x801010), 1.8f, 50)) && ok;
    ok = WriteEffect(folder, "Menu_loose", Burst("A life is lost: a red flash and falling sparks.", FxCell::Spark,
                                                 Hex(0xFFC0B0), Hex(0xE02010), 1.4f, 140)) && ok;

    // The first colour lights the flash, ring and births, the second is the body the stars fade
    // in.
    const SuperBonus bonuses[] = {{"Recolor", "recolour", Hex(0xF0E0FF), Hex(0xC050F0)},
                                  {"Lava", "lava", Hex(0xFFE080), Hex(0xFF4010)},
                                  {"Gold", "gold", Hex(0xFFF8C0), Hex(0xFFC020)}};
    for (const SuperBonus& b : bonuses)
        ok = WriteSuperBonus(folder, b) && ok;
    return ok;
}
