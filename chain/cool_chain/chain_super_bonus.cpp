// Super-bonuses: the grant after many bursts in a short time, and what the three do to the
// chain once fired (the lava run from the well back along the path, the recolour into long
// runs, the gold swap).
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "chain/ball/ball.h"
#include "chain/bezier_path.h"
#include "chain/boss/scorpion.h"
#include "chain/cool_chain/chain_feedback.h"
#include "chain/cool_chain/cool_chain.h"
#include "engine/object_manager.h"
#include "engine/random.h"
#include "particles/particle_manager.h"
#include "particles/particle_system.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"

namespace {

// Grants super-bonuses and carries out their effects on the chain. TriggerSuperBonus runs each
// frame and hands the player one bonus when enough balls were destroyed recently. A lava run is
// spread over frames: StartLavaRun sets the shared position and count, LavaRunStep moves and eats,
// and EndLavaRun takes what is left of the quota. The recolour and the gold swap change the balls
// at once and lean on the blocked and gold states.
constexpr float kPi = 3.14159265358979f;
constexpr float kLavaSpeed = 900.0f;
constexpr int kLavaQuota = 15;
constexpr int kEffectLayer = 13;

// The order must match the candidate numbers 0, 1 and 2 and the grant table, since one index
// serves both.
const char* const kSuperBonusSounds[] = {"LAVA", "RECOLOR", "GOLD"};

}  // namespace

void CCoolChain::TriggerSuperBonus() {
  if (!CountRecentDestructions() || boss) return;
  CPlayerInfo* player = GetPlayerInfo();
  std::vector<int> candidates;
  if (!player->lavaGranted) candidates.push_back(0);
  if (!player->recolorGranted) candidates.push_back(1);
  if (!player->goldGranted) candidates.push_back(2);
  // Leaves the recent destructions in place, so a grant can still follow if a bonus becomes free
  // within the window.
  if (candidates.empty()) return;
  const int k = candidates[static_cast<size_t>(GameRand()) % candidates.size()];
  // Otherwise the same burst would grant again in the next frame.
  recentDestructions.clear();
  PlayChainSound(kSuperBonusSounds[k]);
  (player->*kSuperBonusGrants[k])();
}

void CCoolChain::StartLavaRun() {
  lavaRun = true;
  lavaEaten = 0;
  lavaPosition = PathLength();
}

void CCoolChain::LavaRunStep(float dt) {
  if (!lavaRun) return;
  // At 60 frames a second this is 15 units a frame.
  lavaPosition -= kLavaSpeed * dt;
  if (lavaPosition < 0.0f) {
    EndLavaRun();
    return;
  }
  PlaceRunner();
  std::vector<CBall*> eaten;
  // Walks back from the front ball and stops at the first one the lava has not reached. lavaEaten
  // carries over between frames, so the quota holds for the whole run.
  for (CBall* b = last; b && b->distance > lavaPosition && lavaEaten < kLavaQuota; b = b->previous) {
    eaten.push_back(b);
    ++lavaEaten;
  }
  if (!eaten.empty()) {
    CBall* gold = goldBall.Get();
    if (goldState.active && std::find(eaten.begin(), eaten.end(), gold) != eaten.end()) goldState.active = false;
    for (CBall* b : eaten) {
      // The ice is thawed while the ball is still linked, before the kill and the unlinking below.
      if (IsFreezeBall(b)) {
        Thaw(b);
        RemoveFreezeRecord(b);
      }
    }
    for (CBall* b : eaten) b->Kill(2);
    PlayChainSound("BALL_EXPLODE" + std::to_string(GameRand() % 5 + 1));
    RemoveDeadBalls();
  }
  if (lavaEaten >= kLavaQuota || IsCleared()) {
    lavaRun = false;
    HideRunner();
  }
}

void CCoolChain::PlaceRunner() {
  CScorpion* s = runner.Get();
  if (!s || !params.path) return;
  const CBezierPath& path = *params.path;
  s->SetVisible(1);
  const CVector2 p = path.PointAt(lavaPosition);
  const CVector2 t = path.TangentAt(lavaPosition);
  s->SetPosition(p.x, p.y);
  // It faces the way it runs, back towards the path start.
  s->rotation = -std::atan2(t.y, t.x) - kPi;
  s->speed = kLavaSpeed;
  // With a path of 2000 units, the last 72 start at 1928; there, and where the path's segment
  // value is positive, the runner leaves the ball layer for layer 9.
  const bool under = lavaPosition > path.length - kSinkZone || path.SegmentValueAt(lavaPosition) > 0.0f;
  owner->SetObjectLayer(s, under ? 9 : 11);
}

void CCoolChain::HideRunner() {
  if (CScorpion* s = runner.Get()) s->SetVisible(0);
}

void CCoolChain::EndLavaRun() {
  // If 11 balls were eaten, the 4 front balls that remain go too, even those still before the path
  // start.
  int left = kLavaQuota - lavaEaten;
  for (CBall* b = last; b && left > 0; b = b->previous, --left) b->Kill(2);
  RemoveDeadBalls();
  lavaRun = false;
  HideRunner();
}

// Keeps the number of balls of each colour but sorts them into runs, in order of first appearance
// from the rear: kinds 1 2 1 4 2 1 become 1 1 1 2 2 4. Kinds above 0xFF keep their place.
void CCoolChain::RunRecolor() {
  if (!first) return;
  StartBlocked();
  std::vector<std::pair<BallKind, int>> counts;
  for (CBall* b = first; b; b = b->next) {
    if (b->kind > 0xFFu) continue;
    auto it = std::find_if(counts.begin(), counts.end(), [b](const auto& c) { return c.first == b->kind; });
    if (it == counts.end())
      counts.push_back({b->kind, 1});
    else
      ++it->second;
  }
  size_t j = 0;
  for (CBall* b = first; b; b = b->next) {
    if (b->kind > 0xFFu) continue;
    if (counts[j].second == 0 && j + 1 < counts.size()) ++j;
    b->SetKind(counts[j].first);
    // CountRemoval skips such balls, so bursting the long runs does not earn the next super-bonus.
    b->notCounted = 1;
    --counts[j].second;
    if (b->next && !b->next->segmentHead) {
      const float dx = b->next->posX - b->posX, dy = b->next->posY - b->posY;
      CParticleSystem* run = GetParticleManager()->CreateParticleSystem(
          "Particles\\SbonusRecolorRun.prs", kEffectLayer, (b->posX + b->next->posX) / 2, (b->posY + b->next->posY) / 2);
      if (run) run->rotation = std::atan2(dx, dy) + kPi;
    }
    if (b->segmentHead) b->matchGuard = 0;
  }
}

void CCoolChain::GoldSwap(CBall* ball, float duration) {
  if (goldState.active || !ball || ball->state < 0) return;
  GetParticleManager()->CreateParticleSystem("Particles\\SbonusGoldSwap.prs", kEffectLayer, ball->posX, ball->posY);
  // A frozen ball shatters with its frozen neighbours instead, and no gold state starts.
  if (ball->kind & kKindFrozen) {
    DestroyBallRun(ball);
    return;
  }
  StartGold(ball, duration);
  ball->SetKind(kKindGold);
  // Making both this ball and the next one heads cuts the gold ball off as a segment of its own.
  ball->segmentHead = 1;
  ball->driving = 1;
  if (ball->next) {
    ball->next->segmentHead = 1;
    ball->next->driving = 1;
  }
}
