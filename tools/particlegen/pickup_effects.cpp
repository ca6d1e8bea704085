// The bonus effects of the chain itself: the trails of falling coins and crystals and their
// catch bursts, the lightning's falling line and its strike at each upgrade level, and the
// recolour and gold-swap super-bonuses, and the boss's bolt on the launcher.
#include <string>

#include "effect_xml.h"

namespace {

constexpr int kMain = 1, kGlow = 2, kFlash = 4;

FxEmitter Emitter(FxCell cell, float rate, float duration, const FxColour& birth, const FxColour& body, FxRange velocity,
                  FxRange lifetime, int mask)
{
    return FadingEmitter(cell, rate, duration, birth, body, velocity, lifetime, mask, {160, 20});
}

// An endless trail behind a falling pick-up: sparkles that hang back and a soft glow. Kept
// light: a won level throws dozens of pick-ups at once.
FxEffect Trail(const std::string& what, const FxColour& light, const FxColour& body)
{
    FxEffect fx;
    fx.comment = what + " (endless; its origin follows the pick-up).";
    FxEmitter sparkle = Emitter(FxCell::Star, 24, kEndless, light, body, {4, 18}, {0.8f, 1.4f}, kMain);
    sparkle.type = "FILLCIRCLE";
    sparkle.radius = 7;
    FxEmitter glow = Emitter(FxCell::Dot, 12, kEndless, WithAlpha(light, 0.7f), WithAlpha(body, 0.5f), {0, 3}, {0.6f, 0.9f},
                             kGlow);
    fx.emitters = {sparkle, glow};
    fx.affectors = {Scaler(70, 10, kMain), Scaler(110, 40, kGlow)};
    return fx;
}

// A one-shot burst: a flash and a shower of one kind of particle, scaled by size.
FxEffect Pop(const std::string& what, FxCell cell, const FxColour& light, const FxColour& body, float size)
{
    FxEffect fx;
    fx.comment = what;
    FxEmitter flash = Emitter(FxCell::Flare, 8, 0.12f, light, WithAlpha(light, 0.6f), {0, 0},
                              {0.9f + 0.2f * size, 0.9f + 0.2f * size}, kFlash);
    FxEmitter shower = Emitter(cell, 140 * size, 0.2f, light, body, {50 * size, 150 * size}, {1.2f, 2.2f}, kMain);
    shower.weight = {0.6f, 1.4f};
    fx.emitters = {flash, shower};
    fx.affectors = {Scaler(50, 130 * size, kFlash), Scaler(60, 10, kMain), Gravity(60, kMain)};
    return fx;
}

// The bolt: sparks fall from the origin 296 px down onto the ball (endless while it strikes).
FxEffect BoltLine()
{
    FxEffect fx;
    fx.comment = "A lightning bolt's line falling 296 px onto its ball (endless).";
    FxEmitter line = Emitter(FxCell::Spark, 220, kEndless, Hex(0xFFFFFF), Hex(0x9FD8FF, 0.9f), {296, 296}, {1.0f, 1.0f}, kMain);
    line.spread = 0;
    line.hasDirection = true;
    line.dirX = 0;
    line.dirY = 1;
    FxEmitter glow = Emitter(FxCell::Dot, 120, kEndless, Hex(0xC8ECFF, 0.8f), Hex(0x4090FF, 0.5f), {296, 296}, {1.0f, 1.0f},
                             kGlow);
    glow.spread = 0;
    glow.hasDirection = true;
    glow.dirX = 0;
    glow.dirY = 1;
    fx.emitters = {line, glow};
    fx.affectors = {Scaler(30, 50, kMain), Scaler(70, 90, kGlow)};
    return fx;
}

} // namespace

bool WritePickupEffects(const std::string& folder)
{
    bool ok = true;
    const FxColour gold = Hex(0xFFC030), goldLight = Hex(0xFFF4B0);
    const FxColour ice = Hex(0x7FD8FF), iceLight = Hex(0xF0FCFF);
    ok = WriteEffect(folder, "BonusMonetaDown", Trail("A falling coin's golden trail", goldLight, gold)) && ok;
    ok = WriteEffect(folder, "BonusCrystalDown", Trail("A falling crystal's glittering trail", iceLight, ice)) && ok;
    ok = WriteEffect(folder, "BonusMonetaEnter", Pop("A coin caught by the launcher.", FxCell::Star, goldLight, gold, 1.0f)) && ok;
    ok = WriteEffect(folder, "BonusCrystalEnter",
                     Pop("A crystal caught by the launcher.", FxCell::Snowflake, iceLight, ice, 1.0f)) && ok;
    ok = WriteEffect(folder, "BonusLightLine_upg0", BoltLine()) && ok;
    for (int lvl = 0; lvl < 4; ++lvl) {
        const std::string n = std::to_string(lvl);
        ok = WriteEffect(folder, "BonusLight_upg" + n,
                         Pop("A lightning bolt strikes a ball, upgrade level " + n + ".", FxCell::Spark, Hex(0xFFFFFF),
                             Hex(0x60B0FF), 1.0f + 0.35f * lvl)) && ok;
    }
    ok = WriteEffect(folder, "explodetrav_5",
                     Pop("The boss's bolt strikes the launcher.", FxCell::Spark, Hex(0xFFFFFF), Hex(0x60B0FF), 1.6f)) && ok;
    ok = WriteEffect(folder, "SbonusRecolorRun",
                     Pop("The recolour runs between two balls.", FxCell::Star, Hex(0xFFFFFF), Hex(0xD070FF), 0.5f)) && ok;
    ok = WriteEffect(folder, "SbonusGoldSwap",
                     Pop("The gold shot turns a ball to gold.", FxCell::Star, goldLight, gold, 1.4f)) && ok;
    return ok;
}
