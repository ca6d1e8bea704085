#pragma once

#include <cstdint>
#include <string>

#include "chain/ball_kind.h"
#include "engine/drawed_object.h"

// A falling bonus pick-up (factory type 8): a bonus ball's picture that falls with the settings'
// weight and, caught by the launcher's wider box, grants its bonus: stop, crosshair and back run
// on their timers, the others arm the next shot. Nothing in the game throws one yet.
class CBaseBonus : public CDrawedObject {
 public:
  static constexpr float kCell = 47.0f;

  explicit CBaseBonus(CObjectManager* owner) : CDrawedObject(owner) {}

  MessageRecord* Update(FrameInfo* frame) override;
  void Init(float x, float y, float vx, float vy, BonusId id);

  // "elem_" and the picture of the id, at the data file's root; empty for an id without one.
  static std::string PictureOf(BonusId id);
  // |dx| < 93 and |dy| < 48 around the launcher.
  static bool InCatchBox(const CDrawedObject& object, float launcherX, float launcherY);

  BonusId bonus = 0;
  float velocityX = 0.0f, velocityY = 0.0f;
  float accelerationX = 0.0f, accelerationY = 0.0f;

 private:
  void Grant() const;
};
