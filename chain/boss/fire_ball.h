#pragma once

#include <cstdint>

#include "chain/boss/effect.h"
#include "engine/object_handle.h"

class CParticleSystem;

// One boss shot (factory type 16, layer 13): an invisible 64 x 64 sprite carrying the glowing
// trail of its colour at the launcher. How it flies follows the colour of the ball it was:
// red straight at where the launcher was, green homing, blue circling down, yellow, black and
// turquoise spreads that home in, anything else slowly straight. Inside the launcher's box it
// posts 0xFEFF33F4 (every frame it is there); below y 580 it is gone with its trail.
class CFireBall : public CEffect {
 public:
  static constexpr uint32_t kHitEvent = 0xFEFF33F4u;
  static constexpr float kSize = 64.0f;
  static constexpr float kMissLine = 580.0f;

  explicit CFireBall(CObjectManager* owner) : CEffect(owner) {}

  MessageRecord* Update(FrameInfo* frame) override;

  // colour: the ball's kind & 0xff; variant 0, 1, 2: the left, middle and right shot of a spread.
  bool Setup(float x, float y, int32_t colour, int32_t variant);
  // The trail effect of a colour: its first set bit of 0x01..0x40, red for none.
  static const char* TrailName(int32_t colour);

  CParticleSystem* Trail() const { return trail.Get(); }

  int32_t launched = 0;
  float velocityX = 0.0f, velocityY = 0.0f;
  int32_t colour = 0;
  int32_t variant = 0;
  ObjectHandle<CParticleSystem> trail;
  int32_t burst = 0;  // the hit burst has been shown

 private:
  void Fly(float dt, float launcherX, float launcherY);
  void PostHit();
};
