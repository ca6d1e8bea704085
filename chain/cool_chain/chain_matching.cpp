// Taking a shot ball in, testing for a run of its colour, bursting it and predicting the chain
// reaction that the closing gap will bring.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "chain/ball/ball.h"
#include "chain/bezier_path.h"
#include "chain/cool_chain/chain_feedback.h"
#include "chain/cool_chain/cool_chain.h"
#include "particles/particle_manager.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"

namespace {

bool Plain(const CBall* b) { return (b->kind & 0xFFFFFF00u) == 0; }
bool RunsWith(const CBall* b, int colour) { return Plain(b) && b->GetColorIndex() == colour; }
// Touching neighbours that no shot is placed beside; the boss's head is the exception.
bool RefusesNeighbour(const CBall* b) { return b->kind != kKindBossHead && b->kind >= 0x80; }

}  // namespace

int32_t CCoolChain::InsertBall(CBall* shot, CBall* hit) {
  shot->chain = this;
  const float d = WrapDistance(hit->distance);
  const CVector2 at = params.path->PointAt(d);
  const CVector2 n = CVector2{shot->posX - at.x, shot->posY - at.y}.Normalized();
  const CVector2 t = params.path->TangentAt(d).Normalized();
  float offsetX, offsetY;
  if (n.x * t.x + n.y * t.y >= 0.0f) {
    if (hit->next && hit->gap < 0.1f && RefusesNeighbour(hit->next)) return 1;
    LinkAfter(shot, hit);
    const CVector2 place = params.path->PointAt(d + kSpacing);
    offsetX = shot->posX - place.x;
    offsetY = shot->posY - place.y;
  } else {
    if (hit->previous && hit->previous->gap < 0.1f && hit->previous->kind >= 0x80) return -1;
    LinkBefore(shot, hit);
    offsetX = shot->posX - hit->posX;
    offsetY = shot->posY - hit->posY;
  }
  const float travel = std::sqrt(offsetX * offsetX + offsetY * offsetY);
  shot->StartInsertMotion(travel, travel, 0.0f, offsetX, offsetY);
  // So that a shot landing at once (travel 1 or less) is still tested at its next update.
  shot->inserting = 1;
  return 0;
}

void CCoolChain::LinkAfter(CBall* ball, CBall* hit) {
  ball->gap = hit->gap;
  hit->gap = 0.0f;
  ball->previous = hit;
  ball->next = hit->next;
  if (hit->next) hit->next->previous = ball;
  hit->next = ball;
  if (!ball->next) last = ball;
}

void CCoolChain::LinkBefore(CBall* ball, CBall* hit) {
  ball->previous = hit->previous;
  ball->next = hit;
  if (hit->previous) hit->previous->next = ball;
  hit->previous = ball;
  if (hit->segmentHead) {
    hit->segmentHead = 0;
    ball->segmentHead = 1;
    ball->distance = hit->distance;
    ball->speed = hit->speed;
    if (hit->driving) {
      hit->driving = 0;
      ball->driving = 1;
    }
  }
  // A gold ball always starts a segment of its own.
  if (hit->kind & kKindGold) hit->segmentHead = 1;
  if (!ball->previous) first = ball;
}

int32_t CCoolChain::CheckMatch(CBall* ball, int32_t removeNow) {
  if (!ball->matchGuard) {
    ball->matchGuard = 1;
    return 0;
  }
  if (!Plain(ball)) return 0;
  const int colour = ball->GetColorIndex();
  std::vector<CBall*> run{ball};
  for (CBall* b = ball->next; b && !b->segmentHead && RunsWith(b, colour); b = b->next) run.push_back(b);
  if (!ball->segmentHead) {
    for (CBall* b = ball->previous; b && RunsWith(b, colour); b = b->previous) {
      run.push_back(b);
      if (b->segmentHead) break;
    }
  }
  if (run.size() < 3) return 0;

  for (CBall* b : run) b->Kill(1);
  const int points = static_cast<int>(static_cast<float>(ball->comboDepth + 1) * static_cast<float>(run.size()) * 100.0f);
  ShowScoreHint(owner, ball->posX, ball->posY, points);
  ++burstCounter;
  char key[32];
  std::snprintf(key, sizeof key, "BALL_EXPLODE%i", std::min(burstCounter, 5));
  PlayChainSound(key);
  if (CBall* picked = bossPickedBall.Get(); picked && std::find(run.begin(), run.end(), picked) != run.end())
    bossPickedBall.Reset();
  for (const CBall* b : run) {
    if (!b->notCounted) recentDestructions.push_back(gameTime);
  }

  if (!PredictChainReaction(ball)) {
    if (burstCounter >= 3) PlayChainSound("COMBO");
    const int combo = ball->comboDepth + 1;
    if (combo >= 4) BurstCoins(ball->posX, ball->posY, combo - 3);
    CPlayerInfo* player = GetPlayerInfo();
    player->maxCombo = std::max(player->maxCombo, combo);
    if (combo >= 3) {
      // The data file reads "//" as one folder separator.
      char name[40];
      std::snprintf(name, sizeof name, "Particles//combo_%ix.prs", std::min(combo, 6));
      GetParticleManager()->CreateParticleSystem(name, 13, 400.0f, 300.0f);
    }
  }
  if (removeNow) RemoveDeadBalls();
  return 1;
}

int32_t CCoolChain::PredictChainReaction(CBall* ball) {
  if (!ball->matchGuard) {
    ball->matchGuard = 1;
    return 0;
  }
  if (!Plain(ball)) return 0;
  CBall* front = ball;
  while (front->state < 0 && front->next) front = front->next;
  const int colour = front->GetColorIndex();
  int count = 0;
  // A front ball that can start no run (frozen, a bonus ball) never bursts at the join: it
  // adds nothing, or a reaction would be awaited that never comes and the combo never ends.
  if (RunsWith(front, colour)) {
    for (const CBall* b = front; b && RunsWith(b, colour); b = b->next) ++count;
  }
  CBall* rear = ball;
  while (rear->state < 0 && rear->previous) rear = rear->previous;
  if (!RunsWith(rear, colour)) return 0;
  for (const CBall* b = rear; b && RunsWith(b, colour); b = b->previous) ++count;
  if (count > 2) {
    front->comboDepth = ball->comboDepth + 1;
    return 1;
  }
  return 0;
}
