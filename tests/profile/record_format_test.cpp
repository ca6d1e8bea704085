/*
 * Pins down the byte layouts of three stored forms: the player record, the high-score row and the
 * COMMON.USR name. Tests encode a value and check words at fixed offsets, or decode bytes and
 * compare the fields, so a change that reads its own output well but breaks existing files still
 * fails. Other tests feed in cut, oversized or unusable data, and tell records that are refused
 * whole from numbers that are replaced during reading. The start-level test also passes a key
 * through a global to a callback installed for its duration.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

#include "profile/common_usr.h"
#include "profile/hi_score_record.h"
#include "profile/player_info.h"
#include "tests/profile/gameplay_link_guard.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Puts the word together from its lowest byte up, so the result does not depend on the machine's
// byte order: 39 30 00 00 in hex gives 0x3039, or 12345. at() throws on a record that is too
// short.
std::uint32_t WordAt(const Bytes& b, std::size_t offset) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(b.at(offset + i)) << (8 * i);
  return v;
}

// The stored record of a fresh player, word by word.
TEST(PlayerRecordFormat, FreshRecordGoldenWords) {
  const Bytes b = CPlayerInfo().Write();
  ASSERT_EQ(b.size(), 136u);
  const std::uint32_t one = std::bit_cast<std::uint32_t>(1.0f);
  // 34 words of 4 bytes make the 136; words not set below must be stored as 0.
  std::uint32_t expected[34] = {};
  expected[15] = 5;      // lives
  expected[16] = 1;      // world
  expected[17] = 1;      // level
  expected[23] = 1;      // full screen
  expected[24] = one;    // music volume
  expected[25] = one;    // sound volume
  expected[27] = 1;      // new game
  expected[32] = 0;      // game completed
  expected[33] = 1;      // new game again
  for (int i = 0; i < 34; ++i) EXPECT_EQ(WordAt(b, 4 * i), expected[i]) << "word " << i;
}

TEST(PlayerRecordFormat, BallsStoreWordsZeroThreeTwoOneFour) {
  CPlayerInfo p;
  // The stored fields of the first ball all differ, so two swapped words would show. 7 and 8 have
  // no place in the record and read back as 0.
  p.savedChains[0] = {BallDesc{0x11, 0x22, 2.5f, 0x33, 0x44, 7, 8},
                      BallDesc{1, 2, 3.0f, 4, 5, 6, 7}, BallDesc{9, 0, 0.0f, 0, 0, 0, 0}};
  const Bytes b = p.Write();
  ASSERT_EQ(b.size(), 196u);
  EXPECT_EQ(WordAt(b, 120), 3u);  // first chain count
  EXPECT_EQ(WordAt(b, 124), 0x11u);
  EXPECT_EQ(WordAt(b, 128), 0x33u);
  EXPECT_EQ(WordAt(b, 132), std::bit_cast<std::uint32_t>(2.5f));
  EXPECT_EQ(WordAt(b, 136), 0x22u);
  EXPECT_EQ(WordAt(b, 140), 0x44u);
  // The second count has no fixed place: it follows the first chain, at 124 + 3 * 20 = 184.
  EXPECT_EQ(WordAt(b, 184), 0u);  // second chain count
  CPlayerInfo back;
  ASSERT_TRUE(back.Read(b));
  ASSERT_EQ(back.savedChains[0].size(), 3u);
  EXPECT_EQ(back.savedChains[0][0], (BallDesc{0x11, 0x22, 2.5f, 0x33, 0x44, 0, 0}));
  EXPECT_EQ(back.savedChains[0][1], (BallDesc{1, 2, 3.0f, 4, 5, 0, 0}));
  EXPECT_TRUE(back.savedChains[1].empty());
}

TEST(PlayerRecordFormat, RoundTripOfEveryStoredField) {
  CPlayerInfo p;
  p.levelPoints.Reset(12.5f);
  p.score.Reset(4321.0f);
  p.crystals = 3;
  p.maxCombo = 9;
  p.coins = 44;
  // Gives 0, 1, 2, 3, 0, 1, 2, 3, so neighbouring upgrades differ and a shift by one would show.
  for (int i = 0; i < 8; ++i) p.StoredUpgrade(i) = i % 4;
  p.shots = 77;
  p.levelTime = 65.25f;
  p.lives = 2;
  p.levelKey = {4, 7, 2};
  p.lavaGranted = 1;
  p.goldGranted = 1;
  p.difficulty = 2;
  p.fullScreen = 0;
  p.musicVolume = 0.25f;
  p.soundVolume = 0.75f;
  p.soundOff = 1;
  p.newGame = 0;
  p.bossHit = 1;
  p.hintBits = 0xdeadbeef;
  p.savedChains[1] = {BallDesc{5, 6, 7.0f, 1, 3, 0, 0}};
  p.gameCompleted = 1;
  CPlayerInfo q;
  q.score.mode = 2;
  ASSERT_TRUE(q.Read(p.Write()));
  // Compares all stored fields at once, but a field that Write left out would go unnoticed, hence
  // the direct checks that follow.
  EXPECT_EQ(q.Write(), p.Write());
  EXPECT_EQ(q.score.target, 4321.0f);
  EXPECT_EQ(q.score.mode, 2u);  // reading leaves the mode alone
  EXPECT_EQ(q.levelPoints.target, 12.5f);
}

TEST(PlayerRecordFormat, DamagedRecordsAreRefusedAndChangeNothing) {
  CPlayerInfo p;
  p.savedChains[0] = {BallDesc{1, 0, 1.0f, 0, 0, 0, 0}};
  const Bytes good = p.Write();
  Bytes huge = good;
  huge[120] = 0xff;
  huge[121] = 0xff;
  huge[122] = 0xff;
  huge[123] = 0x7f;
  // Nothing at all, a cut inside the fixed part, one byte short at the end, and a count of
  // 0x7fffffff with one ball behind it.
  const Bytes cases[] = {{}, Bytes(good.begin(), good.begin() + 100),
                         Bytes(good.begin(), good.end() - 1), huge};
  for (const Bytes& bytes : cases) {
    CPlayerInfo q;
    // 99 is not the default, so a Read that changed the coins before failing would be caught.
    q.coins = 99;
    EXPECT_FALSE(q.Read(bytes)) << bytes.size();
    EXPECT_EQ(q.coins, 99);
  }
}

// Numbers a player file can hold but the game cannot use are replaced as the record is read.
TEST(PlayerRecordFormat, UnusableNumbersTakeTheDefaultsOrTheNearestLimit) {
  const float nan = std::nanf("");
  struct Case {
    const char* what;
    std::function<void(CPlayerInfo&)> spoil;
    std::function<void(const CPlayerInfo&)> check;
  };
  // NaN and far-off volumes take the default 1, while near misses go to the closest limit: 1.5
  // becomes 1 and -0.5 becomes 0. A level key is replaced whole, so goal kind 9 also loses world 3
  // and level 5. A chain whose only ball has a NaN distance comes back empty.
  const Case cases[] = {
      {"NaN volumes", [&](CPlayerInfo& p) { p.musicVolume = nan; p.soundVolume = -nan; },
       [](const CPlayerInfo& q) { EXPECT_EQ(q.musicVolume, 1.0f); EXPECT_EQ(q.soundVolume, 1.0f); }},
      {"volumes outside 0..1", [](CPlayerInfo& p) { p.musicVolume = 7.0f; p.soundVolume = -INFINITY; },
       [](const CPlayerInfo& q) { EXPECT_EQ(q.musicVolume, 1.0f); EXPECT_EQ(q.soundVolume, 1.0f); }},
      {"volumes slightly outside", [](CPlayerInfo& p) { p.musicVolume = 1.5f; p.soundVolume = -0.5f; },
       [](const CPlayerInfo& q) { EXPECT_EQ(q.musicVolume, 1.0f); EXPECT_EQ(q.soundVolume, 0.0f); }},
      {"NaN score, points and time",
       [&](CPlayerInfo& p) { p.score.Reset(nan); p.levelPoints.Reset(INFINITY); p.levelTime = nan; },
       [](const CPlayerInfo& q) {
         EXPECT_EQ(q.score.value, 0.0f);
         EXPECT_EQ(q.score.target, 0.0f);
         EXPECT_EQ(q.levelPoints.value, 0.0f);
         EXPECT_EQ(q.levelTime, 0.0f);
       }},
      {"difficulty far outside", [](CPlayerInfo& p) { p.difficulty = 0x80000000u; },
       [](const CPlayerInfo& q) { EXPECT_EQ(q.difficulty, 0u); }},
      {"world far outside", [](CPlayerInfo& p) { p.levelKey = {2147483647, 5, 0}; },
       [](const CPlayerInfo& q) { EXPECT_EQ(q.levelKey, (CLevelKey{1, 1, 0})); }},
      {"goal kind outside", [](CPlayerInfo& p) { p.levelKey = {3, 5, 9}; },
       [](const CPlayerInfo& q) { EXPECT_EQ(q.levelKey, (CLevelKey{1, 1, 0})); }},
      {"NaN ball distance", [&](CPlayerInfo& p) { p.savedChains[0] = {BallDesc{1, 0, nan, 0, 0, 0, 0}}; },
       [](const CPlayerInfo& q) { EXPECT_TRUE(q.savedChains[0].empty()); }},
      {"usable numbers stay", [](CPlayerInfo& p) { p.musicVolume = 0.0f; p.difficulty = 2; p.levelKey = {9, 10, 3}; },
       [](const CPlayerInfo& q) {
         EXPECT_EQ(q.musicVolume, 0.0f);
         EXPECT_EQ(q.difficulty, 2u);
         EXPECT_EQ(q.levelKey, (CLevelKey{9, 10, 3}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CPlayerInfo p;
    c.spoil(p);
    CPlayerInfo q;
    ASSERT_TRUE(q.Read(p.Write()));
    c.check(q);
  }
}

// StartKey captures nothing, so the test hands it the key through this pointer; null makes it
// report that there is no override.
const CLevelKey* g_startKey = nullptr;
bool StartKey(CLevelKey* key) {
  if (!g_startKey) return false;
  *key = *g_startKey;
  return true;
}

TEST(PlayerRecordFormat, StartLevelOverrideOnlyAwayFromTheFirstLevel) {
  CPlayerInfo p;
  p.levelKey = {2, 3, 0};
  const Bytes b = p.Write();
  // Held in an optional so that reset() can end the link halfway through the test.
  std::optional<profile_test::ScopedGameplayLink> scoped(std::in_place, PlayerGameplayLink{&StartKey, nullptr});
  const CLevelKey first{1, 1, 2};
  const CLevelKey later{3, 5, 1};
  CPlayerInfo q;
  g_startKey = &first;
  ASSERT_TRUE(q.Read(b));
  // World 1, level 1 does not override the stored key, even though its third number is 2 and not
  // 0.
  EXPECT_EQ(q.levelKey, (CLevelKey{2, 3, 0}));
  g_startKey = &later;
  ASSERT_TRUE(q.Read(b));
  EXPECT_EQ(q.levelKey, later);
  scoped.reset();
  // Points at a local of this test and must be cleared before that is gone.
  g_startKey = nullptr;
  ASSERT_TRUE(q.Read(b));
  EXPECT_EQ(q.levelKey, (CLevelKey{2, 3, 0}));
}

TEST(HiScoreFormat, LayoutOfTheFortyFourBytes) {
  HiScoreRecord r{"Anna", 12345, 1, 3, 7};
  const Bytes b = r.Encode();
  // A zero word, 16 bytes of name, then six words from offset 20 on: 4 + 16 + 24 = 44.
  ASSERT_EQ(b.size(), 44u);
  EXPECT_EQ(WordAt(b, 0), 0u);
  EXPECT_EQ(std::memcmp(b.data() + 4, "Anna\0", 5), 0);
  EXPECT_EQ(WordAt(b, 20), 4u);
  EXPECT_EQ(WordAt(b, 24), 15u);
  EXPECT_EQ(WordAt(b, 28), 12345u);
  EXPECT_EQ(WordAt(b, 32), 1u);
  EXPECT_EQ(WordAt(b, 36), 3u);
  EXPECT_EQ(WordAt(b, 40), 7u);
  EXPECT_EQ(HiScoreRecord::Decode(b), r);
}

TEST(HiScoreFormat, LongNamesKeepTheirFirstFifteenCharacters) {
  const Bytes b = HiScoreRecord{"Maximilianus-Tertius", 1, 0, 1, 1}.Encode();
  EXPECT_EQ(WordAt(b, 20), 15u);
  // The name starts at 4, so 15 characters end at 18 and byte 19 keeps the closing zero.
  EXPECT_EQ(b[19], 0);
  EXPECT_EQ(HiScoreRecord::Decode(b)->name, "Maximilianus-Te");
}

TEST(HiScoreFormat, ShortOrOutOfRangeRowsAreRefused) {
  Bytes b = HiScoreRecord{"Bo", 1, 0, 1, 1}.Encode();
  EXPECT_FALSE(HiScoreRecord::Decode(Bytes(b.begin(), b.end() - 1)));
  // 16 is the first length that leaves no room for the zero in the 16-byte name field.
  b[20] = 16;
  EXPECT_FALSE(HiScoreRecord::Decode(b));
}

TEST(CommonUsrFormat, AnnaAndTrailingBytes) {
  const Bytes b = EncodeCommonUsr(u"Anna");
  EXPECT_EQ(b, (Bytes{4, 0, 0, 0, 'A', 0, 'n', 0, 'n', 0, 'a', 0, 0, 0}));
  Bytes longer = b;
  longer.insert(longer.end(), {'x', 0, 'y', 0});  // left over from a longer earlier name
  // The count of 4 ends the name, so the bytes behind its terminator do not matter.
  EXPECT_EQ(DecodeCommonUsr(longer), u"Anna");
}

TEST(CommonUsrFormat, CountsBeyondTheStreamOrLimitAreRefused) {
  EXPECT_FALSE(DecodeCommonUsr({5, 0, 0, 0, 'A', 0}));
  EXPECT_FALSE(DecodeCommonUsr({0xff, 0xff, 0xff, 0xff, 'A', 0}));
  // The count fits the stream, but the unit after A is B where a zero is required.
  EXPECT_FALSE(DecodeCommonUsr({1, 0, 0, 0, 'A', 0, 'B', 0}));  // no terminator
  EXPECT_FALSE(DecodeCommonUsr({}));
  // Comes from the encoder and not from cut bytes, so it is the limit on the name's length that
  // refuses it.
  Bytes hundred = EncodeCommonUsr(std::u16string(100, u'a'));
  EXPECT_FALSE(DecodeCommonUsr(hundred));
}

}  // namespace
