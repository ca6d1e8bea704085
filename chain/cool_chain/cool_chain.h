#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "chain/ball_kind.h"
#include "chain/cool_chain/chain_start_params.h"
#include "chain/cool_chain/timed_state.h"
#include "engine/game_object.h"
#include "engine/object_handle.h"
#include "engine/vector2.h"
#include "profile/ball_desc.h"

class CBall;
class CBezierPath;
class CScorpion;
class CSnakePart;
struct DifficultyParams;

// One chain of balls rolling along one path towards the well at its end, held in a chain slot
// of the object manager (not in a layer: its balls draw themselves).
//
// The balls form a doubly linked list: the first ball is the rearmost, `next` leads towards
// the front, the last ball is the one nearest the path end. A segment is a run of touching
// balls whose rearmost ball has the segment-head flag; only the rearmost segment (its head has
// the driving flag) is pushed along. Links are plain pointers: every operation that kills balls
// unlinks them (RemoveDeadBalls) before the scene deletes them, at the latest in the chain's
// next update. Other references to balls are checked handles.
//
// Events: value 2 with sub-kind 0 (no ball left), 1 (front ball past the path end) or 2 (rear
// ball past the path end, code = slot). Once posted, an event is reported every frame.
class CCoolChain : public CGameObject {
 public:
  static constexpr float kSpacing = 32.0f;
  static constexpr float kSinkZone = 72.0f;
  static constexpr int kBallLayer = 11;

  explicit CCoolChain(CObjectManager* owner);
  ~CCoolChain() override;

  MessageRecord* Update(FrameInfo* frame) override;
  bool Draw() override { return true; }

  // Start and roll-out.
  void StartEntry(const ChainStartParams& params) { Start(params); }
  void Start(const ChainStartParams& params);
  void RollOut();
  void BuildChain(std::vector<BallDesc>& balls);
  void SaveBalls(std::vector<BallDesc>& out);
  static std::vector<int> MakeRandomColours(int n, int colours, int repeatLimit);
  static std::vector<int> ParseColourString(const std::string& text);
  static void SplitItemPositions(int n, float bonusAverage, float coinAverage, float crystalAverage,
                                 std::vector<int>& bonus, std::vector<int>& coin, std::vector<int>& crystal);

  // Movement and speeds.
  float PathSpeedAt(float f) const;
  float TargetSpeed(float f);
  float ApproachSegmentTarget(CBall* head);
  bool CanSegmentMove(const CBall* head) const;
  bool ShouldRollBack(const CBall* head) const;
  float RollBackSpeed(const CBall* head) const;
  void UpdateSegmentSpeed(CBall* head);
  void UpdateSpeeds();
  void UpdateMovement(float dt);
  void PlaceBallAt(CBall* ball, float d);
  CVector2 BallDrawPosition(CBall* ball, float* running) const;
  bool IsBossChainTooLong() const;
  void ResolveLandedBalls();
  void PassSpeedBack(CBall* head);
  void PushBackOverlap();
  void RemoveDeadBalls();

  // Insertion and matching.
  // 0 inserted; +1 refused in front of the hit ball, -1 behind it.
  int32_t InsertBall(CBall* shot, CBall* hit);
  void LinkAfter(CBall* ball, CBall* hit);
  void LinkBefore(CBall* ball, CBall* hit);
  void OnBallInserted(CBall* ball) { CheckMatch(ball, 1); }
  int32_t CheckMatch(CBall* ball, int32_t removeNow);
  int32_t PredictChainReaction(CBall* ball);
  // A long combo's reward: count coins fly up from (x, y) at 350 px/s.
  void BurstCoins(float x, float y, int count);

  // Events, clearing, removal and the bonus actions on the whole chain.
  void CheckPathEnd();
  bool IsCleared();
  bool OnlySpecialBallsLeft();
  void RemoveAllBalls();
  void RemoveBall(CBall* ball);
  void KillBallKeepLinks(CBall* ball);
  CBall* PickRandomBall() const;
  CBall* PickRandomPlainBall() const;
  CBall* PickRandomBonusBall() const;
  CBall* PickRandomBonusCarrier() const;
  CBall* PickRandomVisibleBall() const;
  int RandomChainColour() const;
  void DestroyColourBalls(uint32_t colourMask, int level);
  void FireBlast(CBall* fire, int n);
  void PaintAround(CBall* paint, uint32_t colourMask, int n);
  std::vector<CBall*> CollectBallsInRadius(const CBall* centre, int n) const;
  std::vector<CBall*> CollectBallsAlongPath(CBall* centre, int n) const;

  // Timed states.
  void StartStop(float duration);
  void StartRollback(float duration, float speed);
  void StartSpeedOverride(float target);
  void StartBlocked();
  void StartGold(CBall* ball, float duration);
  void UpdateGoldCrash(float dt);
  bool CountRecentDestructions();

