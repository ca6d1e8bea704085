// The chain's frame: timed states, movement, joins and the path-end events; clearing and the
// removal of single balls.
#include "chain/ball/ball.h"
#include "chain/bezier_path.h"
#include "chain/cool_chain/cool_chain.h"
#include "app/frame_info.h"

// Runs one frame of the chain and reports its events. Time is settled first, then the lava run,
// movement, joins, the path-end check, freezes, the gold crash and super-bonuses, and the snake is
// placed last. The removal methods share a pattern: kill, record the time for the super-bonus
// window, then unlink.
MessageRecord* CCoolChain::Update(FrameInfo* frame) {
  if (!boss)
    SetSnakePartsVisible(0);
  else if (first)
    SetSnakePartsVisible(1);
  if (first) {
    // Keeps the rear ball's last known place after the chain has emptied.
    rearDistance = first->distance;
    rearX = first->posX;
    rearY = first->posY;
  }
  CGameObject::Update(frame);
  float dt = delta;
  overrideA.Advance(dt);
  stopState.Advance(dt);
  blockedState.Advance(dt);
  gameTime = frame ? frame->gameTime : 0.0f;
  // A step outside 0 to 1 second counts as none, so a stall of 2.5 seconds does not throw the
  // balls forward.
  if (dt < 0.0f || dt > 1.0f) dt = 0.0f;
  delta = dt;
  LavaRunStep(dt);
  if (!first) {
    PostEvent(0, 0);
    return &message;
  }
  if (!params.path || !params.path->IsBuilt()) {
    // A chain without a usable path has nowhere to roll: it keeps its balls off screen.
    firstFrame = 0;
    return &message;
  }
  // The first frame only places the balls, without moving them.
  const float moveDt = firstFrame ? 0.0f : dt;
  if (!firstFrame) UpdateSpeeds();
  UpdateMovement(moveDt);
  ResolveLandedBalls();
  PushBackOverlap();
  CheckPathEnd();
  UpdateFreezes(gameTime, dt);
  UpdateGoldCrash(dt);
  TriggerSuperBonus();
  PlaceSnakeParts();
  firstFrame = 0;
  return &message;
}

void CCoolChain::PostEvent(int32_t subKind, int32_t code) { SetEventMessage(2, subKind, code); }

void CCoolChain::CheckPathEnd() {
  if (!first) {
    PostEvent(0, 0);
    return;
  }
  if (boss) return;
  const float length = PathLength();
  if (last->distance > length) PostEvent(1, 0);
  if (first->distance > length) {
    PostEvent(2, params.slot);
    RemoveAllBalls();
  }
}

// The mask leaves out bits 0 to 6 and bit 10, so one ball of kind 8 keeps the chain going. An
// empty chain gives true.
bool CCoolChain::OnlySpecialBallsLeft() {
  for (const CBall* b = first; b; b = b->next) {
    if ((b->kind & 0xFFFB80u) == 0) return false;
  }
  if (first) first->driving = 0;
  return true;
}

// Not a plain query: a boss chain down to its last ball, or to special balls, loses its rear ball
// and its snake is hidden.
bool CCoolChain::IsCleared() {
  if (first && (!boss || first != last)) {
    if (!OnlySpecialBallsLeft()) return false;
    if (boss) {
      SetSnakePartsVisible(0);
      RemoveBall(first);
    }
    return true;
  }
  if (boss) {
    SetSnakePartsVisible(0);
    if (first) RemoveBall(first);
  }
  return true;
}

void CCoolChain::RemoveAllBalls() {
  // A silent kill spares a carrier (it only loses its bonus): the chain's end takes it too.
  for (CBall* b = first; b; b = b->next) {
    b->carriedBonus = 0;
    b->Kill(0);
  }
  RemoveDeadBalls();
}

void CCoolChain::CountRemoval(const CBall* ball, bool counted) {
  if (counted && !ball->notCounted) recentDestructions.push_back(gameTime);
}

void CCoolChain::RemoveBall(CBall* ball) {
  if (!ball) return;
  // The boss's picked ball leaves through BossShoot, not through a kill here.
  if (ball == LivingPickedBall()) {
    BossShoot();
    return;
  }
  ball->Kill(1);
  CountRemoval(ball, ball->countedRemoval == 0);
  RemoveDeadBalls();
}

// Leaves the ball in the list, so a caller can go on walking it; RemoveDeadBalls must follow.
void CCoolChain::KillBallKeepLinks(CBall* ball) {
  if (!ball) return;
  if (ball == LivingPickedBall()) BossShoot();
  ball->Kill(1);
  CountRemoval(ball, ball->countedRemoval == 0);
}

int CCoolChain::BallCount() const {
  int n = 0;
  for (const CBall* b = first; b; b = b->next) ++n;
  return n;
}
