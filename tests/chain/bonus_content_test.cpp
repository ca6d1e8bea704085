// The sample data of the bonuses: every picture, effect, sound and shake the bonus code can
// name, the pictures at their sizes, the trails and the bolt line endless.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/recording_scene_test.h"

namespace {

class BonusContentTest : public RecordingSceneTest {
 protected:
  // The first word of every line of a text file of the sources.
  static std::set<std::string> Keys(const std::string& file) {
    // A file that cannot be opened gives an empty set, so each name looked up in it is then
    // reported as unlisted.
    std::ifstream in(std::string(ORMEL_SOURCE_DIR) + "/content/data/Gonfig/" + file);
    std::set<std::string> keys;
    for (std::string line, word; std::getline(in, line);) {
      // A blank line yields no word, which makes the extraction fail and leaves the line out.
      if (std::istringstream(line) >> word) keys.insert(word);
    }
    return keys;
  }
  // The tail goes after the level digit: the stem BACKUPG gives BACKUPG0 to BACKUPG3, while file
  // names pass ".prs" to end in "_upg0.prs" and so on.
  static std::vector<std::string> WithLevels(const std::string& stem, const std::string& tail = "") {
    std::vector<std::string> out;
    for (int l = 0; l < 4; ++l) out.push_back(stem + std::to_string(l) + tail);
    return out;
  }

};

TEST_F(BonusContentTest, ThePickupAndBoltPicturesHaveTheirSizes) {
  struct Row {
    const char* name;
    uint32_t w, h;
  };
  const Row rows[] = {{"Graphics\\Moneta.tga", 29, 580},
                      {"Graphics\\AllKristals.tga", 224, 640},
                      {"Graphics\\Small_Kristals.tga", 126, 360},
                      {"Graphics\\Lighting_line.tga", 260, 528},
                      {"elem_DestroyBall.tga", 47, 47 * 25}};
  std::vector<Row> all(std::begin(rows), std::end(rows));
  // These eight share one size, 47 by 47 * 30 = 1410, unlike the destroy picture above, which is
  // 47 * 25 = 1175 high.
  for (const char* name : {"elem_PaintBall.tga", "elem_stop.tga", "elem_pricel.tga", "elem_FireBall.tga",
                           "elem_FreezeBall.tga", "elem_LightBall.tga", "elem_back.tga", "elem_UniversalBall.tga"})
    all.push_back({name, 47, 47 * 30});
  // A fatal failure inside a helper leaves only that helper; the macro is what stops the test here
  // as well.
  for (const Row& row : all) ASSERT_NO_FATAL_FAILURE(ExpectPictureSize(row.name, row.w, row.h));
}

TEST_F(BonusContentTest, EveryBonusEffectLoadsAndTheTrailsAndTheBoltLineNeverEnd) {
  const std::vector<std::string> endless = {"Particles\\BonusMonetaDown.prs", "Particles\\BonusCrystalDown.prs",
                                            "Particles\\BonusLightLine_upg0.prs"};
  std::vector<std::string> oneShot = {"Particles\\BonusMoneta.prs",      "Particles\\BonusMonetaEnter.prs",
                                      "Particles\\BonusCrystalEnter.prs", "Particles\\SbonusRecolorRun.prs",
                                      "Particles\\SbonusGoldSwap.prs",    "Particles\\explodetrav_5.prs"};
  for (const char* stem : {"BonusFreezeball_upg", "BonusFireball_upg", "BonusStop_upg", "BonusPricel_upg",
                           "BonusBack_upg", "BonusLight_upg"}) {
    for (const std::string& n : WithLevels(std::string("Particles\\") + stem, ".prs")) oneShot.push_back(n);
  }
  // Adds 7 numbers * 2 stems * 4 levels = 56 names, from Particles\DestroyBall1_upg0.prs to
  // Particles\BonusPainball7_upg3.prs.
  for (int c = 1; c <= 7; ++c) {
    for (const char* stem : {"DestroyBall", "BonusPainball"}) {
      for (const std::string& n : WithLevels("Particles\\" + std::string(stem) + std::to_string(c) + "_upg", ".prs"))
        oneShot.push_back(n);
    }
  }
  ASSERT_NO_FATAL_FAILURE(StartEffects(endless, {.x = 100, .y = 100, .endless = true}));
  ASSERT_NO_FATAL_FAILURE(StartEffects(oneShot, {.needsPicture = true}));
  // The run has to outlast the longest one-shot effect, because the check below counts whatever is
  // still in the scene. An endless effect that ended, or a one-shot that lingered, would change
  // the count from 3.
  RunScene(20);
  EXPECT_EQ(scene.ObjectCount(), endless.size()) << "the endless ones stay, the one-shots are gone";
}

TEST_F(BonusContentTest, EverySoundAndShakeTheBonusesNameIsListed) {
  // These names carry no level. With the 8 * 4 levelled ones and the five explosions added below,
  // 9 + 32 + 5 = 46 sounds are looked up.
  std::vector<std::string> sounds = {"FREEZE_CRASH", "GOLD_CRASH", "LAVA",    "RECOLOR",      "GOLD",
                                     "MONETA",       "MONETA_ENTER", "CRYSTAL", "CRYSTAL_ENTER"};
  for (const char* stem : {"FREEZEBALL", "LIGHTUPG", "DESTUPG", "PAINTBUPG", "FIREBUPG", "PRICELUPG", "BACKUPG",
                           "STOPBALLUPG"}) {
    for (const std::string& k : WithLevels(stem)) sounds.push_back(k);
  }
  for (int i = 1; i <= 5; ++i) sounds.push_back("BALL_EXPLODE" + std::to_string(i));
  const std::set<std::string> listed = Keys("sounds.lst");
  // A missing name does not end the loop, so one run reports all the gaps, each by its key.
  for (const std::string& k : sounds) EXPECT_TRUE(listed.count(k)) << k;
  const std::set<std::string> shakes = Keys("drozh.txt");
  // The shakes have stems of their own, which need not match the sounds': the lightning shakes as
  // LIGHTING but sounds as LIGHTUPG. Each stem must be present at all four levels.
  for (const char* stem : {"DESTROY_FREEZE", "FIREBALL", "RECOLOR", "STOP", "DESTROY", "FREEZE", "LIGHTING", "BACK",
                           "PRICEL"}) {
    for (const std::string& k : WithLevels(stem)) EXPECT_TRUE(shakes.count(k)) << k;
  }
}

}  // namespace
