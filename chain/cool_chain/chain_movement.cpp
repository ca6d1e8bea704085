// Moving the balls along the path: segment speeds, placement, joins and the removal of dead
// balls that splits the chain into segments.
#include <algorithm>
#include <cmath>

#include "chain/ball/ball.h"
#include "chain/bezier_path.h"
#include "chain/cool_chain/cool_chain.h"
#include "engine/object_manager.h"
#include "level/gameplay.h"
#include "particles/particle_system.h"

namespace {

// One such ball holds its whole segment, and the touching segments behind it (CanSegmentMove).
bool Blocks(const CBall* b) { return (b->kind & (kKindFrozen | kKindGold)) != 0; }
bool IsGold(const CBall* b) { return (b->kind & kKindGold) != 0; }
bool Matches(const CBall* a, const CBall* b) { return a->GetColorIndex() == b->GetColorIndex(); }

}  // namespace

// The step grows with the square root of the distance left: at dt = 1/60 a value 100 away moves by
// 10, one 25 away by 5.
void ApproachValue(float* value, float target, int jump, float dt) {
  if (jump) {
    *value = target;
    return;
  }
  const float d = target - *value;
  *value += (d < 0 ? -1.0f : 1.0f) * std::sqrt(std::fabs(d)) * dt * 60.0f;
}

float CCoolChain::PathLength() const { return params.path ? params.path->length : 0.0f; }

// Two straight ramps over the path fraction f: BEGIN_SPEED to NORMAL_SPEED up to t, then on to
// END_SPEED at 1. With t = 0.5, f = 0.25 gives the mean of the first two.
float CCoolChain::PathSpeedAt(float f) const {
  const DifficultyParams& level = CurrentDifficulty();
  const float length = PathLength();
  // A threshold outside 0..1 (or a path of no length) would divide by zero or run backwards;
  // an empty stretch is skipped.
  float t = length > 0.0f ? static_cast<float>(level.FON_DISTANCE_FOR_NORMAL_SPEED) / length : 0.0f;
  if (!std::isfinite(t)) t = 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  if (t > 0.0f && f < t) return level.BEGIN_SPEED + (level.NORMAL_SPEED - level.BEGIN_SPEED) * f / t;
  if (t >= 1.0f) return level.NORMAL_SPEED;
  return level.NORMAL_SPEED + (level.END_SPEED - level.NORMAL_SPEED) * (f - t) / (1.0f - t);
}

// For a boss this is no plain query: BossUpdate runs its clock and may fire a ball, so call it
// once per update.
float CCoolChain::TargetSpeed(float f) {
  if (boss) return BossUpdate();
  if (f > 1.0f) f = 1.0f;
  return PathSpeedAt(f);
}

// Links run from the rear ball (first) to the front one (last), and segmentHead marks a segment's
// rearmost ball; the front is found by walking on to the next head.
CBall* CCoolChain::SegmentFront(CBall* head) const {
  CBall* f = head;
  while (f->next && !f->next->segmentHead) f = f->next;
  return f;
}

// The front ball's place on the path sets the target, but the speed being eased is the head's.
// Nothing is stored here; the caller writes the result.
float CCoolChain::ApproachSegmentTarget(CBall* head) {
  const float length = PathLength();
  const CBall* front = SegmentFront(head);
  const float target = TargetSpeed(length > 0.0f ? front->distance / length : 1.0f);
  float speed = head->speed;
  ApproachValue(&speed, target, 0, delta);
  return speed;
}

// Looks forward through this segment and those it touches. A gap of 1 or more ends the search,
// since what lies beyond it cannot be pushed.
bool CCoolChain::CanSegmentMove(const CBall* head) const {
  // Iterative: a long chain of touching segments must not run the stack out.
  for (;;) {
    if (Blocks(head)) return false;
    const CBall* b = head->next;
    const CBall* before = head;
    for (; b && !b->segmentHead; before = b, b = b->next) {
      if (Blocks(b)) return false;
    }
    if (!b || before->gap >= 1.0f) return true;
    head = b;
  }
}

bool CCoolChain::ShouldRollBack(const CBall* head) const {
  if (head->kind > 0x40) return true;
  if (!head->previous) return false;
  if (head->previous->kind > 0x40) return true;
  return Matches(head->previous, head);
}

