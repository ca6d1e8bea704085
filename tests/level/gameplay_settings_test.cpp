/*
 * Feeds small settings texts to the gameplay reader and checks the records it leaves for each
 * level and difficulty. Most rules sit in one table: a case's text is appended to a common level
 * list, read into a new CGamePlay and checked by the case's own function. The order matters, since
 * a setting reaches only the levels listed before it. The later tests cover record lookup and key
 * order, the player's difficulty, moving on to the next level, the start level's effect on a
 * loaded player, boss chains and level geometry.
 */
#include "level/gameplay.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "profile/player_info.h"
#include "profile/profile_manager.h"
#include "tests/profile/gameplay_link_guard.h"

namespace {

// Each *L line gives stage, level, background and goal kind. The tests lean on these six: 2-2 is
// missing, 2-10 is listed, and 2-3 and 3-2 have goal kind 1.
const char* kLevels =
    "*FON_LEVEL {\n*LIST {\n"
    "*L 1 1 1 0\n*L 1 2 2 0\n*L 2 1 3 0\n*L 2 3 5 1\n*L 2 10 4 0\n*L 3 2 5 1\n"
    "}\n}\n";

void Read(CGamePlay& g, const std::string& text) {
  CTextFile file = CTextFile::FromText(text);
  g.ReadGameplay(file);
}

// The goal kind in the key plays no part in the lookup. An unlisted level gets a default record
// here, so a test for a refused level has to ask levelRecords.count instead.
const DifficultyParams& Block(CGamePlay& g, int stage, int level, int d) {
  return g.GetLevelParams(CLevelKey{stage, level, 0}).difficulty[d];
}

struct Case {
  const char* what;
  std::string text;  // read after the level list
  std::function<void(CGamePlay&)> check;
};

TEST(GameplaySettingsTest, FileRules) {
  const Case cases[] = {
      {"one value for all levels", "*COUNT_BALL {\n*V 20\n}\n",
       [](CGamePlay& g) {
         for (int d = 0; d < 3; ++d) EXPECT_EQ(Block(g, 2, 3, d).COUNT_BALL, 20);
       }},
      {"easy multiplier truncates", "*COUNT_BALL {\n*V 25\n*MULT_EASY 0.7\n}\n",
       [](CGamePlay& g) {
         // 25 * 0.7 = 17.5 is cut to 17. The next case's 10 gives 6: 0.7 held in 32 bits is about
         // 0.69999999, and ten times that in double stays just below 7, where a 32-bit product
         // would round up to 7.
         EXPECT_EQ(Block(g, 1, 1, 0).COUNT_BALL, 17);
         EXPECT_EQ(Block(g, 1, 1, 1).COUNT_BALL, 25);
         EXPECT_EQ(Block(g, 1, 1, 2).COUNT_BALL, 25);
       }},
      {"32-bit factor applied in double", "*COUNT_BALL {\n*V 10\n*MULT_EASY 0.7\n}\n",
       [](CGamePlay& g) { EXPECT_EQ(Block(g, 1, 2, 0).COUNT_BALL, 6); }},
      {"float word", "*NORMAL_SPEED {\n*V 30\n*MULT_HARD 1.25\n}\n",
       [](CGamePlay& g) { EXPECT_FLOAT_EQ(Block(g, 1, 1, 2).NORMAL_SPEED, 37.5f); }},
      {"later multiplier wins", "*NORMAL_SPEED {\n*V 30\n*MULT_HARD 1.25\n*MULT_HARD 1.5\n}\n",
       [](CGamePlay& g) {
         // 30 * 1.5; multipliers that piled up would give 56.25.
         EXPECT_FLOAT_EQ(Block(g, 1, 1, 2).NORMAL_SPEED, 45.0f);
         EXPECT_FLOAT_EQ(Block(g, 1, 1, 0).NORMAL_SPEED, 30.0f);
       }},
      {"flask capacity stays whole", "*INC_KOLBA {\n*V 12.7\n*MULT_HARD 1.5\n}\n",
       [](CGamePlay& g) {
         EXPECT_EQ(Block(g, 1, 1, 0).INC_KOLBA, 12.0f);
         EXPECT_EQ(Block(g, 1, 1, 1).INC_KOLBA, 12.0f);
         // The value is cut to 12 before it is multiplied: 12 * 1.5 = 18, while 12.7 * 1.5 would
         // give 19.
         EXPECT_EQ(Block(g, 1, 1, 2).INC_KOLBA, 18.0f);
       }},
      {"stage wildcard spares level 10", "*COUNT_BALL {\n*V 20 {\n*S 2 0 33\n}\n}\n",
       [](CGamePlay& g) {
         EXPECT_EQ(Block(g, 2, 1, 1).COUNT_BALL, 33);
         EXPECT_EQ(Block(g, 2, 3, 2).COUNT_BALL, 33);
         // Level 0 in an *S line stands for the stage's levels except 10, which keeps the common
         // value.
         EXPECT_EQ(Block(g, 2, 10, 0).COUNT_BALL, 20);
         EXPECT_EQ(Block(g, 1, 1, 0).COUNT_BALL, 20);
       }},
      {"stage wildcard leaves the level 10 before it", "*COUNT_BALL {\n*V 20 {\n*S 3 0 44\n}\n}\n",
       [](CGamePlay& g) {
         EXPECT_EQ(Block(g, 3, 2, 0).COUNT_BALL, 44);
         // 3-0 and 2-10 are the same key in the maps, so a wildcard stored under its own numbers
         // would change the level before the stage.
         EXPECT_EQ(Block(g, 2, 10, 0).COUNT_BALL, 20);
       }},
      {"later entries win", "*COUNT_BALL {\n*V 20 {\n*S 2 0 33\n*L 2 3 40\n*L 2 3 41\n*L 9 9 50\n}\n}\n",
       [](CGamePlay& g) {
         // The three lines that fit 2-3 are applied in file order, 33, 40, 41; the line for the
         // unlisted 9-9 changes none of them.
         EXPECT_EQ(Block(g, 2, 3, 0).COUNT_BALL, 41);
         EXPECT_EQ(Block(g, 2, 1, 0).COUNT_BALL, 33);
       }},
      {"number right after the key: only the multipliers apply", "*COUNT_BALL 25 {\n*MULT_HARD 2.0\n}\n",
       [](CGamePlay& g) {
         // The 25 is not taken as the value, so the default 20 stays and hard becomes 20 * 2 = 40.
         EXPECT_EQ(Block(g, 1, 1, 0).COUNT_BALL, 20);
         EXPECT_EQ(Block(g, 1, 1, 2).COUNT_BALL, 40);
       }},
      {"multiplier first is the value node", "*COUNT_BALL {\n*MULT_EASY 7\n}\n",
       [](CGamePlay& g) {
         EXPECT_EQ(Block(g, 1, 1, 0).COUNT_BALL, 7);
         // Hard is 7 as well: the first child is taken as the value whatever its key, and so it no
         // longer acts as a multiplier.
         EXPECT_EQ(Block(g, 1, 1, 2).COUNT_BALL, 7);
       }},
      {"start level", "*START_LEVEL 3 2\n",
       [](CGamePlay& g) {
         EXPECT_EQ(g.currentLevelKey, (CLevelKey{3, 2, 0}));
         CLevelKey start;
         ASSERT_TRUE(g.GetStartLevelKey(&start));
         // The setting has no goal kind; the key handed back takes it from the list line, here 1.
         EXPECT_EQ(start, (CLevelKey{3, 2, 1}));
       }},
      {"no start level", "",
       [](CGamePlay& g) {
         CLevelKey start;
         ASSERT_TRUE(g.GetStartLevelKey(&start));
         EXPECT_EQ(start, (CLevelKey{1, 1, 0}));
       }},
      {"start level not listed", "*START_LEVEL 7 7\n",
       [](CGamePlay& g) {
         CLevelKey start;
         EXPECT_FALSE(g.GetStartLevelKey(&start));
         // The setting is stored even though no such level is listed; only the lookup reports the
         // failure.
         EXPECT_EQ(g.currentLevelKey, (CLevelKey{7, 7, 0}));
       }},
      {"short and bad lines", "*START_LEVEL 3\n*FON_LEVEL {\n*LIST {\n*L 4 1 37 0\n*L 4 2 0 0\n*L 4 3 5\n*L 4 4 6 0\n}\n}\n",
       [](CGamePlay& g) {
         EXPECT_EQ(g.currentLevelKey, (CLevelKey{1, 1, 0}));
         // Six common levels and 4-4. The others are refused: background 37 is too high, 0 too
         // low, and 4-3 lacks its goal kind.
         EXPECT_EQ(g.levelList.size(), 7u);
         // The second list counts from 0 again, and refused lines use up no index.
         EXPECT_EQ(g.levelIndex[(CLevelKey{4, 4, 0})], 0);
         EXPECT_EQ(g.levelRecords.count(CLevelKey{4, 1, 0}), 0u);
       }},
      {"numbers at their limits", "*FON_LEVEL {\n*LIST {\n*L 1 2147483647 5 0\n*L 214748365 0 5 0\n"
       "*L -214748365 0 5 0\n*L 6 1 5 4\n*L 6 2 5 -1\n}\n}\n"
       "*COUNT_BALL {\n*V 20 {\n*L 1 2147483647 30\n*L 2147483647 0 30\n}\n}\n*START_LEVEL 2147483647 9\n",
       [](CGamePlay& g) {
         // Keys whose order would wrap round, and goal kinds outside 0..3, are refused.
         EXPECT_EQ(g.levelList.size(), 6u);
         EXPECT_EQ(g.levelRecords.count(CLevelKey{6, 1, 0}), 0u);
         EXPECT_EQ(g.currentLevelKey, (CLevelKey{1, 1, 0}));
         EXPECT_EQ(Block(g, 1, 1, 0).COUNT_BALL, 20);
       }},
      {"keys differing only in goal kind", "*FON_LEVEL {\n*LIST {\n*L 1 1 9 3\n}\n}\n",
       [](CGamePlay& g) {
         // The list keeps both lines, the maps one record (which takes the later line).
         ASSERT_EQ(g.levelList.size(), 7u);
         EXPECT_EQ(g.levelList[0], (CLevelKey{1, 1, 0}));
         // The line was read last but stands second, so the list is kept in key order and not in
         // reading order.
         EXPECT_EQ(g.levelList[1], (CLevelKey{1, 1, 3}));
         EXPECT_EQ(g.levelRecords.count(CLevelKey{1, 1, 0}), 1u);
         EXPECT_EQ(g.GetLevelParams(CLevelKey{1, 1, 0}).key, (CLevelKey{1, 1, 3}));
         EXPECT_EQ(g.GetLevelParams(CLevelKey{1, 1, 0}).backgroundNumber, 9);
         EXPECT_EQ(g.levelIndex[(CLevelKey{1, 1, 0})], 0);
       }},
      {"second level list restarts the index", "*FON_LEVEL {\n*LIST {\n*L 5 1 7 0\n*L 5 2 8 0\n}\n}\n",
       [](CGamePlay& g) {
         EXPECT_EQ(g.levelIndex[(CLevelKey{5, 2, 0})], 1);
         // The first list's indices stay as they were, so 1-2 and 5-2 both have index 1: an index
         // is unique only within its own list.
         EXPECT_EQ(g.levelIndex[(CLevelKey{1, 2, 0})], 1);
         EXPECT_EQ(g.levelList.back(), (CLevelKey{5, 2, 0}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // New for each case, so no setting or level carries over into the next.
    CGamePlay g;
    Read(g, std::string(kLevels) + c.text);
    c.check(g);
  }
}

TEST(GameplaySettingsTest, KeyBeforeTheLevelListAffectsNoLevel) {
  CGamePlay g;
  Read(g, std::string("*COUNT_BALL {\n*V 33\n}\n") + kLevels);
  // 20 is the default; the 33 came before any level was listed and is not kept for later ones.
  EXPECT_EQ(Block(g, 1, 1, 0).COUNT_BALL, 20);
}

TEST(GameplaySettingsTest, RecordsAndKeyOrder) {
  CGamePlay g;
  Read(g, kLevels);
  const CLevelParams& boss = g.GetLevelParams(CLevelKey{2, 3, 0});
  EXPECT_TRUE(boss.bossLevel);
  // Asked for with goal kind 0, the record still tells the listed key with its goal kind 1.
  EXPECT_EQ(boss.key, (CLevelKey{2, 3, 1}));
  EXPECT_EQ(boss.picturePath, "Graphics\\Fon_05.jpg");
  EXPECT_EQ(boss.backgroundNumber, 5);
  // Stage 2 level 10 and stage 3 level 0 are one key in the maps, not in the level list.
  EXPECT_EQ(&g.GetLevelParams(CLevelKey{3, 0, 0}), &g.GetLevelParams(CLevelKey{2, 10, 0}));
  EXPECT_EQ(g.FindLevelKey(CLevelKey{3, 0, 0}), -1);
  // The position in the list, counted from 0; the goal kind 3 in the question is ignored.
  EXPECT_EQ(g.FindLevelKey(CLevelKey{2, 10, 3}), 4);
  // An unlisted key gets a default record that keeps its address as records are added.
  CLevelParams* fresh = &g.GetLevelParams(CLevelKey{8, 8, 0});
  EXPECT_TRUE(fresh->picturePath.empty());
  EXPECT_EQ(fresh->backgroundNumber, 0);
  for (const DifficultyParams& d : fresh->difficulty) {
    EXPECT_EQ(d.COUNT_BALL, 20);
    EXPECT_EQ(d.COLOR_BALL, 4);
    EXPECT_EQ(d.CHAIN_TIME, 120.0f);
    EXPECT_EQ(d.NORMAL_SPEED, 0.0f);
  }
  // These keys have orders 90 to 139, so none of them is 8-8 (88); storage that moved its records
  // while growing would leave the pointer stale.
  for (int i = 0; i < 50; ++i) g.GetLevelParams(CLevelKey{9, i, 0});
  EXPECT_EQ(fresh, &g.GetLevelParams(CLevelKey{8, 8, 2}));
}

TEST(GameplaySettingsTest, DifficultyFollowsThePlayerLive) {
  CGamePlay g;
  Read(g, std::string(kLevels) + "*COUNT_BALL {\n*V 20\n*MULT_EASY 0.5\n*MULT_HARD 2.0\n}\n");
  CLevelParams& r = g.GetLevelParams(CLevelKey{1, 1, 0});
  CPlayerInfo* player = GetPlayerInfo();
  // The player is shared by the whole program, so his difficulty is put back at the end.
  const std::uint32_t saved = player->difficulty;
  const int expected[] = {10, 20, 40};
  for (int d = 0; d < 3; ++d) {
    player->difficulty = static_cast<std::uint32_t>(d);
    // The same record answers differently with no new reading, because the difficulty is looked up
    // at each call.
    EXPECT_EQ(r.GetDifficultyParams()->COUNT_BALL, expected[d]);
  }
  player->difficulty = 9;  // a damaged player file
  // Numbers past the end give the hardest block, and a negative argument gives the easiest, so the
  // index stays within the three.
  EXPECT_EQ(r.GetDifficultyParams(), &r.difficulty[2]);
  EXPECT_EQ(r.GetDifficultyParams(-1), &r.difficulty[0]);
  player->difficulty = saved;
}

TEST(GameplaySettingsTest, LevelAdvance) {
  CGamePlay g;
  Read(g, kLevels);
  int completed = 0;
  auto done = [&] { ++completed; };
  CLevelKey key{2, 1, 0};
  EXPECT_EQ(g.AdvanceLevel(key, done), LevelAdvance::kNextLevel);
  // The next level is the next list entry, so 2-1 leads to 2-3, and the key takes that entry's
  // goal kind.
  EXPECT_EQ(key, (CLevelKey{2, 3, 1}));
  EXPECT_EQ(g.currentLevelKey, key);
  key = CLevelKey{3, 2, 1};
  EXPECT_EQ(g.AdvanceLevel(key, done), LevelAdvance::kGameCompleted);
  EXPECT_EQ(completed, 1);
  // At the end of the list the callback runs once, and both the key and the current level stay as
  // they were.
  EXPECT_EQ(key, (CLevelKey{3, 2, 1}));
  EXPECT_EQ(g.currentLevelKey, (CLevelKey{2, 3, 1}));
  key = CLevelKey{6, 6, 0};
  EXPECT_EQ(g.AdvanceLevel(key, done), LevelAdvance::kNotListed);
  EXPECT_EQ(key, (CLevelKey{6, 6, 0}));
  EXPECT_EQ(completed, 1);
}

// Lets the link's callback reach the CGamePlay of the running case, which is a local of the loop.
CGamePlay* g_linked = nullptr;

TEST(GameplaySettingsTest, StartKeyMovesALoadedPlayerOnlyWhenListedAndNotTheFirstLevel) {
  PlayerGameplayLink link;
  link.startLevelKey = [](CLevelKey* key) { return g_linked->GetStartLevelKey(key); };
  const profile_test::ScopedGameplayLink scoped(link);
  struct StartCase {
    const char* start;
    CLevelKey after;
  };
  const StartCase cases[] = {
      {"*START_LEVEL 3 2\n", {3, 2, 1}},  // listed: every loaded player goes there
      {"*START_LEVEL 7 7\n", {2, 1, 0}},  // not listed: the player keeps his level
      {"", {2, 1, 0}},                     // 1-1 moves nobody
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.start);
    CGamePlay g;
    g_linked = &g;
    Read(g, std::string(kLevels) + c.start);
    CPlayerInfo stored;
    stored.levelKey = CLevelKey{2, 1, 0};
    CPlayerInfo player;
    // Goes through the written form, since the start level is applied while a stored player is
    // being read.
    ASSERT_TRUE(player.Read(stored.Write()));
    EXPECT_EQ(player.levelKey, c.after);
    // The CGamePlay dies with this round, so the pointer must not outlive it.
    g_linked = nullptr;
  }
}

TEST(GameplaySettingsTest, BossChains) {
  CGamePlay g;
  Read(g, std::string(kLevels) +
              "*BOSS_CHAIN {\n*LEVEL 2 5 {\n*CHAIN 1 \"012\"\n*CHAIN 2 \"a3b\"\n*CHAIN 3\n*MONETA 15\n}\n"
              "*LEVEL 3 {\n*CHAIN 1 \"99\"\n}\n*LEVEL 3 2 {\n*MONETA 4\n*MONETA 9\n}\n}\n");
  const BossChainDesc& d = g.BossChainsOf(CLevelKey{2, 5, 0});
  // *CHAIN 3 has no text and adds no chain.
  ASSERT_EQ(d.chains.size(), 2u);
  EXPECT_EQ(d.chains[1], "a3b");
  EXPECT_EQ(d.coinValue, 15);
  // The lengths of both texts together, 3 + 3.
  EXPECT_EQ(d.total, 6);
  EXPECT_EQ(g.BossChainsOf(CLevelKey{3, 2, 0}).coinValue, 9);
  // The *LEVEL 3 block lacks its level number, so its chain does not end up in 3-2.
  EXPECT_TRUE(g.BossChainsOf(CLevelKey{3, 2, 0}).chains.empty());
  const std::size_t before = g.bossChains.size();
  EXPECT_TRUE(g.BossChainsOf(CLevelKey{1, 1, 0}).chains.empty());
  // Asking for a level without chains adds an empty entry, so the lookup changes the map.
  EXPECT_EQ(g.bossChains.size(), before + 1);
}

TEST(GameplaySettingsTest, LevelGeometry) {
  CGamePlay g;
  CLevelParams& r = g.GetLevelParams(CLevelKey{1, 1, 0});
  const std::string text =
      "*SHAPEOBJECT {\n*NODE_NAME \"Line01Mask\"\n}\n*SHAPEOBJECT {\n*NODE_NAME \"Line01\"\n}\n"
      "*SHAPEOBJECT {\n*NODE_NAME \"mask01\"\n}\n*KOLODEC_POS_12 350 -120\n*KOLODEC_POS_3 7\n"
      "*KOLODEC_POS_2147483648 1 1\n*KOLODEC_POS_99999999999999999999 1 1\n";
  // The same text is loaded twice into one record; shapes and wells must be replaced, or the
  // counts below would double.
  for (int pass = 0; pass < 2; ++pass) {
    CTextFile file = CTextFile::FromText(text);
    g.LoadLevelGeometry(r, file);
  }
  EXPECT_EQ(r.shapes.size(), 2u);
  // Wells 3 and 12. 2147483648 is one more than a 32-bit int holds, and the longer number is
  // refused as well.
  ASSERT_EQ(r.wells.size(), 2u);
  EXPECT_EQ(r.wells[1].x, 350.0f);
  EXPECT_EQ(r.wells[1].y, -120.0f);
  // Well 12 comes first in the text but second here, as the wells are ordered by number.
  EXPECT_EQ(r.wells[1].number, 12);
}

}  // namespace