  // Freezes (chain_freeze.cpp): ice spreads from a freeze ball one ball a quarter second each
  // way within its segment, holds, fades and thaws 7 s after the start.
  struct FreezeRecord {
    ObjectHandle<CBall> ball;  // the freeze ball at the centre of the ice
    float start = 0.0f;        // the chain's game time at the start
    float spread = 0.0f;       // seconds of spreading
    float end = 0.0f;          // seconds after the start of the thaw
  };
  void StartFreeze(CBall* ball, int steps);
  void AddFreezeRecord(CBall* ball, int steps, float end);
  void UpdateFreezes(float now, float dt);
  // True when the record thawed in this step.
  bool StepFreezeRecord(FreezeRecord& record, float now, float dt);
  void FreezeAround(CBall* ball, float dt);
  void SetFreezeOpacity(CBall* ball, float opacity);
  void Thaw(CBall* ball);
  void RemoveFreezeRecord(const CBall* ball);
  bool IsFreezeBall(const CBall* ball) const;
  // Destroys a frozen ball and the frozen balls linked to it, with a pop-up of 100 a ball.
  void DestroyBallRun(CBall* ball);

  // Super-bonuses (chain_super_bonus.cpp). The panel fires the lava run and the recolour on a
  // chain (virtual so that tests can listen on a probe chain); the gold shot's hit swaps.
  void TriggerSuperBonus();
  virtual void StartLavaRun();
  void LavaRunStep(float dt);
  void EndLavaRun();
  void PlaceRunner();
  void HideRunner();
  virtual void RunRecolor();
  void GoldSwap(CBall* ball, float duration);

  // The boss (chain_boss.cpp): its speed cycle (enter, speed up, cruise, slow down while a
  // picked ball glows and shakes, shoot it, wait), and distances that wrap around its loop.
  enum BossState { kBossEnter, kBossStartUp, kBossSpeedUp, kBossStartCruise, kBossCruise, kBossStartSlowing,
                   kBossSlowing, kBossShoot, kBossWait };
  float BossUpdate();
  void PickBossBall();
  void BossShoot();
  float WrapDistance(float d) const;
  // The snake's head, tail pieces and wings (chain_snake.cpp), laid along the path every frame.
  void CreateSnakeParts();
  void SetSnakePartsVisible(int32_t flag);
  void PlaceSnakeParts();
  // The lava runner, made with the chain.
  CScorpion* Runner() const { return runner.Get(); }

  int BallCount() const;
  const CBezierPath* Path() const { return params.path; }
  float PathLength() const;
  // How far the front ball has come along the path, 0..1 (0 without balls).
  float FrontProgress() const;

  // Fields, as the level mode, the launcher and the tests read them.
  int32_t firstFrame = 1;
  TimedState overrideA;
  float overrideTarget = 0.0f;
  TimedState stopState;
  TimedState blockedState;
  TimedState goldState;
  ObjectHandle<CBall> goldBall;  // the gold state's ball
  std::deque<float> recentDestructions;
  bool boss = false;
  int32_t predefinedCount = 0;
  int32_t predefinedCounter = 0;
  ChainStartParams params;
  int32_t burstCounter = 1;
  CBall* first = nullptr;
  CBall* last = nullptr;
  ObjectHandle<CBall> stopBall;
  ObjectHandle<CBall> bossPickedBall;  // a dead one counts as none
  int32_t bossState = kBossEnter;
  float bossSpeed = 0.0f, bossRate = 0.0f, bossCruise = 0.0f, bossShotDelay = 0.0f;
  // The boss's dice (tests script them); 0..32767, the game's generator when empty.
  std::function<int()> bossDice;
  ObjectHandle<CSnakePart> headPart, wingPart;
  ObjectHandle<CSnakePart> tailParts[4];
  ObjectHandle<CScorpion> runner;
  float gameTime = 0.0f;
  float rearX = 0.0f, rearY = 0.0f, rearDistance = 0.0f;
  std::vector<FreezeRecord> freezes;
  bool lavaRun = false;
  int32_t lavaEaten = 0;
  float lavaPosition = 0.0f;

 private:
  void PostEvent(int32_t subKind, int32_t code);
  void AppendRolledBall(CBall* ball, int index);
  void MarkItems(CBall* ball, int index, const std::vector<int>& bonus, const std::vector<int>& coin,
                 const std::vector<int>& crystal, std::vector<int>& givenBonuses);
  CBall* MakeBall(int index, BallKind kind);
  CBall* SegmentFront(CBall* head) const;
  int BossRand();
  CBall* LivingPickedBall() const;
  void FireShots(const CBall& ball, int count, const int* variants);
  void CountRemoval(const CBall* ball, bool counted);
  template <class Test>
  std::vector<CBall*> Collect(Test test) const;
  template <class Test>
  CBall* PickRandom(Test test) const;
};

// value = target when jump is set, else a step of sqrt(|target - value|) x dt x 60 towards it.
void ApproachValue(float* value, float target, int jump, float dt);
// v truncated, plus 1 with the chance of its fraction.
int StochasticRound(float v);
// rand()/32767 x v, truncated.
int RandomScaled(float v);
// The current level's settings block for the player's difficulty.
const DifficultyParams& CurrentDifficulty();
// A level's COLOR_BALL as a number of colours, 1..7: 0 would divide by zero, 8 and more would
// make coins and bonus balls.
int ClampedColourCount(int colourBall);
