/*
 * Runs a falling bonus from its throw to its catch or loss. Init picks the picture and sets the
 * motion; each Update then chooses an animation frame, moves the object with FallStep and tests
 * the bottom edge before the launcher. A catch ends the object and writes the bonus to the player
 * record, either as a running timer or as the next shot.
 */
#include "chain/bonus/base_bonus.h"

#include <cmath>
#include <cstring>

#include "app/frame_info.h"
#include "chain/bonus/fall_step.h"
#include "chain/config.h"
#include "engine/name_tables.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"

namespace {

// Which picture of the name table shows which id.
struct BonusPicture {
  BonusId id;
  const char* entry;
};
constexpr BonusPicture kPictures[] = {
    {kBonusPaint, "PaintBall.tga"},   {kBonusDestroy, "DestroyBall.tga"}, {kBonusStop, "stop.tga"},
    {kBonusCrosshair, "pricel.tga"},  {kBonusFire, "FireBall.tga"},       {kBonusFreeze, "FreezeBall.tga"},
    {kBonusLightning, "LightBall.tga"}, {kBonusBack, "back.tga"},         {kBonusUniversal, "UniversalBall.tga"},
};

// Seconds each timed bonus runs when caught; each on its own bit of the timed-flag word.
float TimerOf(BonusId id) {
  switch (id) {
    case kBonusStop: return 7.0f;
    case kBonusCrosshair: return 30.0f;
    case kBonusBack: return 2.0f;
    default: return 0.0f;
  }
}

}  // namespace

// The name must appear in both tables: kPictures links it to the id, and BonusBallTextureNames
// must list it too. The gold shot has no row and gives an empty string.
std::string CBaseBonus::PictureOf(BonusId id) {
  for (const BonusPicture& p : kPictures) {
    if (p.id != id) continue;
    for (const char* entry : BonusBallTextureNames) {
      if (std::strcmp(entry, p.entry) == 0) return std::string("elem_") + entry;
    }
  }
  return {};
}

bool CBaseBonus::InCatchBox(const CDrawedObject& object, float launcherX, float launcherY) {
  return std::fabs(object.posX - launcherX) < 93.0f && std::fabs(object.posY - launcherY) < 48.0f;
}

void CBaseBonus::Init(float x, float y, float vx, float vy, BonusId id) {
  Create(PictureOf(id), kCell, kCell, 0);
  SetPosition(x, y);
  velocityX = vx;
  velocityY = vy;
  bonus = id;
  accelerationX = 0.0f;
  accelerationY = GetConfig()->bonusWeight * 150.8f;
  SetVisible(1);
  // Any state from 0 up lets Update run; a negative one stops it.
  state = 10;
}

MessageRecord* CBaseBonus::Update(FrameInfo* frame) {
  MessageRecord* record = CDrawedObject::Update(frame);
  if (bonus == 0 || state < 0) return record;
  const int frames = bonus == kBonusDestroy ? 25 : 30;
  // The strip plays at 25 frames a second and wraps: at 2 seconds the count is 50, which is frame
  // 0 for destroy and frame 20 for the others.
  int cell = static_cast<int>(localClock * 25.0f);
  while (cell >= frames) cell -= frames;
  sourceX = 0.0f;
  sourceY = static_cast<float>(cell < 0 ? 0 : cell) * kCell;
  const CVector2 at = FallStep(posX, posY, velocityX, velocityY, accelerationX, accelerationY, delta);
  SetPosition(at.x, at.y);
  // Returning here keeps a bonus that has left the screen from being granted in the same step.
  if (at.y > 600.0f) {
    Kill(0);
    return record;
  }
  if (frame && InCatchBox(*this, frame->launcherX, frame->launcherY)) {
    Kill(0);
    Grant();
  }
  return record;
}

void CBaseBonus::Grant() const {
  CPlayerInfo* player = GetPlayerInfo();
  if (IsTimedBonus(bonus)) {
    // Timed bonuses each add their own bit and can overlap, while a next-shot bonus replaces the
    // one armed before.
    player->timedFlags |= bonus;
    player->SetBonusTimer(TimerOf(bonus), bonus);
  } else {
    player->nextShotBonus = bonus;
  }
}
