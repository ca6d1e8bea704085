/*
 * Strikes balls one after another on a timetable taken from the object's own clock. Create makes
 * all the particle lines up front and leaves them silent; Update opens a short window for each
 * bolt, and TryBolt picks a ball, moves that bolt's line above it and destroys the ball. The
 * line's emitting flag doubles as the mark that its bolt has struck, so no separate record is
 * kept.
 */
#include "chain/bonus/lightning.h"

#include <algorithm>
#include <string>

#include "chain/ball/ball.h"
#include "chain/cool_chain/chain_feedback.h"
#include "chain/cool_chain/cool_chain.h"
#include "chain/upgrade_level.h"
#include "engine/object_manager.h"
#include "particles/particle_manager.h"
#include "particles/particle_system.h"

namespace {

constexpr float kBoltPeriod = 0.2f;
constexpr float kBoltWindow = 0.1f;
constexpr float kLineHeight = 296.0f;  // the line falls this far onto its ball

CBall* PickTarget(CCoolChain* chain) {
  if (!chain) return nullptr;
  CBall* target = chain->PickRandomVisibleBall();
  if (!target) target = chain->PickRandomBall();
  // A ball killed this frame waits for its chain to unlink it: no bolt strikes it again.
  return target && target->state >= 0 ? target : nullptr;
}

}  // namespace

// The lines are made with dieWhenDone off, so they are killed here along with the bonus.
CLightning::~CLightning() {
  for (ObjectHandle<CParticleSystem>& line : lines) {
    if (CParticleSystem* fx = line.Get()) fx->Kill(0);
  }
}

int32_t CLightning::Create(CCoolChain* a, CCoolChain* b, int32_t lightningLevel) {
  // The clamp keeps BoltCount between 4 and 10, and 10 is the size of the lines array.
  level = std::clamp(lightningLevel, 0, 3);
  chainA = MakeHandle(a);
  chainB = MakeHandle(b);
  for (int i = 0; i < BoltCount(); ++i) {
    lines[i] = MakeHandle(GetParticleManager()->CreateParticleSystem(kLineEffect, 14, 0, 0));
    if (CParticleSystem* fx = lines[i].Get()) {
      // A silent line has no particles, so it must not remove itself before its bolt's turn comes.
      fx->Simulation().dieWhenDone = 0;
      fx->StopEmitting();
    }
  }
  return 1;
}

MessageRecord* CLightning::Update(FrameInfo* frame) {
  MessageRecord* record = CDrawedObject::Update(frame);
  if (state < 0) return record;
  const float t = localClock;
  // The end is the close of the last window: 0.7 s for the 4 bolts of level 0, 1.9 s for the 10
  // bolts of level 3.
  if (t > static_cast<float>(BoltCount() - 1) * kBoltPeriod + kBoltWindow) {
    state = -1;
    return record;
  }
  for (int i = 0; i < BoltCount(); ++i) {
    const float open = static_cast<float>(i) * kBoltPeriod;
    if (t > open && t < open + kBoltWindow) TryBolt(i);
  }
  return record;
}

void CLightning::TryBolt(int i) {
  CParticleSystem* line = lines[i].Get();
  // TryBolt is called on each frame of the window; a line already emitting has had its strike, and
  // a lost line has nothing to show.
  if (!line || line->Simulation().emitting) return;
  // Odd bolts go to chain B while it lives and otherwise fall back to chain A. Even bolts use
  // chain A alone, so they find no target once it is gone.
  CCoolChain* chain = (chainB.GetLiving() && i % 2 == 1) ? chainB.GetLiving() : chainA.GetLiving();
  CBall* target = PickTarget(chain);
  if (!target) {
    // Nothing to strike yet: the bolt may still find a ball later in its window.
    line->StopEmitting();
    line->SetPosition(-1000.0f, 0.0f);
    return;
  }
  // Position and layer are copied before the ball is destroyed, because the effects below still
  // need them afterwards.
  const float x = target->posX, y = target->posY;
  const int32_t targetLayer = target->layer;
  line->SetOrigin(x, y - kLineHeight);
  line->SyncEmitterPositions();
  line->SetVisible(1);
  CCoolChain* owned = target->chain ? target->chain : chain;
  // A frozen ball takes its whole run with it, while any other ball dies alone and is then
  // unlinked from its chain.
  if (target->kind & kKindFrozen) {
    owned->DestroyBallRun(target);
    PlayChainSound("FREEZE_CRASH");
  } else {
    target->Kill(10);
    owned->RemoveDeadBalls();
  }
  if (owner) owner->SetObjectLayer(line, targetLayer);
  line->Restart(0);
  PlayChainSound("LIGHTUPG" + std::to_string(BonusUpgradeLevel(kUpgradeDestruction)));
  GetParticleManager()->CreateParticleSystem("Particles\\BonusLight_upg" + std::to_string(level) + ".prs", 13, x, y);
}
