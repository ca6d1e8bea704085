#pragma once

#include <cstdint>
#include <string>

#include "engine/drawed_object.h"

// A piece of the boss snake (factory type 10): a tail ring, the head or (on one stage) the
// wings, in the pictures of the player's stage. The chain lays it at a point of its path with
// the path's direction there; the part turns that into its drawn position and rotation.
class CSnakePart : public CDrawedObject {
 public:
  enum Kind { kTail = 0, kHead = 1, kWing = 2 };
  static constexpr float kHeadLead = 27.0f;  // the head is drawn this far ahead of its point

  explicit CSnakePart(CObjectManager* owner) : CDrawedObject(owner) {}

  MessageRecord* Update(FrameInfo* frame) override;
  using CDrawedObject::Create;
  bool Create(int32_t kind);
  // The picture of a kind on a stage: "Graphics\Boss_hvost_07" and so on.
  static std::string PictureName(int32_t kind, int32_t stage);

  // Lays the part and shows it there at once (the chain moves after the parts' own updates).
  void Lay(float x, float y, float dx, float dy);

  int32_t kind = kTail;
  float laidX = 0.0f, laidY = 0.0f;
  float directionX = 0.0f, directionY = 0.0f;

 private:
  void Place();
};
