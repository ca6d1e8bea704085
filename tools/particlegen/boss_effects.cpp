// The boss's effects: the warning glow on the ball it is about to shoot, the glowing trails of
// its shots by colour (in "Gonfig", where the shots look for them), the bursts of a shot on the
// launcher in the shot's colour, and the lava runner's spray.
#include <string>

#include "effect_xml.h"

namespace {

constexpr int kMain = 1, kGlow = 2, kFlash = 4;

FxEmitter Emitter(FxCell cell, float rate, float duration, const FxColour& birth, const FxColour& body, FxRange velocity,
                  FxRange lifetime, int mask)
{
    return FadingEmitter(cell, rate, duration, birth, body, velocity, lifetime, mask, {200, 30});
}

// A shot's trail (endless; its origin follows the shot): a hot core that lingers as the shot
// moves on, sparks thrown off it and a wide soft glow.
FxEffect ShotTrail(const std::string& what, const FxColour& core, const FxColour& body)
{
    FxEffect fx;
    fx.comment = "The boss's " + what + " shot: a glowing trail (endless).";
    FxEmitter heart = Emitter(FxCell::Flare, 90, kEndless, WithAlpha(Mix(core, body, 0.3f), 0.9f), WithAlpha(body, 0.7f),
                              {0, 4}, {1.3f, 1.7f}, kMain);
    FxEmitter sparks = Emitter(FxCell::Star, 40, kEndless, core, body, {10, 40}, {1.4f, 2.2f}, kFlash);
    sparks.type = "FILLCIRCLE";
    sparks.radius = 6;
    FxEmitter glow = Emitter(FxCell::Dot, 20, kEndless, WithAlpha(body, 0.45f), WithAlpha(body, 0.25f), {0, 2},
                             {0.7f, 1.0f}, kGlow);
    fx.emitters = {heart, sparks, glow};
    fx.affectors = {Scaler(55, 12, kMain), Scaler(45, 8, kFlash), Scaler(120, 70, kGlow)};
    return fx;
}

// A shot bursting on the launcher: a flash, a ring of sparks and falling embers.
FxEffect HitBurst(const std::string& what, const FxColour& light, const FxColour& body)
{
    FxEffect fx;
    fx.comment = "A " + what + " boss shot bursts on the launcher.";
    FxEmitter flash = Emitter(FxCell::Flare, 10, 0.1f, light, WithAlpha(light, 0.7f), {0, 0}, {1.2f, 1.2f}, kFlash);
    FxEmitter ring = Emitter(FxCell::Ring, 6, 0.1f, light, WithAlpha(body, 0.8f), {0, 0}, {1.5f, 1.5f}, kGlow);
    FxEmitter shower = Emitter(FxCell::Spark, 260, 0.2f, light, body, {90, 260}, {1.2f, 2.4f}, kMain);
    shower.weight = {0.6f, 1.4f};
    fx.emitters = {flash, ring, shower};
    fx.affectors = {Scaler(60, 220, kFlash), Scaler(30, 260, kGlow), Scaler(70, 10, kMain), Gravity(80, kMain)};
    return fx;
}

// The pulsing warning on the ball the boss is about to fire (endless, follows the ball).
FxEffect WarningGlow()
{
    FxEffect fx;
    fx.comment = "The ball the boss is about to fire glows and pulses (endless).";
    FxEmitter halo = Emitter(FxCell::Flare, 30, kEndless, Hex(0xFFE0A0, 0.9f), Hex(0xFF5020, 0.7f), {0, 2}, {0.6f, 0.8f},
                             kMain);
    FxEmitter ring = Emitter(FxCell::Ring, 6, kEndless, Hex(0xFFB060, 0.8f), Hex(0xFF3010, 0.5f), {0, 0}, {1.2f, 1.2f},
                             kGlow);
    fx.emitters = {halo, ring};
    fx.affectors = {Scaler(90, 60, kMain), Flasher(1.2f, 0.6f, kMain), Scaler(40, 110, kGlow)};
    return fx;
}

// Lava sprayed behind the racing runner (endless while it runs).
FxEffect LavaSpray()
{
    FxEffect fx;
    fx.comment = "Lava sprays behind the lava runner (endless while it runs).";
    FxEmitter spray = Emitter(FxCell::Dot, 160, kEndless, Hex(0xFFF0A0), Hex(0xFF4000, 0.9f), {40, 140}, {0.8f, 1.6f},
                              kMain);
    spray.spread = 80;
    spray.hasDirection = true;
    spray.dirX = 0;
    spray.dirY = -1;
    spray.weight = {0.6f, 1.4f};
    FxEmitter glow = Emitter(FxCell::Flare, 30, kEndless, Hex(0xFFC040, 0.8f), Hex(0xC02000, 0.5f), {0, 6}, {0.6f, 0.9f},
                             kGlow);
    fx.emitters = {spray, glow};
    fx.affectors = {Scaler(45, 8, kMain), Scaler(130, 70, kGlow)};
    return fx;
}

struct ShotColour {
    const char* trail;  // the trail's name, without "_ball_boss"
    const char* what;
    uint32_t core, body;
    int burst;  // its explodetrav number, 0 for none
};

// By colour bit 0x01 .. 0x40 (0x10 fires the bolt, which has a burst of its own). The files are
// named after the settings words of the shots; each looks like the ball it was (0x20 the cyan
// ball, 0x40 the orange one).
constexpr ShotColour kShots[] = {
    {"red", "red", 0xFFE0C0, 0xFF3020, 1},
    {"green", "green", 0xE0FFD0, 0x30E040, 2},
    {"blue", "blue", 0xD0E8FF, 0x2070FF, 3},
    {"yellow", "yellow", 0xFFFFD0, 0xFFC020, 4},
    {"black", "cyan", 0xD0FFFF, 0x20C8E0, 6},
    {"turquoise", "orange", 0xFFE8C0, 0xFF7A10, 7},
};

} // namespace

bool WriteBossEffects(const std::string& particles, const std::string& gonfig)
{
    bool ok = WriteEffect(particles, "Snake_ball", WarningGlow());
    ok = WriteEffect(particles, "SbonusLavaRun", LavaSpray()) && ok;
    for (const ShotColour& s : kShots) {
        ok = WriteEffect(gonfig, std::string(s.trail) + "_ball_boss", ShotTrail(s.what, Hex(s.core), Hex(s.body))) && ok;
        ok = WriteEffect(particles, "explodetrav_" + std::to_string(s.burst), HitBurst(s.what, Hex(s.core), Hex(s.body))) && ok;
    }
    return ok;
}