// Counts the head's colour on both sides of the gap: two balls in front and two behind make n = 4,
// so the speed drops by 20 each update. Forward speed is first cut to 0, and the pull starts an
// update later.
float CCoolChain::RollBackSpeed(const CBall* head) const {
  int n = 1;
  for (const CBall* b = head->next; b && Matches(b, head); b = b->next) ++n;
  for (const CBall* b = head->previous; b && Matches(b, head); b = b->previous) ++n;
  if (head->speed > 0.0f) return 0.0f;
  // Per update on purpose, not per second: the run at the gap pulls harder the longer it is.
  return head->speed - 5.0f * static_cast<float>(n);
}

// The first rule that holds wins, so a frozen or gold ball stops a segment even under an override.
// stopState holds just the driving segment, blockedState every one.
void CCoolChain::UpdateSegmentSpeed(CBall* head) {
  if (!CanSegmentMove(head)) {
    head->speed = 0.0f;
  } else if (stopState.active && head->driving) {
    head->speed = 0.0f;
  } else if (blockedState.active) {
    head->speed = 0.0f;
  } else if (overrideA.active) {
    ApproachValue(&head->speed, overrideTarget, 0, delta);
  } else if (head->driving) {
    head->speed = ApproachSegmentTarget(head);
  } else if (ShouldRollBack(head)) {
    head->speed = RollBackSpeed(head);
  } else {
    head->speed = 0.0f;
  }
}

void CCoolChain::UpdateSpeeds() {
  float speed = 0.0f;
  for (CBall* b = first; b; b = b->next) {
    if (b->segmentHead) {
      UpdateSegmentSpeed(b);
      speed = b->speed;
    } else {
      b->speed = speed;
    }
  }
}

// The ball keeps d as given; just the look-up on the path is wrapped for a boss chain.
void CCoolChain::PlaceBallAt(CBall* ball, float d) {
  const float reduced = WrapDistance(d);
  const CVector2 t = params.path->TangentAt(reduced).Normalized();
  ball->tangentX = t.x;
  ball->tangentY = t.y;
  ball->distance = d;
  const CVector2 p = params.path->PointAt(reduced);
  ball->SetPosition(p.x, p.y);
}

// A ball still sliding in takes up only kSpacing - r of room, so those in front move apart
// gradually; with 10 left to travel it takes kSpacing - 10. Its offset shrinks by the same r until
// it sits on the path. running moves on to the next ball's place.
CVector2 CCoolChain::BallDrawPosition(CBall* ball, float* running) const {
  const float r = ball->remainingTravel;
  if (r <= 1.0f) {
    const CVector2 p = params.path->PointAt(WrapDistance(*running));
    *running += ball->gap + kSpacing;
    return p;
  }
  const float k = ball->totalTravel != 0.0f ? r / ball->totalTravel : 0.0f;
  *running += ball->gap + std::max(kSpacing - r, 0.0f);
  float base = ball->distance;
  if (ball->previous && ball->next && !ball->next->segmentHead)
    base = ball->previous->distance + kSpacing + ball->previous->gap;
  const CVector2 p = params.path->PointAt(WrapDistance(base));
  return {p.x + k * ball->offsetX, p.y + k * ball->offsetY};
}

// Works from rear to front: only a head moves by its speed, and the others are laid out from it by
// spacing. UpdateSpeeds must have set the heads' speeds before.
void CCoolChain::UpdateMovement(float dt) {
  const CBezierPath& path = *params.path;
  const float length = path.length;
  const bool bossLevel = CGamePlay::GetCurrentLevelParams()->bossLevel;
  float running = 0.0f;
  float speed = 0.0f;
  for (CBall* b = first; b; b = b->next) {
    b->gap = 0.0f;
    if (b->segmentHead) {
      speed = b->speed;
      running = b->distance + b->speed * dt;
      // The ball behind is already placed for this update, so this is the true empty room between
      // the segments; below zero they overlap.
      if (b->previous) b->previous->gap = running - b->previous->distance - kSpacing;
    }
    b->speed = speed;
    PlaceBallAt(b, running);
    const CVector2 p = BallDrawPosition(b, &running);
    b->SetPosition(p.x, p.y);
    if (CParticleSystem* fx = b->CarriedEffect()) {
      fx->SetOrigin(p.x, p.y);
      if (b->carriedBonus)
        fx->Restart(1);
      else
        fx->StopEmitting();
    }
    if (CParticleSystem* fx = b->KindEffect()) fx->SetOrigin(p.x, p.y);

    // running has already moved past this ball, so this looks one spacing ahead and back looks at
    // the settled ball's own place.
    float frontValue = path.SegmentValueAt(running);
    const float back = path.SegmentValueAt(running - kSpacing);
    if (bossLevel) {
      if (length > 0.0f && std::isfinite(running) && running > length) running = std::fmod(running, length);
    } else if (running > length - kSinkZone) {
      frontValue = 10.0f;
    }
    // Under the scenery (and in the well): a lower layer.
    const bool under = frontValue > 0.0f;
    owner->SetObjectLayer(b, under ? 9 : 11);
    if (CParticleSystem* fx = b->CarriedEffect()) owner->SetObjectLayer(fx, under ? 9 : 11);
    if (CParticleSystem* fx = b->KindEffect()) owner->SetObjectLayer(fx, under ? 10 : 12);
    b->hittable = frontValue <= 90.0f && back <= 90.0f ? 1 : 0;
  }
  // Left until the walk is over, as removing a ball changes the list. A gold front ball is spared
  // and the rear one goes instead.
  if (boss && IsBossChainTooLong()) RemoveBall(IsGold(last) ? first : last);
}

