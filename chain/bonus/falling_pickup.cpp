/*
 * Shared flight of thrown pick-ups. A subclass calls Launch and StartTrail once; Update then drags
 * the trail along, picks the frame, moves the object and reports the result through OnLost or
 * OnCaught.
 */
#include "chain/bonus/falling_pickup.h"

#include "app/frame_info.h"
#include "chain/bonus/fall_step.h"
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
  // The trail starts at the origin and is moved to the pick-up by the next Update.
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
  // Twenty frames at 60 a second: 0.5 seconds gives 30, which wraps to frame 10.
  int cell = static_cast<int>(localClock * 60.0f);
  while (cell > 19) cell -= 20;
  ShowFrame(cell < 0 ? 0 : cell);
  // The stored acceleration counts six times here, and FallStep updates the velocities in place.
  const CVector2 at = FallStep(posX, posY, velocityX, velocityY, 6.0f * accelerationX, 6.0f * accelerationY, delta);
  SetPosition(at.x, at.y);
  // The bottom edge is tested first, so one step cannot both lose and catch.
  if (at.y > 600.0f) {
    OnLost();
    return record;
  }
  if (frameRecord && InLauncherBox(*this, frameRecord->launcherX, frameRecord->launcherY)) OnCaught();
  return record;
}
