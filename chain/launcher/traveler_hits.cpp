// The flying ball against the chains: which ball it touched this frame, and what the touch
// does (a bonus ball fires, a coin ball throws its coin, the gold shot swaps, a plain ball
// takes the shot in).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "chain/ball/ball.h"
#include "chain/bonus/bonus_actions.h"
#include "chain/cool_chain/chain_feedback.h"
#include "chain/cool_chain/cool_chain.h"
#include "chain/launcher/traveler.h"
#include "chain/upgrade_level.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "particles/particle_manager.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"

namespace {

constexpr float kTouchSquared = 1024.0f;  // balls of diameter 32 touch below this
constexpr int kFirstChainLayer = 6;
constexpr int kLastChainLayer = 11;

std::string Keyed(const char* name, int level) { return name + std::to_string(level); }

// The upgrade whose level names a bonus ball's shake.
struct ShakeLevel {
  BallKind kind;
  UpgradeKind upgrade;
};
constexpr ShakeLevel kShakeLevels[] = {
    {kKindFrozen, kUpgradeFreezeball}, {kKindFire, kUpgradeFireball},     {kKindPaint, kUpgradePaintball},
    {kKindStop, kUpgradeStop},         {kKindDestroy, kUpgradeDestruction}, {kKindFreeze, kUpgradeFreezeball},
    {kKindLightning, kUpgradeLightning}, {kKindBack, kUpgradeRollback},   {kKindCrosshair, kUpgradeCrosshair},
};

}  // namespace

bool BallLowerOnScreen(const CBall* a, const CBall* b) { return a->posY > b->posY; }

bool CTraveler::InReach(float x, float y) const {
  const CBall* shot = Ball();
  if (!shot) return false;
  const float dx = x - shot->posX;
  const float dy = y - shot->posY;
  if (dx * dx + dy * dy < kTouchSquared) return true;
  // The strip swept since the last check: a fast shot cannot pass through a ball.
  return std::fabs(dx) < 32.0f && shot->posY < y && y < previousBallY;
}

bool CTraveler::CheckCollisions() {
  candidates.clear();
  const CBall* shot = Ball();
  if (!shot) return false;
  const float x = shot->posX, y = shot->posY;
  for (int layer = kFirstChainLayer; layer <= kLastChainLayer; ++layer) {
    for (CGameObject* o : owner->GetLayer(layer)) {
      if (o->type != kTypeBall) continue;
      auto* b = dynamic_cast<CBall*>(o);
      if (!b || b->state < 0 || b == shot || !b->hittable || !InReach(b->posX, b->posY)) continue;
      // The boss's head is never hit and shields the rest of its layer.
      if (b->kind == kKindBossHead) break;
      if (b->collidable && b->visible) candidates.push_back(b);
    }
  }
  previousBallX = x;
  previousBallY = y;
  if (candidates.empty()) return false;
  std::stable_sort(candidates.begin(), candidates.end(), BallLowerOnScreen);
  HitBall(candidates.front());
  LoadNextBall();
  return true;
}

int32_t CTraveler::HitBall(CBall* hit, int32_t) {
  CBall* shot = Ball();
  if (!shot || !hit) return 1;
  std::vector<CBall*> tried;
  Resolve(shot, hit, tried);
  return 1;
}

void CTraveler::Resolve(CBall* shot, CBall* hit, std::vector<CBall*>& tried) {
  // Two touching special balls without an effect would pass the shot back and forth.
  if (!hit || std::find(tried.begin(), tried.end(), hit) != tried.end()) {
    shot->Kill(0);
    return;
  }
  tried.push_back(hit);
  // Touching the hit ball from below, the shot keeps its x (a neighbour tried next may lie
  // further than a ball's width away: no root of a negative).
  const float dx = shot->posX - hit->posX;
  owner->SetObjectLayer(shot, CCoolChain::kBallLayer);
  shot->SetPosition(shot->posX, hit->posY + std::sqrt(std::max(0.0f, kTouchSquared - dx * dx)));
  if (IsSpecialKind(hit->kind)) StartBonusShake(hit->kind);
  if (shot->kind & kKindGoldShot) {
    // The gold shot swaps with whatever it hits, running no row (a bonus ball's effect does not
    // run); the shot is spent either way.
    shot->Kill(0);
    if (hit->chain) hit->chain->GoldSwap(hit, 5.0f);
    GetPlayerInfo()->nextShotBonus = 0;
    hit->carriedBonus = 0;
    return;
  }
  if (RunBonusAction(hit, shot)) return;
  CCoolChain* chain = hit->chain;
  if (!chain) {
    shot->Kill(0);
    return;
  }
  const int32_t r = chain->InsertBall(shot, hit);
  PlayChainSound("BALL_CLICK_01");
  // Refused beside a special neighbour: the shot hits that neighbour instead.
  if (r < 0) Resolve(shot, hit->previous, tried);
  if (r > 0) Resolve(shot, hit->next, tried);
}

void CTraveler::StartBonusShake(BallKind kind, int32_t) {
  const char* name = BonusShakeName(kind);
  if (!name) return;
  for (const ShakeLevel& s : kShakeLevels) {
    if (s.kind == kind) StartChainShake(owner, Keyed(name, BonusUpgradeLevel(s.upgrade)));
  }
}
