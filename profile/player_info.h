#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/smooth_value.h"
#include "profile/ball_desc.h"
#include "profile/level_key.h"

struct FrameInfo;

// One run of the flask display: what filled it and how much.
struct FlaskPortion {
  std::uint32_t kind = 1;
  float amount = 0.0f;

  friend bool operator==(const FlaskPortion&, const FlaskPortion&) = default;
};

// What the record needs from the gameplay settings, supplied by them at start-up. Unset entries
// leave the record alone (no start-level override; the flask never fills).
struct PlayerGameplayLink {
  // The gameplay settings' start level key; false when they have none.
  bool (*startLevelKey)(CLevelKey* key) = nullptr;
  // The current level's flask capacity (INC_KOLBA) and level points per unit (SCORE_LEVEL).
  bool (*flaskParams)(float* capacity, float* scoreLevel) = nullptr;
};
void SetPlayerGameplayLink(const PlayerGameplayLink& link);
const PlayerGameplayLink& GetPlayerGameplayLink();

// The state of one player: progress, upgrades, per-level counters, bonus timers, settings.
// Plain public fields: the whole game reads and writes them directly.
class CPlayerInfo {
public:
  static constexpr int kUpgradeKinds = 8;
  static constexpr int kDefaultLives = 5;

  CPlayerInfo();
  CPlayerInfo(const CPlayerInfo&) = default;
  CPlayerInfo& operator=(const CPlayerInfo&) = default;
  ~CPlayerInfo() = default;

  void ResetRun();
  void ResetRunToFirstLevel();
  void ResetNewGame();
  void ResetLevelState();

  // Once a frame: level time and bonus timers follow the game clock.
  void Update(const FrameInfo* frame);
  void SetBonusTimer(float seconds, std::uint32_t mask);
  // Uses the current level's flask parameters from the gameplay link.
  void AddLevelPoints(std::uint32_t kind, float amount);
  void AddLevelPoints(std::uint32_t kind, float amount, float capacity, float scoreLevel);

  // Kind in the "UPGRADE" numbering of bonuses.txt.
  void SetUpgradeLevel(int kind, int level);
  // Kind in the upgrade shop's row order (the order of the bonus titles).
  int GetUpgradeLevel(int kind) const;
  // Kind in the stored order of the player file (ROLLBACK, STOP, CROSSHAIR, DESTRUCTION,
  // PAINTBALL, FIREBALL, LIGHTING, FREEZEBALL).
  std::int32_t& StoredUpgrade(int index);
  const std::int32_t& StoredUpgrade(int index) const;

  void GrantLava() { lavaGranted = 1; }
  void GrantRecolor() { recolorGranted = 1; }
  void GrantGold() { goldGranted = 1; }

  // The player record stream of data.usr.
  std::vector<std::uint8_t> Write() const;
  // False (record unchanged) when the bytes are no complete record; trailing bytes are ignored.
  bool Read(const std::vector<std::uint8_t>& bytes);
  static constexpr std::size_t kFixedRecordSize = 136;
  static constexpr std::size_t kStoredBallSize = 20;

  // Writes this record's hi-score row into data.hi; false when that failed.
  bool SaveHiScore() const;

  CSmoothValue levelPoints;
  CSmoothValue score;
  std::string name;  // Windows-1252
  std::int32_t replaceBonusColour = 0;
  std::int32_t bonusColour = 0;
  float flaskFill = 0.0f;
  std::int32_t coins = 0;
  std::int32_t upgradeRollback = 0;
  std::int32_t upgradeStop = 0;
  std::int32_t upgradeCrosshair = 0;
  std::int32_t upgradeDestruction = 0;
  std::int32_t bossHit = 0;
  std::int32_t gameCompleted = 0;
  std::int32_t upgradePaintball = 0;
  std::int32_t upgradeFireball = 0;
  std::int32_t upgradeFreezeball = 0;
  std::int32_t upgradeLightning = 0;
  std::int32_t shots = 0;
  float levelTime = 0.0f;
  std::int32_t lives = kDefaultLives;
  std::int32_t chains = 0;
  std::int32_t crystals = 0;
  float musicVolume = 1.0f;
  float soundVolume = 1.0f;
  std::uint32_t hintBits = 0;
  std::int32_t soundOff = 0;
  std::int32_t newMapStep = 0;
  std::int32_t fullScreen = 1;
  std::int32_t newGame = 1;
  std::int32_t maxCombo = 0;
  CLevelKey levelKey;
  std::vector<BallDesc> savedChains[2];
  std::int32_t lavaGranted = 0;
  std::int32_t recolorGranted = 0;
  std::int32_t goldGranted = 0;
  std::vector<FlaskPortion> flaskPortions{FlaskPortion{}};
  std::uint32_t difficulty = 0;
  std::uint32_t nextShotBonus = 0;
  std::uint32_t timedFlags = 0;
  std::int32_t developerFlag = 0;
  std::int32_t lastAmountFractional = 0;
  std::map<std::uint32_t, float> bonusTimers;
  float lastTime = 0.0f;
  float lastStep = 0.0f;

private:
  std::int32_t* UpgradeByBonusesOrder(int kind);
  // What ResetRun, ResetRunToFirstLevel and ResetNewGame share.
  void ResetRunState();
  void ApplyStartLevelOverride();
};

// The super-bonus grant handlers by kind (0 lava, 1 recolour, 2 gold), then an empty entry.
using PlayerGrantHandler = void (CPlayerInfo::*)();
extern const PlayerGrantHandler kSuperBonusGrants[4];
