#pragma once

#include "engine/drawed_object.h"
#include "engine/object_handle.h"

class CParticleSystem;

// The lava runner (factory type 23): every chain keeps one, hidden until a lava run races it
// back along the path. Its 30-picture run cycle turns like a wheel of 34 px rolling at its
// speed; a lava spray rides along while it is shown.
class CScorpion : public CDrawedObject {
 public:
  static constexpr const char* kPicture = "Graphics\\sb_Skorpion.jpg";
  static constexpr const char* kSpray = "Particles\\SbonusLavaRun.prs";
  static constexpr float kSize = 34.0f;
  static constexpr int kFrames = 30;

  explicit CScorpion(CObjectManager* owner) : CDrawedObject(owner) {}
  ~CScorpion() override;

  MessageRecord* Update(FrameInfo* frame) override;
  using CDrawedObject::Create;
  bool Create();

  CParticleSystem* Spray() const { return lavaEffect.Get(); }

  float speed = 0.0f;  // px/s
  float phase = 0.0f;  // radians, 0..2 pi
  ObjectHandle<CParticleSystem> lavaEffect;
};
