#pragma once

#include <cstdint>

#include "chain/bonus/falling_pickup.h"

// A falling crystal of one of the seven colours (factory type 44, layer 12): caught by the
// launcher it adds one crystal and a pop-up of 50 points. Caught or lost, its trail plays out.
class CCrystal : public CFallingPickup {
 public:
  explicit CCrystal(CObjectManager* owner) : CFallingPickup(owner) {}

  // Thrown from (x, y) at (vx, vy) px/s; a colour outside 0..6 shows as 0.
  int32_t Init(float x, float y, float vx, float vy, int32_t colourIndex);

  int32_t colour = 0;

 protected:
  CCrystal(CObjectManager* owner, const char* pictureName, float size)
      : CFallingPickup(owner), picture(pictureName), cellSize(size) {}
  void ShowFrame(int frame) override;
  void OnCaught() override;
  void OnLost() override;

 private:
  const char* picture = "Graphics\\AllKristals.tga";
  float cellSize = 32.0f;
};

// The small crystal a burst crystal carrier throws (factory type 45).
class CSmallCrystal : public CCrystal {
 public:
  explicit CSmallCrystal(CObjectManager* owner) : CCrystal(owner, "Graphics\\Small_Kristals.tga", 18.0f) {}
};
