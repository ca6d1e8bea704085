/*
 * Animates a running sprite whose pictures advance with the distance covered, and keeps a particle
 * spray on it. The owner sets position, rotation, speed and visibility; Update reads them to place
 * the spray and to choose the picture.
 */
#include "chain/boss/scorpion.h"

#include <cmath>

#include "particles/particle_manager.h"
#include "particles/particle_system.h"

namespace {

constexpr float kTwoPi = 6.28318531f;

}  // namespace

CScorpion::~CScorpion() {
  // The spray goes with its runner: nothing else moves it.
  if (CParticleSystem* fx = lavaEffect.Get()) fx->Kill(0);
}

bool CScorpion::Create() {
  const bool made = CDrawedObject::Create(kPicture, kSize, kSize, 0);
  SetPosition(0.0f, 0.0f);
  lavaEffect = MakeHandle(GetParticleManager()->CreateParticleSystem(kSpray, layer, 0.0f, 0.0f));
  // The runner may stay hidden for long, so the spray is silent until Update sees it visible.
  if (CParticleSystem* fx = lavaEffect.Get()) fx->StopEmitting();
  sourceX = sourceY = 0.0f;
  state = 0;
  return made;
}

MessageRecord* CScorpion::Update(FrameInfo* frame) {
  MessageRecord* record = CDrawedObject::Update(frame);
  if (state < 0) return record;
  if (CParticleSystem* fx = lavaEffect.Get()) {
    fx->SetPosition(posX, posY);
    if (visible)
      fx->Restart(1);
    else
      fx->StopEmitting();
    fx->rotation = rotation + kTwoPi / 4.0f;
  }
  // Distance over the radius of 17 px gives the angle, so one full cycle covers about 107 px. At
  // 340 px/s a step of 0.05 s adds 1 radian, which from phase 0 shows picture 4.
  phase += 2.0f * delta * speed / kSize;
  if (phase > kTwoPi) phase = 0.0f;
  // A negative speed runs the cycle backwards, so the lower end has to wrap too.
  if (phase < 0.0f) phase = kTwoPi;
  const int frameIndex = static_cast<int>(phase * kFrames / kTwoPi);
  state = frameIndex;
  sourceY = height * static_cast<float>(frameIndex);
  return record;
}
