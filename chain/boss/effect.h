#pragma once

#include <cstdint>
#include <string>

#include "engine/drawed_object.h"

// Base of the boss's effect sprites: a picture (or none) at a point, fully opaque.
class CEffect : public CDrawedObject {
 public:
  explicit CEffect(CObjectManager* owner) : CDrawedObject(owner) {}

  MessageRecord* Update(FrameInfo* frame) override { return CDrawedObject::Update(frame); }

  // An empty name makes a sprite without a texture.
  virtual bool Init(const std::string& textureName, float x, float y, float w, float h);
};

// A 20-frame explosion strip played once at 19 frames a second (factory type 14). Nothing in the
// game makes one; the factory keeps it for scenes that name it.
class CExplodeBall : public CEffect {
 public:
  explicit CExplodeBall(CObjectManager* owner) : CEffect(owner) {}

  MessageRecord* Update(FrameInfo* frame) override;

  int32_t started = 0;
  float startTime = 0.0f;
};
