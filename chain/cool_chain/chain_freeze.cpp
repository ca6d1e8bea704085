// Freezes: the ice that spreads from a freeze ball over its segment, holds the chain, fades
// and thaws; and the destruction of a run of frozen balls.
#include <algorithm>

#include "chain/ball/ball.h"
#include "chain/cool_chain/chain_feedback.h"
#include "chain/cool_chain/cool_chain.h"

namespace {

constexpr float kFreezeStep = 0.25f;   // seconds of spreading per ball
constexpr float kFreezeSeconds = 7.0f;  // from the start to the thaw
constexpr float kIceGrowth = 4.0f;     // coverage per second

bool IsFrozen(const CBall* b) { return (b->kind & kKindFrozen) != 0; }

void Freeze(CBall* b) {
  b->iceOpacity = 1.0f;
  if (!IsFrozen(b)) {
    b->kind |= kKindFrozen;
    b->SetupKindVisuals();
  }
}

// The frozen balls of a freeze ball's segment, in front of it and behind it.
template <class Visit>
void ForFrozenAround(CBall* ball, Visit visit) {
  for (CBall* b = ball->next; b && IsFrozen(b) && !b->segmentHead; b = b->next) visit(b);
  for (CBall* b = ball->previous; b && IsFrozen(b) && !(b->next && b->next->segmentHead); b = b->previous) visit(b);
}

}  // namespace

void CCoolChain::StartFreeze(CBall* ball, int steps) { AddFreezeRecord(ball, steps, kFreezeSeconds); }

void CCoolChain::AddFreezeRecord(CBall* ball, int steps, float end) {
  if (!ball) return;
  ball->freezeMark = 1;
  freezes.push_back({MakeHandle(ball), gameTime, static_cast<float>(steps) * kFreezeStep, end});
  ball->iceCoverage = 1.0f;
  ball->iceOpacity = 1.0f;
}

void CCoolChain::UpdateFreezes(float now, float dt) {
  // Stepping can end other records (a thaw removes its ball): walk by index on a stable list.
  for (size_t i = 0; i < freezes.size(); ++i) {
    FreezeRecord& r = freezes[i];
    bool over = r.ball.GetLiving() == nullptr;
    if (!over) over = StepFreezeRecord(r, now, dt) || now - r.start > r.end;
    if (over) r.ball.Reset();
  }
  // A thawed record goes at once, so no freeze thaws twice.
  freezes.erase(std::remove_if(freezes.begin(), freezes.end(), [](const FreezeRecord& r) { return r.ball.Expired(); }),
                freezes.end());
}

bool CCoolChain::StepFreezeRecord(FreezeRecord& record, float now, float dt) {
  CBall* ball = record.ball.GetLiving();
  if (!ball) return true;
  const float e = now - record.start;
  if (e < record.spread) {
    FreezeAround(ball, dt);
  } else if (e < record.end) {
    SetFreezeOpacity(ball, (record.end - e) / (record.end - record.spread));
  } else {
    record.ball.Reset();
    Thaw(ball);
    return true;
  }
  return false;
}

void CCoolChain::FreezeAround(CBall* ball, float dt) {
  ball->iceCoverage = 1.0f;
  Freeze(ball);
  CBall* ahead = ball->next;
  while (ahead && ahead->iceCoverage == 1.0f && !ahead->segmentHead) ahead = ahead->next;
  if (ahead && !ahead->segmentHead) {
    ahead->iceCoverage = std::min(ahead->iceCoverage + kIceGrowth * dt, 1.0f);
    Freeze(ahead);
  }
  CBall* behind = ball->previous;
  auto opensBehind = [](const CBall* b) { return !(b->next && b->next->segmentHead); };
  while (behind && behind->iceCoverage == -1.0f && opensBehind(behind)) behind = behind->previous;
  if (behind && opensBehind(behind)) {
    behind->iceCoverage = std::max(behind->iceCoverage - kIceGrowth * dt, -1.0f);
    Freeze(behind);
  }
}

void CCoolChain::SetFreezeOpacity(CBall* ball, float opacity) {
  ForFrozenAround(ball, [opacity](CBall* b) {
    b->iceOpacity = opacity;
    b->iceCoverage = 1.0f;
  });
}

void CCoolChain::Thaw(CBall* ball) {
  std::vector<CBall*> iced;
  ForFrozenAround(ball, [&iced](CBall* b) { iced.push_back(b); });
  for (CBall* b : iced) {
    b->iceCoverage = 0.0f;
    b->iceOpacity = 0.0f;
    b->kind &= ~kKindFrozen;
    b->SetupKindVisuals();
  }
  RemoveBall(ball);
}

void CCoolChain::RemoveFreezeRecord(const CBall* ball) {
  auto it = std::find_if(freezes.begin(), freezes.end(), [ball](const FreezeRecord& r) { return r.ball.Get() == ball; });
  if (it != freezes.end()) freezes.erase(it);
}

bool CCoolChain::IsFreezeBall(const CBall* ball) const {
  return std::any_of(freezes.begin(), freezes.end(), [ball](const FreezeRecord& r) { return r.ball.Get() == ball; });
}

void CCoolChain::DestroyBallRun(CBall* ball) {
  if (!ball || ball->state < 0) return;
  int count = 0;
  // A marked freeze ball goes quietly with its record; the rest burst (a bonus ball fires).
  auto destroy = [this, &count](CBall* b, bool quietFreezeBall) {
    if (b->state < 0) return;
    ++count;
    const bool marked = b->freezeMark != 0;
    if (marked) RemoveFreezeRecord(b);
    b->Kill(quietFreezeBall ? 0 : 2);
  };
  destroy(ball, ball->freezeMark != 0);
  for (CBall* b = ball->next; b && IsFrozen(b) && !b->segmentHead; b = b->next) destroy(b, b->freezeMark != 0);
  for (CBall* b = ball->previous; b && IsFrozen(b) && !(b->next && b->next->segmentHead); b = b->previous)
    destroy(b, (b->kind & kKindFreeze) != 0);
  ShowScoreHint(owner, ball->posX, ball->posY, count * 100);
  RemoveDeadBalls();
}
