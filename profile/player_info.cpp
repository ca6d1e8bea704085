/*
 * Applies the rules that change a player's run: resets of differing depth, the per-frame clock
 * with its bonus timers, flask filling and access to upgrade levels. ResetRunState is the common
 * base of the run resets, while ResetLevelState clears one level's progress and leaves score,
 * coins and lives alone. Flask parameters come through a shared link, which SetPlayerGameplayLink
 * must fill before the two-argument AddLevelPoints has any effect.
 */
#include "profile/player_info.h"

#include <utility>

#include "app/frame_info.h"

namespace {

PlayerGameplayLink& Link() {
  static PlayerGameplayLink link;
  return link;
}

}  // namespace

void SetPlayerGameplayLink(const PlayerGameplayLink& link) { Link() = link; }
const PlayerGameplayLink& GetPlayerGameplayLink() { return Link(); }

// The last slot has no grant, so test for null before calling through the table.
const PlayerGrantHandler kSuperBonusGrants[4] = {
    &CPlayerInfo::GrantLava, &CPlayerInfo::GrantRecolor, &CPlayerInfo::GrantGold, nullptr};

CPlayerInfo::CPlayerInfo() {
  levelPoints.speed = 0.5f;
  score.speed = 120.0f;
}

void CPlayerInfo::ResetRunState() {
  levelPoints.SetTarget(0.0f);
  score.Reset(0.0f);
  flaskFill = 0.0f;
  flaskPortions.push_back(FlaskPortion{});
  coins = 0;
  crystals = 0;
  shots = 0;
  chains = 0;
  maxCombo = 0;
  levelTime = 0.0f;
  lives = kDefaultLives;
  bossHit = 0;
  lavaGranted = recolorGranted = goldGranted = 0;
  nextShotBonus = 0;
  savedChains[0].clear();
  savedChains[1].clear();
  newGame = 0;
}

void CPlayerInfo::ResetRun() { ResetRunState(); }

void CPlayerInfo::ResetRunToFirstLevel() {
  ResetRunState();
  gameCompleted = 1;
  levelKey = CLevelKey{};
}

void CPlayerInfo::ResetNewGame() {
  ResetRunState();
  newGame = 1;
  levelKey = CLevelKey{};
  for (int i = 0; i < kUpgradeKinds; ++i) StoredUpgrade(i) = 0;
  hintBits = 0;
  timedFlags = 0;
}

void CPlayerInfo::ResetLevelState() {
  flaskFill = 0.0f;
  flaskPortions.assign(1, FlaskPortion{});
  shots = 0;
  chains = 0;
  maxCombo = 0;
  levelTime = 0.0f;
  bossHit = 0;
  lavaGranted = recolorGranted = goldGranted = 0;
  savedChains[0].clear();
  savedChains[1].clear();
  // Flags and timers are cleared together: a timer left running would flip its cleared bits back
  // on when it ran out.
  timedFlags = 0;
  bonusTimers.clear();
}

void CPlayerInfo::Update(const FrameInfo* frame) {
  float step = frame->gameTime - lastTime;
  // A long stall (or a clock that went back) counts as no time at all.
  if (step > 1.0f || step < 0.0f) step = 0.0f;
  lastStep = step;
  const bool paused = frame->frozen != 0;
  if (!paused) levelTime += step;
  // Moved on even while frozen, so that the pause is not counted as a step on resuming.
  lastTime = frame->gameTime;
  if (paused) return;
  for (auto it = bonusTimers.begin(); it != bonusTimers.end();) {
    it->second -= step;
    if (it->second < 0.0f) {
      // XOR flips the bits, so they must be set by now in order to be cleared; SetBonusTimer does
      // not set them itself.
      timedFlags ^= it->first;
      it = bonusTimers.erase(it);
    } else {
      ++it;
    }
  }
}

// Replaces the time left for this exact mask rather than adding to it.
void CPlayerInfo::SetBonusTimer(float seconds, std::uint32_t mask) { bonusTimers[mask] = seconds; }

void CPlayerInfo::AddLevelPoints(std::uint32_t kind, float amount) {
  float capacity = 0.0f;
  float scoreLevel = 0.0f;
  auto params = GetPlayerGameplayLink().flaskParams;
  if (!params || !params(&capacity, &scoreLevel)) return;
  AddLevelPoints(kind, amount, capacity, scoreLevel);
}

void CPlayerInfo::AddLevelPoints(std::uint32_t kind, float amount, float capacity,
                                 float scoreLevel) {
  // Tested before the points are added, so the last addition may overshoot: a fill of 99 out of
  // 100 plus 5 points gives 104. Once full, portions stop growing, yet flaskFill and levelPoints
  // go on.
  if (flaskFill < capacity) {
    if (flaskPortions.empty()) flaskPortions.push_back(FlaskPortion{});
    FlaskPortion& last = flaskPortions.back();
    // A fraction straight after a fraction joins the last portion even if the kinds differ: 0.25
    // of kind 2 added to a portion of 0.25 of kind 1 leaves 0.5 of kind 1.
    if (last.kind != kind && (!lastAmountFractional || amount >= 1.0f))
      flaskPortions.push_back(FlaskPortion{kind, amount});
    else
      last.amount += amount;
  }
  const float points = scoreLevel * amount;
  levelPoints.SetTarget(levelPoints.target + points);
  flaskFill += points;
  lastAmountFractional = amount < 1.0f ? 1 : 0;
}

std::int32_t* CPlayerInfo::UpgradeByBonusesOrder(int kind) {
  std::int32_t* const order[kUpgradeKinds] = {
      &upgradePaintball, &upgradeDestruction, &upgradeStop,     &upgradeCrosshair,
      &upgradeFireball,  &upgradeFreezeball,  &upgradeRollback, &upgradeLightning};
  return kind >= 0 && kind < kUpgradeKinds ? order[kind] : nullptr;
}

void CPlayerInfo::SetUpgradeLevel(int kind, int level) {
  if (std::int32_t* field = UpgradeByBonusesOrder(kind)) *field = level;
}

// Numbers the kinds in another order than UpgradeByBonusesOrder: 0 is upgradeRollback here and
// upgradePaintball there.
int CPlayerInfo::GetUpgradeLevel(int kind) const {
  const std::int32_t* const order[kUpgradeKinds] = {
      &upgradeRollback,   &upgradeStop,      &upgradeDestruction, &upgradeFireball,
      &upgradeFreezeball, &upgradeLightning, &upgradeCrosshair,   &upgradePaintball};
  return kind >= 0 && kind < kUpgradeKinds ? *order[kind] : 0;
}

const std::int32_t& CPlayerInfo::StoredUpgrade(int index) const {
  const std::int32_t* const order[kUpgradeKinds] = {
      &upgradeRollback,  &upgradeStop,     &upgradeCrosshair, &upgradeDestruction,
      &upgradePaintball, &upgradeFireball, &upgradeLightning, &upgradeFreezeball};
  // The mask wraps an index instead of refusing it, which works only while kUpgradeKinds is a
  // power of two.
  return *order[index & (kUpgradeKinds - 1)];
}

std::int32_t& CPlayerInfo::StoredUpgrade(int index) {
  // Casting const away is allowed because this overload runs only on a non-const object; it keeps
  // the order in one table.
  return const_cast<std::int32_t&>(std::as_const(*this).StoredUpgrade(index));
}
