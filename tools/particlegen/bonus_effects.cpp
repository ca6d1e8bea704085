// The launcher's hit effects, one per bonus and upgrade level 0..3: a flash, a ring wave and a
// shower of the bonus's own particles, each level bigger, faster and longer than the last.
#include <string>

#include "effect_xml.h"

namespace {

// The ball colours 0..6 (as the ball pictures have them).
constexpr uint32_t kBallColours[7] = {0xE02424, 0x2DB83A, 0x2F6BF0, 0xF2C81C, 0xA23CE0, 0x22C8D8, 0xF07A1A};

constexpr int kShower = 1, kRing = 2, kFlash = 4, kExtra = 8;

struct Theme {
    FxColour light;  // the bright tint of the flash and the shower's birth
    FxColour main;   // the shower's body colour
    FxCell cell;     // the shower's particle
    float gravity;   // downward pull of the shower (negative: it rises)
    float spin;      // degrees per system second either way
};

FxEmitter Flash(const Theme& t, int lvl)
{
    FxEmitter e;
    e.rate = 10 + 5 * lvl;
    e.duration = 0.15f;
    e.mask = kFlash;
    e.cell = FxCell::Flare;
    e.begin = Solid(WithAlpha(Mix(t.light, Hex(0xFFFFFF), 0.5f), 1.0f));
    e.middle = Solid(WithAlpha(t.light, 0.7f));
    e.end = Solid(WithAlpha(t.main, 0.0f));
    e.lifetime = {0.9f + 0.15f * lvl, 1.1f + 0.15f * lvl};
    e.degsec = {-30, 30};
    return e;
}

FxEmitter RingWave(const Theme& t)
{
    FxEmitter e;
    e.rate = 8;
    e.duration = 0.12f;
    e.mask = kRing;
    e.cell = FxCell::Ring;
    e.begin = Solid(WithAlpha(t.light, 0.9f));
    e.middle = Solid(WithAlpha(t.main, 0.6f));
    e.end = Solid(WithAlpha(t.main, 0.0f));
    e.lifetime = {1.6f, 1.6f};
    return e;
}

FxEmitter Shower(const Theme& t, int lvl)
{
    const float k = 1.0f + 0.25f * lvl;
    FxEmitter e;
    e.rate = 180 + 90 * lvl;
    e.duration = 0.2f;
    e.mask = kShower;
    e.cell = t.cell;
    e.rotate = t.cell == FxCell::Spark || t.cell == FxCell::Chevron ? 0 : 1;
    e.begin = Between(WithAlpha(t.light, 1.0f), WithAlpha(Mix(t.light, Hex(0xFFFFFF), 0.5f), 1.0f));
    e.middle = Between(WithAlpha(t.main, 0.9f), WithAlpha(Mix(t.main, t.light, 0.5f), 1.0f));
    e.end = Solid(WithAlpha(t.main, 0.0f));
    e.velocity = {60 * k, 170 * k};
    e.weight = {0.6f, 1.4f};
    e.lifetime = {1.4f + 0.3f * lvl, 2.4f + 0.3f * lvl};
    e.degsec = {-t.spin, t.spin};
    return e;
}

FxEffect HitEffect(const std::string& what, const Theme& t, int lvl)
{
    const float k = 1.0f + 0.25f * lvl;
    FxEffect fx;
    fx.comment = what + ", upgrade level " + std::to_string(lvl) + ": a flash, a ring wave and a shower.";
    fx.emitters = {Flash(t, lvl), RingWave(t), Shower(t, lvl)};
    fx.affectors = {Scaler(60, 140 * k, kFlash), Scaler(20, 220 * k, kRing), Scaler(55 * k, 10, kShower),
                    Gravity(t.gravity, kShower)};
    return fx;
}

// A few soft glows in the ball's colour that swell behind a shower (destroy and paint).
FxEmitter Glows(const Theme& t, int lvl)
{
    FxEmitter e;
    e.type = "FILLCIRCLE";
    e.radius = 10 + 4 * lvl;
    e.rate = 60 + 20 * lvl;
    e.duration = 0.15f;
    e.mask = kExtra;
    e.cell = FxCell::Dot;
    e.begin = Solid(WithAlpha(t.main, 0.8f));
    e.middle = Solid(WithAlpha(t.main, 0.5f));
    e.end = Solid(WithAlpha(t.main, 0.0f));
    e.velocity = {-40, -10};
    e.lifetime = {1.6f, 2.6f};
    return e;
}

bool WriteLevels(const std::string& folder, const std::string& name, const std::string& what, const Theme& t,
                 FxEffect (*build)(const std::string&, const Theme&, int))
{
    bool ok = true;
    for (int lvl = 0; lvl < 4; ++lvl)
        ok = WriteEffect(folder, name + std::to_string(lvl), build(what, t, lvl)) && ok;
    return ok;
}

FxEffect Plain(const std::string& what, const Theme& t, int lvl) { return HitEffect(what, t, lvl); }

FxEffect WithGlows(const std::string& what, const Theme& t, int lvl)
{
    FxEffect fx = HitEffect(what, t, lvl);
    fx.emitters.push_back(Glows(t, lvl));
    fx.affectors.push_back(Scaler(120, 260 + 40 * lvl, kExtra));
    return fx;
}

// Fire: the shower's flames rise and a wind lifts them.
FxEffect Fire(const std::string& what, const Theme& t, int lvl)
{
    FxEffect fx = WithGlows(what, t, lvl);
    fx.affectors.push_back(Wind(30 + 10 * lvl, kShower | kExtra, 0, -1));
    return fx;
}

// Crosshair: the reticle closes in on the ball while sparks gather to its centre.
FxEffect Crosshair(const std::string& what, const Theme& t, int lvl)
{
    FxEffect fx = HitEffect(what, t, lvl);
    FxEmitter reticle;
    reticle.rate = 8;
    reticle.duration = 0.12f;
    reticle.mask = kExtra;
    reticle.cell = FxCell::Reticle;
    reticle.begin = Solid(WithAlpha(t.light, 0.0f));
    reticle.middle = Solid(WithAlpha(t.light, 1.0f));
    reticle.end = Solid(WithAlpha(t.main, 0.0f));
    reticle.lifetime = {2.0f + 0.3f * lvl, 2.0f + 0.3f * lvl};
    reticle.degsec = {90, 90};
    fx.emitters.push_back(reticle);
    fx.affectors.push_back(Scaler(300, 90, kExtra));
    // The shower comes in from a circle instead of flying out.
    FxEmitter& shower = fx.emitters[2];
    shower.type = "CIRCLE";
    shower.radius = 60 + 10 * lvl;
    shower.velocity = {20, 40};
    return fx;
}

// Rollback: arrows rush inward from a circle and point where they fly.
FxEffect Back(const std::string& what, const Theme& t, int lvl)
{
    FxEffect fx = HitEffect(what, t, lvl);
    FxEmitter& shower = fx.emitters[2];
    shower.type = "CIRCLE";
    shower.radius = 55 + 10 * lvl;
    shower.velocity = {25, 45};
    shower.rate = 90 + 40 * lvl;
    fx.affectors[2] = Scaler(60, 25, kShower);
    return fx;
}

} // namespace

