#pragma once

#include <cstdint>

// The kind word of every ball: colours in the low bits, bonus and state bits above them.
using BallKind = std::uint32_t;

inline constexpr BallKind kKindCoin = 0x80;
inline constexpr BallKind kKindUniversal = 0xff;
inline constexpr BallKind kKindFire = 0x100;
inline constexpr BallKind kKindFrozen = 0x400;
inline constexpr BallKind kKindPaint = 0x800;
inline constexpr BallKind kKindStop = 0x1000;
inline constexpr BallKind kKindDestroy = 0x2000;
inline constexpr BallKind kKindLightning = 0x4000;
inline constexpr BallKind kKindFreeze = 0x8000;
inline constexpr BallKind kKindBack = 0x20000;
inline constexpr BallKind kKindCrosshair = 0x40000;
inline constexpr BallKind kKindGold = 0x80000;
inline constexpr BallKind kKindGoldShot = 0x100000;
inline constexpr BallKind kKindBossHead = 0x40000000;

inline constexpr int kBallColourCount = 7;

// A one-bit bonus name: carried by chain balls, armed on the launcher, kept in the player record.
using BonusId = std::uint32_t;

inline constexpr BonusId kBonusStop = 1;
inline constexpr BonusId kBonusCrosshair = 2;
inline constexpr BonusId kBonusBack = 4;
inline constexpr BonusId kBonusPaint = 8;
inline constexpr BonusId kBonusDestroy = 16;
inline constexpr BonusId kBonusLightning = 32;
inline constexpr BonusId kBonusFire = 64;
inline constexpr BonusId kBonusFreeze = 128;
inline constexpr BonusId kBonusUniversal = 256;
inline constexpr BonusId kBonusGoldShot = 512;

// Order of the upgrade titles ("ROLLBACK", "STOP", ...) and of the upgrade levels.
enum UpgradeKind : int {
  kUpgradeNone = -1,
  kUpgradeRollback = 0,
  kUpgradeStop = 1,
  kUpgradeDestruction = 2,
  kUpgradeFireball = 3,
  kUpgradeFreezeball = 4,
  kUpgradeLightning = 5,
  kUpgradeCrosshair = 6,
  kUpgradePaintball = 7,
};

// Plain ball of colour 0..6.
BallKind ColourKind(int colour);

// Colour index used for matching and pictures: 0 for 0 and odd kinds, else the trailing zero
// count when at most 6, else -1.
int ColorIndexOfKind(BallKind kind);

// Any bit above the low byte: never matched, never a colour source.
bool IsSpecialKind(BallKind kind);

// Low byte clear: a bonus ball (or the gold ball).
bool IsBonusBallKind(BallKind kind);

// Coin, universal and every special kind: no shot is inserted beside such a ball.
bool RefusesBesideInsert(BallKind kind);

// The bonus ball a carried id turns into; 0 when the id converts nothing.
BallKind CarriedBonusKind(BonusId id);

// The launcher ball an armed next-shot id gives; 0 when the id leaves the ball unchanged.
BallKind NextShotKind(BonusId id);

// Stop, crosshair and back run on a timer (their bit of the timed-flag word) instead of a shot.
bool IsTimedBonus(BonusId id);

// The upgrade whose level scales the bonus; kUpgradeNone for universal and gold shot.
UpgradeKind UpgradeOfBonus(BonusId id);

// Code of one character of a CHAIN text: digits their value, "a".."h" the bonus codes, else 0.
int ChainTextCode(char c);

// The ball kind a CHAIN text character stands for (1 shifted left by its code).
BallKind ChainTextKind(char c);

// Name of the bonus screen shake of an exact kind value (without the upgrade suffix), or null.
const char* BonusShakeName(BallKind kind);
