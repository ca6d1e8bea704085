// The boss chain's own speed cycle and its shots: it enters fast, speeds up, cruises, slows
// down while one of its balls glows and shakes, stops and fires that ball at the launcher, then
// waits. Its clock runs faster the fewer balls it has left.
#include <algorithm>
#include <cmath>

#include "chain/ball/ball.h"
#include "chain/bonus/one_lightning.h"
#include "chain/boss/fire_ball.h"
#include "chain/cool_chain/chain_feedback.h"
#include "chain/cool_chain/cool_chain.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "engine/random.h"
#include "level/difficulty_params.h"

namespace {

constexpr int kShotLayer = 13;
constexpr float kEnterFactor = 5.0f;
constexpr float kEnteredDistance = 100.0f;
constexpr float kShortWait = 0.1f;
constexpr float kLongWait = 1.5f;

// The wait after a shot by the kind of the ball it was.
float ShotDelay(BallKind kind) {
  switch (kind) {
    case 0x01: case 0x02: case 0x04: case 0x20: case 0x40: case 0x80: return kShortWait;
    case 0x08: case 0x10: return kLongWait;
    default: return 0.0f;
  }
}

}  // namespace

float CCoolChain::WrapDistance(float d) const {
  const float length = PathLength();
  return boss && length > 0.0f ? std::fmod(d, length) : d;
}

int CCoolChain::BossRand() { return bossDice ? bossDice() : GameRand(); }

CBall* CCoolChain::LivingPickedBall() const {
  CBall* ball = bossPickedBall.GetLiving();
  return ball && ball->chain == this ? ball : nullptr;
}

float CCoolChain::BossUpdate() {
  const DifficultyParams& level = CurrentDifficulty();
  const float n = level.NORMAL_SPEED;
  const float a = level.BOSS_TIME_ACCELERATION;
  const int left = BallCount();
  const float t = left > 0 ? delta * std::sqrt(static_cast<float>(params.ballCount) / static_cast<float>(left)) : delta;
  if (last && last->distance <= 0.0f) bossState = kBossEnter;
  // r - 1 of -1, 0 or 1 varies the rates a little (1 nearly always).
  auto variation = [&] { return 0.2f * a * static_cast<float>(static_cast<int>(BossRand() / 32767.0f * 2.0f) - 1); };
  switch (bossState) {
    case kBossEnter:
      bossSpeed = kEnterFactor * n;
      if (first && first->distance >= kEnteredDistance) bossState = kBossStartUp;
      break;
    case kBossStartUp:
      bossState = kBossSpeedUp;
      bossRate = a > 0.0f ? n / a + variation() : 0.0f;
      [[fallthrough]];
    case kBossSpeedUp:
      // No time to speed up in: at once.
      bossSpeed = a > 0.0f ? bossSpeed + bossRate * t : n;
      if (bossSpeed >= n) bossState = kBossStartCruise;
      break;
    case kBossStartCruise: {
      bossState = kBossCruise;
      const float u = static_cast<float>(BossRand()) / 32767.0f;
      bossCruise = (1.0f - u) * level.BOSS_TIME_CREISER + u * level.BOSS_TIME_CREISER_MAX;
      [[fallthrough]];
    }
    case kBossCruise:
      bossSpeed = n;
      bossCruise -= t;
      if (bossCruise <= 0.0f) bossState = kBossStartSlowing;
      break;
    case kBossStartSlowing:
      bossState = kBossSlowing;
      bossRate = a > 0.0f ? bossSpeed / a + variation() : 0.0f;
      PickBossBall();
      [[fallthrough]];
    case kBossSlowing: {
      bossSpeed = a > 0.0f ? bossSpeed - bossRate * t : 0.0f;
      if (bossSpeed <= 0.0f) bossState = kBossShoot;
      CBall* picked = LivingPickedBall();
      if (!picked) {
        bossState = kBossStartUp;
        break;
      }
      picked->shakeAmount = n != 0.0f ? std::clamp(1.0f - bossSpeed / n, 0.0f, 1.0f) : 1.0f;
      break;
    }
    case kBossShoot:
      // A picked ball that died meanwhile leaves nothing to shoot and nothing to wait for.
      if (CBall* picked = LivingPickedBall()) {
        bossShotDelay = ShotDelay(picked->kind);
        BossShoot();
      } else {
        bossShotDelay = 0.0f;
        bossPickedBall.Reset();
      }
      bossState = kBossWait;
      break;
    case kBossWait:
      bossShotDelay -= delta;
      if (bossShotDelay < 0.0f) bossState = kBossStartUp;
      break;
    default:
      bossState = kBossEnter;
      break;
  }
  return bossSpeed;
}

void CCoolChain::PickBossBall() {
  const int count = BallCount();
  if (count < 2) return;
  int i = BossRand() % (count - 1);
  CBall* ball = first;
  while (i-- > 0) ball = ball->next;
  bossPickedBall = MakeHandle(ball);
  ball->AttachSnakeBallEffect();
  PlayChainSound("BOSS_SHAR");
}

void CCoolChain::FireShots(const CBall& ball, int count, const int* variants) {
  for (int i = 0; i < count; ++i) {
    auto* shot = dynamic_cast<CFireBall*>(owner->CreateObject(kShotLayer, kTypeFireBall, 0));
    if (shot) shot->Setup(ball.posX, ball.posY, static_cast<int32_t>(ball.kind & 0xFFu), variants[i]);
  }
}

void CCoolChain::BossShoot() {
  CBall* ball = LivingPickedBall();
  // Forgotten first: the removal below may come back here through RemoveBall.
  bossPickedBall.Reset();
  if (!ball) return;
  ball->Kill(2);
  if (ball->next) ball->next->matchGuard = 0;
  RemoveDeadBalls();
  PlayChainSound("BOSS_SHOT_1");
  const BallKind kind = ball->kind;
  static constexpr int kPair[] = {0, 2};
  static constexpr int kSpread[] = {0, 2, 1};
  static constexpr int kSingle[] = {1};
  if (kind & 0x20) {
    FireShots(*ball, 2, kPair);
    PlayChainSound("BOSS_SHOT_5");
  } else if (kind & 0x40) {
    FireShots(*ball, 3, kSpread);
    PlayChainSound("BOSS_SHOT_6");
  } else if (kind & 0x10) {
    if (auto* bolt = dynamic_cast<COneLightning*>(owner->CreateObject(kShotLayer, kTypeOneLightning, 0)))
      bolt->Init(ball->posX, ball->posY, 0.0f);
    PlayChainSound("BOSS_SHOT_4");
  } else if (kind & 0x08) {
    FireShots(*ball, 1, kSingle);
    PlayChainSound("BOSS_SHOT_7");
  } else {
    FireShots(*ball, 1, kSingle);
    if (kind & 0x01) PlayChainSound("BOSS_SHOT_1");
    if (kind & 0x02) PlayChainSound("BOSS_SHOT_2");
    if (kind & 0x04) PlayChainSound("BOSS_SHOT_3");
  }
}
