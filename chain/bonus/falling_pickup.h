#pragma once

#include "engine/drawed_object.h"
#include "engine/object_handle.h"

class CParticleSystem;

// A coin or crystal thrown into the air: falls under gravity with a trail of particles,
// bounces off the screen's side edges, is lost below the bottom edge and is caught by the
// launcher's box. Subclasses give the picture cell and what a catch earns.
class CFallingPickup : public CDrawedObject {
 public:
  static constexpr float kGravity = 100.8f;  // x 6 in the step: 604.8 px/s/s

  explicit CFallingPickup(CObjectManager* owner) : CDrawedObject(owner) {}
  ~CFallingPickup() override;

  MessageRecord* Update(FrameInfo* frame) override;

  CParticleSystem* Trail() const { return trail.Get(); }

  float velocityX = 0.0f, velocityY = 0.0f;
  float accelerationX = 0.0f, accelerationY = 0.0f;

 protected:
  void Launch(float x, float y, float vx, float vy);
  void StartTrail(const char* name, int32_t trailLayer);
  // The trail emits no more and removes itself once its particles are gone.
  void EndTrail();
  // The cell of animation frame 0..19.
  virtual void ShowFrame(int frame) = 0;
  virtual void OnCaught() = 0;
  virtual void OnLost() = 0;

  ObjectHandle<CParticleSystem> trail;
};
