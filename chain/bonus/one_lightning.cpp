#include "chain/bonus/one_lightning.h"

#include <cmath>

#include "app/frame_info.h"
#include "engine/vector2.h"
#include "particles/particle_manager.h"

namespace {

constexpr float kLifetime = 0.3f;
constexpr int kFrames = 5;
constexpr float kHitCone = 0.95f;  // cosine: about 18 degrees

}  // namespace

int32_t COneLightning::Init(float x, float y, float a) {
  // The strip is 52 px wide and 528 px long, its five frames side by side.
  Create(kPicture, kWidth, kLength, 0);
  const CVector2 centre = CVector2(0.0f, kLength / 2.0f).Rotated(a);
  SetPosition(x + centre.x, y + centre.y);
  angle = a;
  originX = x;
  originY = y;
  posted = 0;
  SetVisible(1);
  return 1;
}

bool COneLightning::Draw() {
  rotation = angle;
  return CDrawedObject::Draw();
}

MessageRecord* COneLightning::Update(FrameInfo* frame) {
  const int cell = static_cast<int>(localClock * kFrames / kLifetime);
  sourceX = width * static_cast<float>(cell < kFrames ? cell : kFrames - 1);
  MessageRecord* record = CDrawedObject::Update(frame);
  // The hit is reported in the frame it happens only, not again in every later frame.
  message.hasEvent = 0;
  if (localClock > kLifetime) Kill(1);
  if (!frame || posted) return record;
  float dx = frame->launcherX - originX, dy = frame->launcherY - originY;
  const float d = std::sqrt(dx * dx + dy * dy);
  if (d <= 0.0f) return record;
  dx /= d;
  dy /= d;
  const CVector2 axis = CVector2(0.0f, 1.0f).Rotated(angle);
  if (axis.x * dx + axis.y * dy > kHitCone) {
    SetEventMessage(static_cast<int32_t>(kHitEvent));
    posted = 1;
    GetParticleManager()->CreateParticleSystem("Particles\\explodetrav_5.prs", 13, frame->launcherX, frame->launcherY);
  }
  return record;
}
