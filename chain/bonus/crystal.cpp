/*
 * Adapts the falling pick-up to crystals, with a picture sheet that has one column per colour and
 * one row per frame. The base class drives the fall and calls back here on a catch or a loss.
 */
#include "chain/bonus/crystal.h"

#include "chain/ball_kind.h"
#include "chain/cool_chain/chain_feedback.h"
#include "engine/random.h"
#include "particles/particle_manager.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"

int32_t CCrystal::Init(float x, float y, float vx, float vy, int32_t colourIndex) {
  colour = colourIndex >= 0 && colourIndex < kBallColourCount ? colourIndex : 0;
  // Picture and cell size are members, so the small crystal reuses this whole setup with other
  // values.
  const bool made = Create(picture, cellSize, cellSize, 0);
  Launch(x, y, vx, vy);
  SetVisible(1);
  // Crystals thrown together do not flash in step.
  localClock = static_cast<float>(GameRand() % 120);
  PlayChainSound("CRYSTAL");
  StartTrail("Particles\\BonusCrystalDown.prs", 13);
  return made ? 1 : 0;
}

void CCrystal::ShowFrame(int frame) {
  // Colour 3 in 32-pixel cells reads from column 96.
  sourceX = width * static_cast<float>(colour);
  sourceY = height * static_cast<float>(frame);
}

void CCrystal::OnCaught() {
  EndTrail();
  PlayChainSound("CRYSTAL_ENTER");
  GetParticleManager()->CreateParticleSystem("Particles\\BonusCrystalEnter.prs", 13, posX, posY);
  Kill(0);
  GetPlayerInfo()->crystals += 1;
  ShowScoreHint(owner, posX, posY, 500);
}

void CCrystal::OnLost() {
  Kill(0);
  EndTrail();
}
