#pragma once

#include <cstdint>

#include "engine/drawed_object.h"

// The boss's single bolt (factory type 42, layer 13): a five-frame picture strip along its
// angle from the origin for 0.3 s. It reports one hit (0xFEFF33F4) when the launcher stands
// within about 18 degrees of its line, at any distance.
class COneLightning : public CDrawedObject {
 public:
  static constexpr const char* kPicture = "Graphics\\Lighting_line.tga";
  static constexpr uint32_t kHitEvent = 0xFEFF33F4u;
  static constexpr float kLength = 528.0f;
  static constexpr float kWidth = 52.0f;

  explicit COneLightning(CObjectManager* owner) : CDrawedObject(owner) {}

  MessageRecord* Update(FrameInfo* frame) override;
  bool Draw() override;

  // From (x, y) along (0, 1) turned by angle; returns 1.
  int32_t Init(float x, float y, float angle);

  float angle = 0.0f;
  int32_t posted = 0;
  float originX = 0.0f, originY = 0.0f;
};
