#include "chain/bonus/falling_pickup.h"

#include "app/frame_info.h"
#include "chain/bonus/launcher_box.h"
#include "particles/particle_manager.h"
#include "particles/particle_system.h"

CFallingPickup::~CFallingPickup() { EndTrail(); }

void CFallingPickup::Launch(float x, float y, float vx, float vy) {
  SetPosition(x, y);
  velocityX = vx;
  velocityY = vy;
  accelerationX = 0.0f;
  accelerationY = kGravity;
}

void CFallingPickup::StartTrail(const char* name, int32_t trailLayer) {
  trail = MakeHandle(GetParticleManager()->CreateParticleSystem(name, trailLayer, 0, 0));
  if (CParticleSystem* fx = trail.Get()) fx->Simulation().dieWhenDone = 0;
}

void CFallingPickup::EndTrail() {
  // Finished rather than stopped: a stopped system would stay in the scene for good.
  if (CParticleSystem* fx = trail.Get()) {
    fx->Finish();
    fx->Simulation().dieWhenDone = 1;
  }
  trail.Reset();
}

MessageRecord* CFallingPickup::Update(FrameInfo* frameRecord) {
  MessageRecord* record = CDrawedObject::Update(frameRecord);
  if (state < 0) return record;
  if (CParticleSystem* fx = trail.Get()) {
    fx->SetOrigin(posX, posY);
    fx->SyncEmitterPositions();
  }
  int cell = static_cast<int>(localClock * 60.0f);
  while (cell > 19) cell -= 20;
  ShowFrame(cell < 0 ? 0 : cell);
  const float dt = delta;
  velocityX += 6.0f * accelerationX * dt;
  velocityY += 6.0f * accelerationY * dt;
  float x = posX + velocityX * dt, y = posY + velocityY * dt;
  if (x < 0.0f) {
    x = -x;
    velocityX = -velocityX;
  } else if (x > 800.0f) {
    x = 1600.0f - x;
    velocityX = -velocityX;
  }
  SetPosition(x, y);
  if (y > 600.0f) {
    OnLost();
    return record;
  }
  if (frameRecord && InLauncherBox(*this, frameRecord->launcherX, frameRecord->launcherY)) OnCaught();
  return record;
}
