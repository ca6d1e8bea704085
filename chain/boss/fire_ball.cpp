/*
 * Flies one boss shot from its launch to a hit or to the bottom of the screen. Setup places the
 * shot and makes its trail but gives it no speed; the first Update launches it through Fly, which
 * picks the flight by colour. Update then tests the launcher's box, drops a shot that has fallen
 * too far and finally pulls the trail along to the new position.
 */
#include "chain/boss/fire_ball.h"

#include <cmath>
#include <string>

#include "app/frame_info.h"
#include "chain/bonus/launcher_box.h"
#include "chain/cool_chain/cool_chain.h"
#include "level/difficulty_params.h"
#include "particles/particle_manager.h"
#include "particles/particle_system.h"

namespace {

constexpr int kEffectLayer = 13;
constexpr float kPi = 3.14159265358979f;
constexpr float kSteering = 0.002f;  // the DEGSEC words are gains on the way left to the launcher
constexpr float kSpreadDivisor = 1.7f;
constexpr float kBlueTurn = 3.0f;    // radians a second, about
constexpr float kBlueSink = 150.0f;  // px/s
constexpr float kSlowSpeed = 100.0f;

struct TrailRow {
  int32_t bit;
  const char* name;
};
constexpr TrailRow kTrails[] = {
    {0x01, "Gonfig\\red_ball_boss.prs"},    {0x02, "Gonfig\\green_ball_boss.prs"},
    {0x04, "Gonfig\\blue_ball_boss.prs"},   {0x08, "Gonfig\\yellow_ball_boss.prs"},
    {0x10, "Gonfig\\black_ball_boss.prs"},  {0x20, "Gonfig\\black_ball_boss.prs"},
    {0x40, "Gonfig\\turquoise_ball_boss.prs"},
};

// The same direction at speed s, towards what pulls it.
CVector2 Steered(const CVector2& v, const CVector2& pull) { return (v + pull).Normalized() * v.Length(); }

}  // namespace

const char* CFireBall::TrailName(int32_t c) {
  // The rows run from the lowest bit up, so a mixed colour such as 0x0C takes the trail of 0x04.
  for (const TrailRow& row : kTrails)
    if (c & row.bit) return row.name;
  return kTrails[0].name;
}

bool CFireBall::Setup(float x, float y, int32_t c, int32_t v) {
  width = height = kSize;
  const bool made = Init("", x, y, kSize, kSize);
  // A shot of no colour carries the red trail from the corner; it follows the shot from its
  // first update on.
  const bool known = (c & 0x7F) != 0;
  trail = MakeHandle(GetParticleManager()->CreateParticleSystem(TrailName(c), kEffectLayer, known ? x : 0.0f,
                                                                known ? y : 0.0f));
  variant = v;
  colour = c;
  state = 0;
  // Only the trail shows.
  SetColor(0);
  SetVisible(0);
  velocityX = velocityY = 0.0f;
  return made;
}