bool WriteBonusHitEffects(const std::string& folder)
{
    bool ok = true;
    const Theme freeze{Hex(0xD8F4FF), Hex(0x60B8FF), FxCell::Snowflake, 25, 120};
    ok = WriteLevels(folder, "BonusFreezeball_upg", "A freeze ball hit", freeze, Plain) && ok;
    const Theme fire{Hex(0xFFE070), Hex(0xFF5A10), FxCell::Dot, -20, 0};
    ok = WriteLevels(folder, "BonusFireball_upg", "A fire ball hit", fire, Fire) && ok;
    const Theme stop{Hex(0xFFD0C0), Hex(0xFF3020), FxCell::Star, 40, 160};
    ok = WriteLevels(folder, "BonusStop_upg", "A stop ball hit", stop, Plain) && ok;
    const Theme aim{Hex(0xE0FFE0), Hex(0x30E060), FxCell::Dot, 0, 0};
    ok = WriteLevels(folder, "BonusPricel_upg", "A crosshair ball hit", aim, Crosshair) && ok;
    const Theme back{Hex(0xE8D8FF), Hex(0x8040FF), FxCell::Chevron, 0, 0};
    ok = WriteLevels(folder, "BonusBack_upg", "A rollback ball hit", back, Back) && ok;
    for (int c = 0; c < 7; ++c) {
        const FxColour ball = Hex(kBallColours[c]);
        const std::string n = std::to_string(c + 1);
        const Theme destroy{Mix(ball, Hex(0xFFFFFF), 0.55f), ball, FxCell::Spark, 90, 0};
        ok = WriteLevels(folder, "DestroyBall" + n + "_upg", "A destroy ball of colour " + std::to_string(c) + " hit",
                         destroy, WithGlows) && ok;
        const Theme paint{Mix(ball, Hex(0xFFFFFF), 0.4f), ball, FxCell::Dot, 140, 0};
        ok = WriteLevels(folder, "BonusPainball" + n + "_upg", "A paint ball of colour " + std::to_string(c) + " hit",
                         paint, WithGlows) && ok;
    }
    const Theme coin{Hex(0xFFF4B0), Hex(0xFFB020), FxCell::Star, 60, 200};
    FxEffect moneta = HitEffect("A coin ball hit", coin, 1);
    moneta.comment = "A coin ball hit: a flash, a ring wave and a shower of golden stars.";
    ok = WriteEffect(folder, "BonusMoneta", moneta) && ok;
    return ok;
}
