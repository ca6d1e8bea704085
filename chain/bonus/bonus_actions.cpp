/*
 * Carries out the effect of a bonus ball. RunBonusAction finds the first table row whose bit the
 * ball has, removes the shot if there is one, and calls that row's function. The functions read
 * the player's upgrade level, start particles and sound at the ball, and then act on the chain or
 * the player record. Most work without a chain as well, by killing the ball directly. Particles
 * are placed from the ball's position, so they come before its removal.
 */
#include "chain/bonus/bonus_actions.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "chain/ball/ball.h"
#include "chain/bonus/lightning.h"
#include "chain/bonus/pickup_throw.h"
#include "chain/cool_chain/chain_feedback.h"
#include "chain/cool_chain/cool_chain.h"
#include "chain/upgrade_level.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "particles/particle_manager.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"

namespace {

constexpr int kEffectLayer = 13;
constexpr int kLightningLayer = 3;

std::string Keyed(const char* name, int level) { return name + std::to_string(level); }

void EffectAt(const std::string& name, const CBall* at) {
  GetParticleManager()->CreateParticleSystem(name, kEffectLayer, at->posX, at->posY);
}

void LevelEffectAt(const char* name, int level, const CBall* at) {
  EffectAt("Particles\\" + Keyed(name, level) + ".prs", at);
}

// "Particles\DestroyBall3_upg0.prs": a file per ball colour and upgrade level.
void ColourEffectAt(const char* name, int level, const CBall* at) {
  char text[64];
  // The files number colours from 1 while paintColour starts at 0. A name over 63 characters would
  // be cut off.
  std::snprintf(text, sizeof text, "Particles\\%s%i_upg%i.prs", name, at->paintColour + 1, level);
  EffectAt(text, at);
}

// The clamp keeps the shift valid: -1 becomes colour 0 and mask 1, while 9 becomes colour 6 and
// mask 0x40.
BallKind PaintMask(const CBall* ball) { return ColourKind(std::clamp(ball->paintColour, 0, kBallColourCount - 1)); }

// The shot has already been killed when an action runs, so the functions use it only to tell a hit
// from a ball firing inside its chain. Both shot and chain can be null.
struct Action {
  CBall* ball;
  CBall* shot;
  CCoolChain* chain;
};

void Frozen(const Action& a) {
  if (a.chain) a.chain->DestroyBallRun(a.ball);
  // The crash sound belongs to a hit; without a shot the run breaks silently here.
  if (a.shot) PlayChainSound("FREEZE_CRASH");
}

void Freeze(const Action& a) {
  const int lvl = BonusUpgradeLevel(kUpgradeFreezeball);
  PlayChainSound(Keyed("FREEZEBALL", lvl));
  LevelEffectAt("BonusFreezeball_upg", lvl, a.ball);
  // The freeze ball stays as the centre of the ice.
  if (a.chain) a.chain->StartFreeze(a.ball, lvl + 3);
}

void Lightning(const Action& a) {
  // The sound follows the destruction level, the bolts the lightning level.
  const int lvl = BonusUpgradeLevel(kUpgradeDestruction);
  CObjectManager* scene = a.ball->owner;
  // Without a scene, or if the factory returns another type, there are no bolts, but the sound
  // still plays and the ball still goes.
  auto* bolts = scene ? dynamic_cast<CLightning*>(scene->CreateObject(kLightningLayer, kTypeLightning, 0)) : nullptr;
  PlayChainSound(Keyed("LIGHTUPG", lvl));
  if (bolts) bolts->Create(scene->GetCoolChain(0), scene->GetCoolChain(1), BonusUpgradeLevel(kUpgradeLightning));
  a.ball->Kill(0);
}

void Destroy(const Action& a) {
  const int lvl = BonusUpgradeLevel(kUpgradeDestruction);
  ColourEffectAt("DestroyBall", lvl, a.ball);
  PlayChainSound(Keyed("DESTUPG", lvl));
  // The chain gets a colour mask, not an index: paintColour 2 is passed as 4.
  if (a.chain) a.chain->DestroyColourBalls(PaintMask(a.ball), lvl);
  a.ball->Kill(0);
}

void Paint(const Action& a) {
  const int lvl = BonusUpgradeLevel(kUpgradePaintball);
  ColourEffectAt("BonusPainball", lvl, a.ball);
  if (a.chain) {
    // Painting comes before removal because this ball is the centre of the painted range.
    a.chain->PaintAround(a.ball, PaintMask(a.ball), lvl + 3);
    a.chain->KillBallKeepLinks(a.ball);
  } else {
    a.ball->Kill(0);
  }
  PlayChainSound(Keyed("PAINTBUPG", lvl));
  // A hit also clears the armed next-shot bonus; a ball firing inside its chain leaves it alone.
  if (a.shot) GetPlayerInfo()->nextShotBonus = 0;
}

void Fire(const Action& a) {
  const int lvl = BonusUpgradeLevel(kUpgradeFireball);
  LevelEffectAt("BonusFireball_upg", lvl, a.ball);
  if (a.chain)
    a.chain->FireBlast(a.ball, lvl + 3);
  else
    a.ball->Kill(0);
  PlayChainSound(Keyed("FIREBUPG", lvl));
}

// Shared way out for balls that vanish when they fire: the chain removes its own ball, and one
// without a chain is killed directly.
void RemoveFromChain(const Action& a) {
  if (a.chain)
    a.chain->RemoveBall(a.ball);
  else
    a.ball->Kill(0);
}

void Stop(const Action& a) {
  const int lvl = BonusUpgradeLevel(kUpgradeStop);
  LevelEffectAt("BonusStop_upg", lvl, a.ball);
  PlayChainSound(Keyed("STOPBALLUPG", lvl));
  CCoolChain* chain = a.chain;
  RemoveFromChain(a);
  // Level 0 gives 7 and level 2 gives 11. The flag below is set even when there is no chain to
  // stop.
  if (chain) chain->StartStop(7.0f + 2.0f * static_cast<float>(lvl));
  GetPlayerInfo()->timedFlags |= kBonusStop;
}

void Crosshair(const Action& a) {
  const int lvl = BonusUpgradeLevel(kUpgradeCrosshair);
  LevelEffectAt("BonusPricel_upg", lvl, a.ball);
  PlayChainSound(Keyed("PRICELUPG", lvl));
  RemoveFromChain(a);
  CPlayerInfo* player = GetPlayerInfo();
  player->timedFlags |= kBonusCrosshair;
  // Level 0 gives 30 and level 3 gives 60. The effect lives in the player record, so it needs no
  // chain.
  player->SetBonusTimer(30.0f + 10.0f * static_cast<float>(lvl), kBonusCrosshair);
}

void Back(const Action& a) {
  const int lvl = BonusUpgradeLevel(kUpgradeRollback);
  PlayChainSound(Keyed("BACKUPG", lvl));
  LevelEffectAt("BonusBack_upg", lvl, a.ball);
  CCoolChain* chain = a.chain;
  RemoveFromChain(a);
  // The first value grows by a quarter per level, from 0.5 at level 0 to 1.0 at level 2; the
  // second stays fixed.
  if (chain) chain->StartRollback(0.5f + 0.25f * static_cast<float>(lvl), -500.0f);
  GetPlayerInfo()->timedFlags |= kBonusBack;
}

void Coin(const Action& a) {
  EffectAt("Particles\\BonusMoneta.prs", a.ball);
  // Position and owner are read before the removal, so the throw does not depend on the ball
  // afterwards.
  const float x = a.ball->posX, y = a.ball->posY;
  CObjectManager* scene = a.ball->owner;
  RemoveFromChain(a);
  ThrowPickups(scene, kTypeCoin, 1, x, y, 150.0f, 1);
}

struct Row {
  BallKind bit;
  bool hitsOnly;
  void (*run)(const Action&);
};

// The order is the priority: a ball with both the frozen and the fire bit only runs Frozen. The
// coin row is skipped without a shot, so a coin inside a chain gives false.
constexpr Row kRows[] = {
    {kKindFrozen, false, &Frozen}, {kKindFreeze, false, &Freeze},       {kKindLightning, false, &Lightning},
    {kKindDestroy, false, &Destroy}, {kKindPaint, false, &Paint},       {kKindFire, false, &Fire},
    {kKindStop, false, &Stop},     {kKindCrosshair, false, &Crosshair}, {kKindBack, false, &Back},
    {kKindCoin, true, &Coin},
};

}  // namespace

bool RunBonusAction(CBall* ball, CBall* shot) {
  // The universal shot has the coin's bit but plays as colour 0.
  if (!ball || ball->kind == kKindUniversal) return false;
  for (const Row& row : kRows) {
    if ((ball->kind & row.bit) == 0 || (row.hitsOnly && !shot)) continue;
    // The chain pointer is taken before the shot is killed, so the action sees the chain the ball
    // was in when hit.
    const Action action{ball, shot, ball->chain};
    if (shot) shot->Kill(0);
    row.run(action);
    return true;
  }
  return false;
}
