/*
 * Translates between the kind word of a ball, bonus ids, upgrade kinds and the characters of chain
 * texts. The bonus lookups share one constant table and the shake names use another; the rest is
 * bit arithmetic. Nothing here keeps state, and an unknown id or kind gives 0, kUpgradeNone or
 * null instead of failing.
 */
#include "chain/ball_kind.h"

#include <iterator>

namespace {

struct BonusRow {
  BonusId id;
  BallKind carried;
  BallKind nextShot;
  UpgradeKind upgrade;
};

// A 0 means the id has no ball of that sort: universal and gold shot can be armed but not carried,
// stop, crosshair and back the reverse.
constexpr BonusRow kBonusRows[] = {
    {kBonusStop, kKindStop, 0, kUpgradeStop},
    {kBonusCrosshair, kKindCrosshair, 0, kUpgradeCrosshair},
    {kBonusBack, kKindBack, 0, kUpgradeRollback},
    {kBonusPaint, kKindPaint, kKindPaint, kUpgradePaintball},
    {kBonusDestroy, kKindDestroy, kKindDestroy, kUpgradeDestruction},
    {kBonusLightning, kKindLightning, kKindLightning, kUpgradeLightning},
    {kBonusFire, kKindFire, kKindFire, kUpgradeFireball},
    {kBonusFreeze, kKindFreeze, kKindFreeze, kUpgradeFreezeball},
    {kBonusUniversal, 0, kKindUniversal, kUpgradeNone},
    {kBonusGoldShot, 0, kKindGoldShot, kUpgradeNone},
};

const BonusRow* FindBonus(BonusId id) {
  for (const BonusRow& row : kBonusRows) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

struct ShakeRow {
  BallKind kind;
  const char* name;
};

constexpr ShakeRow kShakeRows[] = {
    {kKindFrozen, "DESTROY_FREEZE"}, {kKindFire, "FIREBALL"},   {kKindPaint, "RECOLOR"},
    {kKindStop, "STOP"},             {kKindDestroy, "DESTROY"}, {kKindFreeze, "FREEZE"},
    {kKindLightning, "LIGHTING"},    {kKindBack, "BACK"},       {kKindCrosshair, "PRICEL"},
};

// Letters of the CHAIN texts, "a" to "h".
constexpr int kLetterCodes[] = {8, 15, 11, 12, 17, 14, 13, 18};

}  // namespace

// Colour 3 gives 8. The colour must not be negative, since such a shift is undefined.
BallKind ColourKind(int colour) { return BallKind{1} << colour; }

// Bits above the lowest one are ignored: 0x404 gives 2, while 0x80 takes seven shifts and gives
// -1.
int ColorIndexOfKind(BallKind kind) {
  if (kind == 0 || (kind & 1u) != 0) return 0;
  int shifts = 0;
  // Eight shifts at most: a lowest bit of 0x80 or above has no colour.
  while ((kind & 1u) == 0 && shifts < 8) {
    kind >>= 1;
    ++shifts;
  }
  return shifts <= 6 ? shifts : -1;
}

bool IsSpecialKind(BallKind kind) { return (kind & 0xFFFFFF00u) != 0; }

// Kind 0 passes this test too.
bool IsBonusBallKind(BallKind kind) { return (kind & 0xFFu) == 0; }

// A plain comparison is enough because colours end at 0x40, just below the coin, and every higher
// bit makes the value larger.
bool RefusesBesideInsert(BallKind kind) { return kind >= kKindCoin; }

BallKind CarriedBonusKind(BonusId id) {
  const BonusRow* row = FindBonus(id);
  return row ? row->carried : 0;
}

BallKind NextShotKind(BonusId id) {
  const BonusRow* row = FindBonus(id);
  return row ? row->nextShot : 0;
}

bool IsTimedBonus(BonusId id) { return id == kBonusStop || id == kBonusCrosshair || id == kBonusBack; }

UpgradeKind UpgradeOfBonus(BonusId id) {
  const BonusRow* row = FindBonus(id);
  return row ? row->upgrade : kUpgradeNone;
}

int ChainTextCode(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'h') return kLetterCodes[c - 'a'];
  return 0;
}

// 'c' has code 11 and gives 0x800, the paint ball; an unknown character has code 0 and gives
// colour 0.
BallKind ChainTextKind(char c) { return BallKind{1} << ChainTextCode(c); }

const char* BonusShakeName(BallKind kind) {
  for (const ShakeRow& row : kShakeRows) {
    if (row.kind == kind) return row.name;
  }
  return nullptr;
}
