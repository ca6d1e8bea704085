/*
 * Checks how a chain gets its balls: rolled at random, read from a text that lists the kinds, or
 * rebuilt from saved balls. CreateCoolChain tests slot and path, then fills the chain by one of
 * these ways, and RollOut can add further balls behind those already there. The first tests take
 * the random helpers alone, without a scene. The others set level, player or bonus settings before
 * creating a chain, since these are read while the balls are made.
 */
#include <cmath>
#include <limits>

#include "chain/cool_chain/bonus_settings.h"
#include "tests/chain/chain_scene.h"

namespace {

using RollOutTest = ChainScene;

// The longest run of one colour in a row.
int LongestRun(const std::vector<int>& colours) {
  // An empty list gives 0, because best is raised inside the loop alone.
  int best = 0, run = 0;
  for (size_t i = 0; i < colours.size(); ++i) {
    run = i > 0 && colours[i] == colours[i - 1] ? run + 1 : 1;
    best = std::max(best, run);
  }
  return best;
}

TEST(RandomColours, TheRepeatLimitHoldsAndOneColourRepeats) {
  struct Row {
    int n, colours, limit, longest;
  };
  // The limit counts repeats after the first ball, so the longest run is limit + 1. With a single
  // colour the limit cannot be kept and the run covers all 50 balls.
  const Row rows[] = {{200, 4, 1, 2}, {200, 4, 0, 1}, {200, 2, 2, 3}, {50, 1, 1, 50}, {0, 4, 1, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.limit);
    // The longest run is compared exactly, so the sequence must be the same each time.
    SeedGameRand(7);
    const std::vector<int> c = CCoolChain::MakeRandomColours(row.n, row.colours, row.limit);
    ASSERT_EQ(static_cast<int>(c.size()), row.n);
    EXPECT_EQ(LongestRun(c), row.longest);
    for (int v : c) EXPECT_TRUE(v >= 0 && v < row.colours);
  }
}

TEST(ItemPositions, CountsStayInsideTheSequence) {
  SeedGameRand(3);
  std::vector<int> bonus, coin, crystal;
  CCoolChain::SplitItemPositions(10, 2.0f, 3.0f, 1.0f, bonus, coin, crystal);
  EXPECT_EQ(bonus.size(), 2u);
  EXPECT_EQ(coin.size(), 3u);
  EXPECT_EQ(crystal.size(), 1u);
  for (int c : crystal) EXPECT_EQ(std::count(coin.begin(), coin.end(), c), 0) << "crystals sit before the coins";

  // Averages beyond the sequence, or below nothing, are clamped.
  CCoolChain::SplitItemPositions(4, 50.0f, 3.0f, 9.0f, bonus, coin, crystal);
  EXPECT_EQ(bonus.size(), 4u);
  EXPECT_EQ(coin.size(), 3u);
  EXPECT_EQ(crystal.size(), 1u);
  CCoolChain::SplitItemPositions(4, -5.0f, 1e9f, 0.0f, bonus, coin, crystal);
  EXPECT_TRUE(bonus.empty());
  EXPECT_EQ(coin.size(), 4u);
  EXPECT_TRUE(crystal.empty());
}

TEST_F(RollOutTest, ARandomChainStartsBehindThePathStartAndPlaysVikat) {
  CCoolChain* chain = scene.CreateCoolChain(Params(20));
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(scene.GetCoolChain(0), chain);
  // The chain starts its own length before the path: 20 * 32 = 640.
  EXPECT_EQ(chain->params.startDistance, -640.0f);
  EXPECT_EQ(chain->BallCount(), 20);
  EXPECT_EQ(sounds, std::vector<std::string>{"VIKAT"});
  EXPECT_EQ(chain->first->distance, -640.0f);
  EXPECT_EQ(chain->first->speed, 300.0f);
  EXPECT_TRUE(chain->first->segmentHead && chain->first->driving);
  for (CBall* b : Balls(chain)) {
    EXPECT_EQ(b->carriedBonus, 0u) << "no bonus before the first chain hint";
    EXPECT_LT(b->GetColorIndex(), 4);
    EXPECT_EQ(b->layer, 11);
    EXPECT_EQ(b->chain, chain);
  }
  // A step of 0 moves nothing forward but puts the followers in place. The front ball ends at -640
  // + 19 * 32 = -32, one ball before the start of the path.
  chain->UpdateMovement(0.0f);
  EXPECT_EQ(chain->last->distance, -32.0f);
}

TEST_F(RollOutTest, CoinsBonusesAndTheReplacementBonus) {
  Level().COIN_AVERAGE = 2.0f;
  Level().BONUS_AVERAGE = 3.0f;
  CCoolChain* chain = scene.CreateCoolChain(Params(10));
  int coins = 0;
  for (CBall* b : Balls(chain)) coins += b->kind == kKindCoin && b->coin;
  EXPECT_EQ(coins, 2);

  // Bonuses are handed out once the player has had the chain hint, so without this bit the list of
  // carried bonuses would stay empty.
  player->hintBits = 1;
  BonusSettings& settings = GetBonusSettings();
  // The settings are shared by the whole program, so they are put back at the end.
  const BonusSettings saved = settings;
  std::vector<BonusId> carried;
  for (int replace : {0, 1}) {
    settings.replace = replace;
    settings.bonus = 64;
    scene.DeleteCoolChains();
    scene.DeleteAllObjects();
    // The data file's settings are read at every start: apply ours afterwards.
    chain = scene.CreateCoolChain(Params(10));
    // Creating the chain has already rolled balls with the settings of the file. They are removed,
    // so that the second roll counts ours alone.
    chain->RemoveAllBalls();
    settings.replace = replace;
    settings.bonus = 64;
    chain->RollOut();
    carried.clear();
    for (CBall* b : Balls(chain)) {
      if (b->carriedBonus) carried.push_back(b->carriedBonus);
    }
    ASSERT_EQ(carried.size(), 3u);
    if (replace) {
      EXPECT_EQ(carried, (std::vector<BonusId>(3, kBonusFire)));
    } else {
      // Sorting brings equal bonuses next to each other, which is what adjacent_find looks for.
      std::sort(carried.begin(), carried.end());
      EXPECT_TRUE(std::adjacent_find(carried.begin(), carried.end()) == carried.end()) << "three different bonuses";
    }
  }
  settings = saved;
}

TEST_F(RollOutTest, AChainTextGivesItsKindsAndABonusTakesAColourOfTheChain) {
  player->levelKey.goalKind = 2;
  CGamePlay::Instance()->BossChainsOf(kKey).chains = {"12a0", "9"};
  CCoolChain* chain = scene.CreateCoolChain(Params(4));
  EXPECT_EQ(chain->predefinedCount, 2);
  EXPECT_EQ(chain->predefinedCounter, 1);
  // A digit d stands for the kind 1 << d, so 1, 2 and 0 give 0x02, 0x04 and 0x01, and the letter a
  // gives the fire kind. The text runs from the rear ball to the front.
  EXPECT_EQ(Kinds(chain), (std::vector<BallKind>{0x02, 0x04, kKindFire, 0x01}));
  // The fire ball takes the colour index of one of the digits before it, 1 or 2.
  const int paint = Balls(chain)[2]->paintColour;
  EXPECT_TRUE(paint == 1 || paint == 2) << paint;
  for (CBall* b : Balls(chain)) EXPECT_EQ(b->goal, 1);
  // The second roll takes the next text, "9", or 1 << 9 = 0x200, and puts it behind the four
  // balls. The counter then equals the number of texts.
  chain->RollOut();
  EXPECT_EQ(Kinds(chain), (std::vector<BallKind>{0x200, 0x02, 0x04, kKindFire, 0x01}));
  EXPECT_EQ(chain->predefinedCounter, 2);
}

TEST_F(RollOutTest, RollingOntoFifteenBallsPutsTheNewOnesBehind) {
  std::vector<BallKind> kinds(15, 0x08);
  CCoolChain* chain = ChainOf(kinds);
  const std::vector<CBall*> old = Balls(chain);
  // The next roll takes its number of balls from the start parameters kept in the chain.
  chain->params.ballCount = 5;
  sounds.clear();
  chain->RollOut();
  const std::vector<CBall*> now = Balls(chain);
  ASSERT_EQ(now.size(), 20u);
  // The new balls go to the rear, which is the start of the list, so the old ones move to index 5
  // and keep their order. The link across the seam must be right as well, though both parts remain
  // segments with their own driving head.
  EXPECT_TRUE(std::equal(old.begin(), old.end(), now.begin() + 5));
  EXPECT_EQ(chain->last, old.back());
  EXPECT_EQ(now[5]->previous, now[4]);
  EXPECT_TRUE(old.front()->segmentHead && old.front()->driving) << "the old balls keep their own segment";
  EXPECT_TRUE(now.front()->segmentHead && now.front()->driving);
  EXPECT_EQ(sounds, std::vector<std::string>{"VIKAT"});
}

TEST_F(RollOutTest, ABossChainEndsInItsHeadMarkerWithoutASound) {
  // The goal kind is set both in the player's level key and in the level's own parameters before
  // the chain is made.
  player->levelKey.goalKind = 1;
  CGamePlay::Instance()->GetLevelParams(kKey).key.goalKind = 1;
  CGamePlay::Instance()->BossChainsOf(kKey).chains = {"0123"};
  CCoolChain* chain = scene.CreateCoolChain(Params(4));
  EXPECT_TRUE(chain->boss);
  EXPECT_EQ(chain->last->kind, kKindBossHead);
  EXPECT_TRUE(sounds.empty());
}

TEST(BonusSettingsFile, PairsActInFileOrder) {
  struct Row {
    const char* text;
    int replace, bonus, addBonus, colour, upgradeStop;
  };
  // Without any valid pair, replace is 0 and bonus 16. UPGRADE and ADD_COLOR take effect only
  // after a REPLACE 1. In the fourth row the lower-case word is unknown, so its 1 is read as one
  // more unknown word. A number too large for an int ends at the largest int.
  const Row rows[] = {
      {"REPLACE 0 BONUS 16 ADDBONUS 0 UPGRADE 3 ADD_COLOR 2", 0, 16, 0, 0, 0},
      {"REPLACE 1 BONUS 2 ADDBONUS 1 UPGRADE 3 ADD_COLOR 5", 1, 2, 1, 5, 3},
      {"UPGRADE 3 REPLACE 1 BONUS 2", 1, 2, 0, 0, 0},      // UPGRADE before REPLACE is dropped
      {"replace 1 REPLACE 1 BONUS 64", 1, 64, 0, 0, 0},   // an unknown word takes no value
      {"NOPE NOPE NOPE NOPE NOPE BONUS 8", 0, 16, 0, 0, 0},  // five words read, no more
      {"REPLACE", 0, 16, 0, 0, 0},
      {"BONUS 99999999999999", 0, 0x7fffffff, 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // Settings and player are new for each row, as words that are dropped leave the old values
    // standing.
    BonusSettings s;
    CPlayerInfo p;
    s.Apply(row.text, p);
    EXPECT_EQ(s.replace, row.replace);
    EXPECT_EQ(s.bonus, row.bonus);
    EXPECT_EQ(s.addBonus, row.addBonus);
    EXPECT_EQ(p.replaceBonusColour, row.replace);
    EXPECT_EQ(p.bonusColour, row.colour);
    EXPECT_EQ(p.upgradeStop, row.upgradeStop);
  }
}

TEST_F(RollOutTest, ASavedChainIsRebuiltOnceAndSavesBackTheSame) {
  // The third ball is 68 ahead of the second, more than one spacing, and so it is saved as the
  // head of a segment of its own.
  const std::vector<BallDesc> saved = {
      {0x04, 0, 100.0f, 1, 0, 0, 0},
      {kKindPaint, 0, 132.0f, 0, 3, 1, 0},
      {0x01, kBonusStop, 200.0f, 1, 0, 0, 1},
  };
  player->savedChains[1] = saved;
  ChainStartParams p = Params(20);
  p.saveSlot = 1;
  CCoolChain* chain = scene.CreateCoolChain(p);
  EXPECT_TRUE(player->savedChains[1].empty()) << "used once";
  EXPECT_TRUE(sounds.empty()) << "a rebuilt chain does not roll in";
  EXPECT_EQ(chain->first->speed, 0.0f);
  EXPECT_TRUE(chain->first->driving);
  ASSERT_NE(Balls(chain)[1]->KindEffect(), nullptr);
  // The colour index counts from 0 and the effect files from 1, so index 3 loads number 4.
  EXPECT_EQ(Balls(chain)[1]->KindEffect()->Name(), "Particles\\PaintBall_shar_4.prs");
  std::vector<BallDesc> out;
  chain->SaveBalls(out);
  EXPECT_EQ(out, saved);

  // A cleared chain saves nothing.
  std::vector<BallDesc> none;
  // Neither ball has a plain colour, and such a chain counts as cleared.
  CCoolChain* special = ChainOf({kKindStop, kKindCoin});
  special->SaveBalls(none);
  EXPECT_TRUE(none.empty());
}

TEST_F(RollOutTest, DamagedSavedChainsRollOutAnewOrReadColourZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // One distance that is no number spoils the whole save. Six new balls are rolled instead,
  // starting at -6 * 32 = -192, and the bad save is dropped so that it is not tried again.
  player->savedChains[0] = {{0x01, 0, 10.0f, 1, 0, 0, 0}, {0x01, 0, nan, 0, 0, 0, 0}};
  CCoolChain* chain = scene.CreateCoolChain(Params(6));
  EXPECT_EQ(chain->BallCount(), 6);
  EXPECT_EQ(chain->first->distance, -192.0f);
  EXPECT_TRUE(player->savedChains[0].empty());

  // A colour index out of range does less harm: the ball is kept and its 9 is read as 0.
  player->savedChains[1] = {{kKindDestroy, 0, 10.0f, 1, 9, 0, 0}};
  ChainStartParams p = Params(6);
  p.slot = 1;
  p.saveSlot = 1;
  CCoolChain* second = scene.CreateCoolChain(p);
  EXPECT_EQ(second->first->paintColour, 0);
}

TEST_F(RollOutTest, CreateCoolChainRefusesABadSlotOrPath) {
  ChainStartParams p = Params(5);
  // The slots are 0 and 1. Slot and path are checked before any ball is made, so a refused call
  // leaves nothing waiting in the scene.
  p.slot = 2;
  EXPECT_EQ(scene.CreateCoolChain(p), nullptr);
  p.slot = -1;
  EXPECT_EQ(scene.CreateCoolChain(p), nullptr);
  CBezierPath empty;
  p = Params(5);
  p.path = &empty;
  EXPECT_EQ(scene.CreateCoolChain(p), nullptr);
  p.path = nullptr;
  EXPECT_EQ(scene.CreateCoolChain(p), nullptr);
  EXPECT_EQ(scene.PendingCount(), 0u) << "no balls made";
}

TEST_F(RollOutTest, ColourCountsOutsideTheSevenAreClamped) {
  for (int colours : {0, -3, 8, 200}) {
    SCOPED_TRACE(colours);
    Level().COLOR_BALL = colours;
    scene.DeleteCoolChains();
    CCoolChain* chain = scene.CreateCoolChain(Params(30));
    for (CBall* b : Balls(chain)) {
      EXPECT_GE(b->GetColorIndex(), 0);
      // 0x40 is 1 << 6, the seventh and last colour. Counts above seven are cut to it, and 0 or
      // less becomes one colour, which makes each ball 0x01.
      EXPECT_LE(b->kind, 0x40u);
      if (colours <= 0) {
        EXPECT_EQ(b->kind, 0x01u);
      }
    }
  }
}

}  // namespace
