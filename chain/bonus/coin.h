#pragma once

#include <cstdint>

#include "chain/bonus/falling_pickup.h"

// A falling coin (factory type 15, layer 12): caught by the launcher it adds one coin and a
// pop-up of 50 points; its trail dies with it.
class CCoin : public CFallingPickup {
 public:
  static constexpr const char* kPicture = "Graphics\\Moneta.tga";
  static constexpr float kSize = 29.0f;

  explicit CCoin(CObjectManager* owner) : CFallingPickup(owner) {}

  void Kill(int32_t mode = 0) override;
  // Thrown from (x, y) at (vx, vy) px/s; "MONETA" plays when withSound is non-zero.
  int32_t Init(float x, float y, float vx, float vy, int32_t withSound);

 protected:
  void ShowFrame(int frame) override;
  void OnCaught() override;
  void OnLost() override;
};