bool CCoolChain::IsBossChainTooLong() const {
  if (!first || first == last || first->next == last) return false;
  return last->distance - first->distance > PathLength() - 96.0f;
}

// A segment rolling back at -40 gives the one it hits -20, so the impact is felt behind. The
// caller does this before the join clears the head's mark.
void CCoolChain::PassSpeedBack(CBall* head) {
  CBall* rear = head->previous;
  while (rear && !rear->segmentHead) rear = rear->previous;
  if (rear) rear->speed = head->speed * 0.5f;
}

// Joins segments whose gap has closed to under 1. The rear one keeps its head and drive, and equal
// colours at the join are tested for a run, unless skipJoin waives that once. CheckMatch gets 0 so
// that burst balls stay linked until the loop ends.
void CCoolChain::ResolveLandedBalls() {
  for (CBall* h = first ? first->next : nullptr; h; h = h->next) {
    CBall* p = h->previous;
    if (!h->segmentHead || !p || p->gap >= 1.0f || IsGold(p) || IsGold(h)) continue;
    PassSpeedBack(h);
    h->segmentHead = 0;
    h->driving = 0;
    if (Matches(h, p)) {
      if (h->skipJoin)
        h->skipJoin = 0;
      else
        CheckMatch(h, 0);
    } else {
      h->skipJoin = 0;
    }
  }
  RemoveDeadBalls();
}

// Moves the balls behind a living gold ball back by the overlap, one after another, until a gap is
// left. An overlap of 6 shifts each by 6, except those still sliding in.
void CCoolChain::PushBackOverlap() {
  CBall* g = goldState.active ? goldBall.GetLiving() : nullptr;
  if (!g || !g->previous) return;
  CBall* b = g->previous;
  const float overlap = b->distance + kSpacing - g->distance;
  if (overlap <= 0.0f) return;
  for (;;) {
    if (b->remainingTravel < 1.0f) PlaceBallAt(b, b->distance - overlap);
    CBall* q = b->previous;
    if (!q || q->distance + kSpacing - b->distance < 0.0f) break;
    b = q;
  }
}

// Rebuilds first and last and unlinks the dead balls without moving the others. The next survivor
// in front of a dead ball becomes a head and inherits its drive, and the rearmost survivor is
// always a head.
void CCoolChain::RemoveDeadBalls() {
  CBall* b = first;
  first = last = nullptr;
  bool headPending = true;
  bool drivePending = false;
  while (b) {
    CBall* following = b->next;
    if (b->state < 0) {
      if (b->driving) drivePending = true;
      headPending = true;
      if (b->previous) {
        b->previous->next = b->next;
        // The dead ball's room joins the gap behind it: two dead neighbours with no gaps leave 2 *
        // kSpacing.
        b->previous->gap = b->previous->gap + kSpacing + b->gap;
      }
      if (b->next) b->next->previous = b->previous;
      b->next = b->previous = nullptr;
      b->chain = nullptr;
    } else {
      if (drivePending) {
        if (stopBall.Get()) stopBall = MakeHandle(b);
        b->driving = 1;
        drivePending = false;
      }
      if (headPending) {
        b->segmentHead = 1;
        headPending = false;
      }
      last = b;
      if (!first) first = b;
    }
    b = following;
  }
}
