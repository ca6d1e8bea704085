/*
 * Pins down how a ball's kind, a set of bits, is read and how bonus ids and level text characters
 * turn into kinds. The tests are tables of inputs and expected answers, run row by row with the
 * input in the failure trace. The rows include combined bits, zero and unknown values, so the
 * fallbacks are fixed along with the ordinary answers.
 */
#include "chain/ball_kind.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct KindCase {
  BallKind kind;
  int colour;
  bool special;
  bool bonusBall;
  bool refusesBeside;
};

TEST(BallKindTest, TestsOnKinds) {
  // The low seven bits are colours 0 to 6. 0x404 is the mark 0x400 over colour bit 0x04, so its
  // colour is 2. With several colour bits set, as in 0x7f, the expected colour is the lowest one,
  // and a kind without a colour bit gives -1, except 0, which gives colour 0.
  const KindCase cases[] = {
      {0x01, 0, false, false, false},      {0x40, 6, false, false, false},
      {0x401, 0, true, false, true},       {0x404, 2, true, false, true},
      {0x408, 3, true, false, true},       {0xff, 0, false, false, true},
      {0x80, -1, false, false, true},      {0x100, -1, true, true, true},
      {0x40000000, -1, true, true, true},  {0x80000, -1, true, true, true},
      {0, 0, false, true, false},          {0x7f, 0, false, false, false},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(ColorIndexOfKind(c.kind), c.colour);
    EXPECT_EQ(IsSpecialKind(c.kind), c.special);
    EXPECT_EQ(IsBonusBallKind(c.kind), c.bonusBall);
    EXPECT_EQ(RefusesBesideInsert(c.kind), c.refusesBeside);
  }
  // The round trip: a colour turned into a kind and back has to stay the same.
  for (int colour = 0; colour < kBallColourCount; ++colour) {
    EXPECT_EQ(ColorIndexOfKind(ColourKind(colour)), colour);
  }
}

TEST(BallKindTest, BonusIdMappings) {
  struct Row {
    BonusId id;
    BallKind carried;
    BallKind nextShot;
    bool timed;
    UpgradeKind upgrade;
  };
  // Ids 1, 2 and 4 are timed and give no next shot; 8 to 128 give the same kind both ways; 256 and
  // 512 exist as shots alone. The last four rows are no single known id, 3 being two bits at once,
  // and give nothing.
  const Row rows[] = {
      {1, 0x1000, 0, true, kUpgradeStop},
      {2, 0x40000, 0, true, kUpgradeCrosshair},
      {4, 0x20000, 0, true, kUpgradeRollback},
      {8, 0x800, 0x800, false, kUpgradePaintball},
      {16, 0x2000, 0x2000, false, kUpgradeDestruction},
      {32, 0x4000, 0x4000, false, kUpgradeLightning},
      {64, 0x100, 0x100, false, kUpgradeFireball},
      {128, 0x8000, 0x8000, false, kUpgradeFreezeball},
      {256, 0, 0xff, false, kUpgradeNone},
      {512, 0, 0x100000, false, kUpgradeNone},
      {0, 0, 0, false, kUpgradeNone},
      {3, 0, 0, false, kUpgradeNone},
      {1024, 0, 0, false, kUpgradeNone},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    EXPECT_EQ(CarriedBonusKind(r.id), r.carried);
    EXPECT_EQ(NextShotKind(r.id), r.nextShot);
    EXPECT_EQ(IsTimedBonus(r.id), r.timed);
    EXPECT_EQ(UpgradeOfBonus(r.id), r.upgrade);
  }
}

TEST(BallKindTest, ChainTextCodes) {
  // A digit n stands for bit n, so '6' is 0x40 and '9' is 0x200. The letters a to h have their own
  // table, and other characters, capitals included, fall back to 0x01.
  const std::pair<char, BallKind> rows[] = {
      {'0', 0x01}, {'6', 0x40},     {'7', 0x80},    {'8', 0x100},   {'9', 0x200},
      {'a', 0x100}, {'b', 0x8000},  {'c', 0x800},   {'d', 0x1000},  {'e', 0x20000},
      {'f', 0x4000}, {'g', 0x2000}, {'h', 0x40000}, {'i', 0x01},    {'A', 0x01},
      {' ', 0x01},
  };
  for (const auto& [c, kind] : rows) {
    SCOPED_TRACE(std::string(1, c));
    EXPECT_EQ(ChainTextKind(c), kind);
  }
}

// The name is found by the whole value, not by a bit: 0x400 has one, but 0x401, the same mark with
// a colour, gives null.
TEST(BallKindTest, ShakeNamesByExactKind) {
  EXPECT_STREQ(BonusShakeName(0x400), "DESTROY_FREEZE");
  EXPECT_STREQ(BonusShakeName(0x40000), "PRICEL");
  EXPECT_STREQ(BonusShakeName(0x800), "RECOLOR");
  EXPECT_EQ(BonusShakeName(0x401), nullptr);
  EXPECT_EQ(BonusShakeName(0xff), nullptr);
  EXPECT_EQ(BonusShakeName(0x100000), nullptr);
}

}  // namespace
