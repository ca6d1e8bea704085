// Starting the chain's timed states, the gold crash and the window of recent destructions.
#include <algorithm>

#include "chain/ball/ball.h"
#include "chain/cool_chain/chain_feedback.h"
#include "chain/cool_chain/cool_chain.h"
#include "level/difficulty_params.h"

// Starts the chain's timed states and ends the gold one with a crash. The start methods only set a
// state and its target or ball; Update advances the clocks of the stop, blocked and override
// states, while UpdateGoldCrash runs the gold clock itself. The rollback and the speed override
// share one state, so the later call replaces the earlier.
void CCoolChain::StartStop(float duration) {
  stopState.Begin(duration);
  stopBall = MakeHandle(first);
}

void CCoolChain::StartRollback(float duration, float speed) {
  stopState.active = false;
  overrideA.Begin(duration);
  overrideTarget = 3.0f * speed;
}

void CCoolChain::StartSpeedOverride(float target) {
  overrideA.Begin(10.0f);
  overrideTarget = target;
}

void CCoolChain::StartBlocked() { blockedState.Begin(1.0f); }

void CCoolChain::StartGold(CBall* ball, float duration) {
  goldState.Begin(duration);
  goldBall = MakeHandle(ball);
}

void CCoolChain::UpdateGoldCrash(float dt) {
  goldState.clock += dt;
  if (goldState.active) {
    if (goldState.clock > goldState.start + goldState.duration) {
      // The crash follows in the next frame.
      goldState.active = false;
      return;
    }
    // Fades from 1 to 0: one second into a duration of 4 gives 0.75. The duration test avoids a
    // division by zero.
    if (CBall* g = goldBall.GetLiving(); g && goldState.duration > 0.0f)
      g->iceOpacity = (goldState.duration - (goldState.clock - goldState.start)) / goldState.duration;
  }
  if (goldState.active || goldBall.Expired()) return;
  CBall* g = goldBall.GetLiving();
  // Reset before the crash, so it happens once.
  goldBall.Reset();
  if (!g) return;
  PlayChainSound("GOLD_CRASH");
  g->SetKind(1);
  g->Kill(2);
  RemoveDeadBalls();
}

// Times are added as balls go, so the oldest is in front: at game time 100, entries before 97 are
// dropped.
bool CCoolChain::CountRecentDestructions() {
  while (!recentDestructions.empty() && recentDestructions.front() < gameTime - 3.0f) recentDestructions.pop_front();
  // A threshold of 0 would grant with no burst at all.
  const int threshold = std::max(1, static_cast<int>(CurrentDifficulty().DEST_FOR_BONUS));
  return static_cast<int>(recentDestructions.size()) >= threshold;
}
