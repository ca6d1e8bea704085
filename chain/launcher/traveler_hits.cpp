// The flying ball against the chains: which ball it touched this frame, and what the touch
// does (a bonus ball fires, a coin ball throws its coin, a plain ball takes the shot in).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "chain/ball/ball.h"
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
constexpr int kEffectLayer = 13;

std::string Keyed(const char* name, int level) { return name + std::to_string(level); }

std::string EffectName(const char* name, int level) { return "Particles\\" + Keyed(name, level) + ".prs"; }

// "Particles\DestroyBall3_upg0.prs": a file per ball colour and upgrade level.
std::string ColourEffectName(const char* name, const CBall* ball, int level) {
  char text[64];
  std::snprintf(text, sizeof text, "Particles\\%s%i_upg%i.prs", name, ball->paintColour + 1, level);
  return text;
}

void EffectAt(const std::string& name, const CBall* at) {
  GetParticleManager()->CreateParticleSystem(name, kEffectLayer, at->posX, at->posY);
}

BallKind PaintMask(const CBall* ball) { return ColourKind(std::clamp(ball->paintColour, 0, kBallColourCount - 1)); }

// One row of what a hit bonus ball does, by the first bit of its kind in the table's order.
struct HitRow {
  BallKind bit;
  void (*run)(CBall* shot, CBall* hit, CCoolChain* chain);
};

void HitFreeze(CBall* shot, CBall* hit, CCoolChain*) {
  const int lvl = BonusUpgradeLevel(kUpgradeFreezeball);
  PlayChainSound(Keyed("FREEZEBALL", lvl));
  EffectAt(EffectName("BonusFreezeball_upg", lvl), hit);
  // The freeze spreading over the chain joins with the timed chain states.
  shot->Kill(0);
}

void HitLightning(CBall* shot, CBall* hit, CCoolChain*) {
  // The sound follows the destruction level; the bolts (with their own level) come with the
  // lightning object.
  PlayChainSound(Keyed("LIGHTUPG", BonusUpgradeLevel(kUpgradeDestruction)));
  hit->Kill(0);
  shot->Kill(0);
}

void HitDestroy(CBall* shot, CBall* hit, CCoolChain* chain) {
  const int lvl = BonusUpgradeLevel(kUpgradeDestruction);
  EffectAt(ColourEffectName("DestroyBall", hit, lvl), hit);
  PlayChainSound(Keyed("DESTUPG", lvl));
  if (chain) chain->DestroyColourBalls(PaintMask(hit), lvl);
  hit->Kill(0);
  shot->Kill(0);
}

void HitPaint(CBall* shot, CBall* hit, CCoolChain* chain) {
  const int lvl = BonusUpgradeLevel(kUpgradePaintball);
  EffectAt(ColourEffectName("BonusPainball", hit, lvl), hit);
  if (chain) {
    chain->PaintAround(hit, PaintMask(hit), lvl + 3);
    chain->KillBallKeepLinks(hit);
  }
  PlayChainSound(Keyed("PAINTBUPG", lvl));
  shot->Kill(0);
  GetPlayerInfo()->nextShotBonus = 0;
}

void HitFire(CBall* shot, CBall* hit, CCoolChain* chain) {
  const int lvl = BonusUpgradeLevel(kUpgradeFireball);
  EffectAt(EffectName("BonusFireball_upg", lvl), hit);
  if (chain) chain->FireBlast(hit, lvl + 3);
  PlayChainSound(Keyed("FIREBUPG", lvl));
  shot->Kill(0);
}

void HitStop(CBall* shot, CBall* hit, CCoolChain* chain) {
  const int lvl = BonusUpgradeLevel(kUpgradeStop);
  EffectAt(EffectName("BonusStop_upg", lvl), hit);
  shot->Kill(0);
  PlayChainSound(Keyed("STOPBALLUPG", lvl));
  if (chain) {
    chain->RemoveBall(hit);
    chain->StartStop(7.0f + 2.0f * static_cast<float>(lvl));
  }
  GetPlayerInfo()->timedFlags |= kBonusStop;
}

void HitCrosshair(CBall* shot, CBall* hit, CCoolChain* chain) {
  const int lvl = BonusUpgradeLevel(kUpgradeCrosshair);
  EffectAt(EffectName("BonusPricel_upg", lvl), hit);
  PlayChainSound(Keyed("PRICELUPG", lvl));
  shot->Kill(0);
  if (chain) chain->RemoveBall(hit);
  CPlayerInfo* player = GetPlayerInfo();
  player->timedFlags |= kBonusCrosshair;
  player->SetBonusTimer(30.0f + 10.0f * static_cast<float>(lvl), kBonusCrosshair);
}

void HitBack(CBall* shot, CBall* hit, CCoolChain* chain) {
  const int lvl = BonusUpgradeLevel(kUpgradeRollback);
  PlayChainSound(Keyed("BACKUPG", lvl));
  EffectAt(EffectName("BonusBack_upg", lvl), hit);
  shot->Kill(0);
  if (chain) {
    chain->RemoveBall(hit);
    chain->StartRollback(0.5f + 0.25f * static_cast<float>(lvl), -500.0f);
  }
  GetPlayerInfo()->timedFlags |= kBonusBack;
}

void HitCoin(CBall* shot, CBall* hit, CCoolChain* chain) {
  EffectAt("Particles\\BonusMoneta.prs", hit);
  shot->Kill(0);
  // The coin itself flies out once falling coins exist.
  if (chain) chain->RemoveBall(hit);
}

constexpr HitRow kHitRows[] = {
    {kKindFreeze, &HitFreeze}, {kKindLightning, &HitLightning}, {kKindDestroy, &HitDestroy},
    {kKindPaint, &HitPaint},   {kKindFire, &HitFire},           {kKindStop, &HitStop},
    {kKindCrosshair, &HitCrosshair}, {kKindBack, &HitBack},     {kKindCoin, &HitCoin},
};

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
    // The gold shot swaps with whatever it hits, running no row. The swap itself (the hit ball
    // turning gold) joins with the super-bonuses; the shot is spent either way.
    shot->Kill(0);
    GetPlayerInfo()->nextShotBonus = 0;
    hit->carriedBonus = 0;
    return;
  }
  if (RunHitRow(shot, hit)) return;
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

bool CTraveler::RunHitRow(CBall* shot, CBall* hit) {
  // The universal ball has the coin's bit but plays as colour 0: the shot goes in beside it.
  if (hit->kind == kKindUniversal) return false;
  for (const HitRow& row : kHitRows) {
    if (hit->kind & row.bit) {
      row.run(shot, hit, hit->chain);
      return true;
    }
  }
  return false;
}

void CTraveler::StartBonusShake(BallKind kind, int32_t) {
  const char* name = BonusShakeName(kind);
  if (!name) return;
  for (const ShakeLevel& s : kShakeLevels) {
    if (s.kind == kind) StartChainShake(owner, Keyed(name, BonusUpgradeLevel(s.upgrade)));
  }
}