// Moves the shot by one step. Position and velocity are worked on as local copies and written back
// together at the end, so each case needs to change only p and v.
void CFireBall::Fly(float dt, float lx, float ly) {
  const DifficultyParams& level = CurrentDifficulty();
  const CVector2 target{lx, ly};
  CVector2 p{posX, posY};
  CVector2 v{velocityX, velocityY};
  // The aim is taken on the first step, from where the launcher stands then, and not in Setup.
  const bool first = launched == 0;
  // The whole value is compared here, not single bits: a mixed colour such as 0x03 takes the
  // default flight although TrailName finds it a red trail.
  switch (colour) {
    case 0x01:
      if (first) v = (target - p).Normalized() * level.BOSS_RED_SPEED;
      p += v * dt;
      break;
    case 0x02:
      if (first) v = (target - p).Normalized() * level.BOSS_GREEN_SPEED;
      p += v * dt;
      // Steered bends the direction and keeps the length, so homing never changes the shot's
      // speed. The pull is the whole way left to the launcher, so it weakens as the shot comes
      // near.
      v = Steered(v, (target - p) * (level.BOSS_GREEN_DEGSEC * kSteering));
      break;
    case 0x04: {
      if (first) v = (target - p).Normalized() * level.BOSS_BLUE_SPEED;
      // The pull is at a right angle to the flight, which turns it by about 3 radians a second,
      // one circle in some 2.1 s. The sink is added to the position and not to the velocity, so
      // the circle drifts down about 314 px in that time without the shot speeding up.
      v = Steered(v, v.Rotated(kPi / 2.0f) * (kBlueTurn * dt));
      p += v * dt;
      p.y += kBlueSink * dt;
      break;
    }
    case 0x08:
    case 0x20:
    case 0x40: {
      const float speed = colour == 0x08 ? level.BOSS_YELLOW_SPEED
                          : colour == 0x20 ? level.BOSS_BLACK_SPEED
                                           : level.BOSS_CYAN_SPEED;
      const float gain = colour == 0x08 ? level.BOSS_YELLOW_DEGSEC
                         : colour == 0x20 ? level.BOSS_BLACK_DEGSEC
                                          : level.BOSS_CYAN_DEGSEC;
      if (first) {
        const float side = speed / kSpreadDivisor;
        // With a speed of 170 the side is 100: the left shot starts at (-100, 100), the right at
        // (100, 100) and the middle at (0, 170). The outer shots are thus slower, about 141 px/s,
        // and stay so because steering keeps the length.
        v = variant == 0 ? CVector2{-side, side} : variant == 2 ? CVector2{side, side} : CVector2{0.0f, speed};
        if (colour == 0x08)
          if (CParticleSystem* fx = trail.Get()) fx->Simulation().dieWhenDone = 0;
      }
      p += v * dt;
      v = Steered(v, (target - p) * (gain * kSteering));
      break;
    }
    default:
      if (first) v = (target - p).Normalized() * kSlowSpeed;
      p += v * dt;
      break;
  }
  launched = 1;
  velocityX = v.x;
  velocityY = v.y;
  SetPosition(p.x, p.y);
}

// Runs on every frame the shot spends in the box. The event is set each time, while the burst is
// guarded by its own flag.
void CFireBall::PostHit() {
  SetEventMessage(static_cast<int32_t>(kHitEvent));
  // The burst shows once, however long the shot stays in the box.
  if (!burst) {
    burst = 1;
    // Finds the lowest set bit: 0x08 stops at 3 and shows explodetrav_4, and no colour stays at 0
    // and shows explodetrav_1. A colour with only 0x80 set reaches 7 and shows no burst.
    int c = 0;
    while (c < 8 && colour != 0 && !(colour & (1 << c))) ++c;
    if (c <= 6)
      GetParticleManager()->CreateParticleSystem("Particles\\explodetrav_" + std::to_string(c + 1) + ".prs",
                                                 kEffectLayer, posX, posY);
  }
  // Ended rather than stopped: a stopped endless trail would stay in the scene for good.
  if (CParticleSystem* fx = trail.Get()) {
    fx->Finish();
    // This also undoes the dieWhenDone = 0 that a yellow shot's trail was given at launch.
    fx->Simulation().dieWhenDone = 1;
  }
}

MessageRecord* CFireBall::Update(FrameInfo* frame) {
  MessageRecord* record = CDrawedObject::Update(frame);
  // Last frame's hit is cleared before the box is tested again, so the event stands only while the
  // shot is inside.
  message.hasEvent = 0;
  if (state < 0) return record;
  // The state serves as the picture number and must stay at 0 or above, since a negative state
  // means a dead shot. At 1.5 s it is 45 % 30 = 15.
  state = static_cast<int32_t>(localClock * 30.0f) % 30;
  sourceY = height * static_cast<float>(state);
  const float lx = frame ? frame->launcherX : 0.0f, ly = frame ? frame->launcherY : 0.0f;
  Fly(delta, lx, ly);
  if (frame && InLauncherBox(*this, lx, ly)) PostHit();
  if (posY > kMissLine) {
    // A miss removes the trail at once instead of letting it fade as after a hit.
    Kill(0);
    if (CParticleSystem* fx = trail.Get()) fx->Kill(0);
    trail.Reset();
    return record;
  }
  // Done after Fly, so the trail is set to this frame's position and not the last one.
  if (CParticleSystem* fx = trail.Get()) {
    fx->SetOrigin(posX, posY);
    fx->SyncEmitterPositions();
  }
  return record;
}
