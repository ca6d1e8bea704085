/*
 * Supplies the coin's own parts of a falling pick-up: setup, animation row and what a catch or
 * loss does. The motion and the tests that call OnCaught and OnLost are in the base class.
 */
#include "chain/bonus/coin.h"

#include "chain/cool_chain/chain_feedback.h"
#include "particles/particle_manager.h"
#include "particles/particle_system.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"

int32_t CCoin::Init(float x, float y, float vx, float vy, int32_t withSound) {
  const bool made = Create(kPicture, kSize, kSize, 0);
  Launch(x, y, vx, vy);
  // The trail goes one layer below the coin's own.
  StartTrail("Particles\\BonusMonetaDown.prs", layer - 1);
  SetVisible(1);
  state = 0;
  if (withSound) PlayChainSound("MONETA");
  return made ? 1 : 0;
}

void CCoin::Kill(int32_t) {
  if (CParticleSystem* fx = trail.Get()) fx->Kill(0);
  trail.Reset();
  // A negative state makes the inherited Update return early, so a coin cannot be caught twice.
  state = -1;
}

void CCoin::ShowFrame(int frame) {
  sourceX = 0.0f;
  sourceY = static_cast<float>(frame) * kSize;
}

void CCoin::OnCaught() {
  GetParticleManager()->CreateParticleSystem("Particles\\BonusMonetaEnter.prs", 13, posX, posY);
  Kill(0);
  GetPlayerInfo()->coins += 1;
  ShowScoreHint(owner, posX, posY, 500);
  PlayChainSound("MONETA_ENTER");
}

void CCoin::OnLost() { Kill(0); }
