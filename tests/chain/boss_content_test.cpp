// The sample data of the boss: the snakes' pictures of every stage and the runner at their
// sizes, its effects (the glow, trails and spray endless) and its sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "chain/boss/fire_ball.h"
#include "chain/boss/snake_part.h"
#include "data/packed_file.h"
#include "tests/support/recording_scene_test.h"

namespace {

class BossContentTest : public RecordingSceneTest {};

TEST_F(BossContentTest, EveryStagesSnakeAndTheRunnerHaveTheirPictures) {
  struct Row {
    std::string name;
    uint32_t w, h;
    bool alpha;
  };
  // The wing is checked for stage 12 alone; tails and heads are added for each of the twelve
  // stages.
  std::vector<Row> rows = {{CSnakePart::PictureName(CSnakePart::kWing, 12), 53, 106, true},
                           {"Graphics\\sb_Skorpion.jpg", 34, 1054, true}};
  for (int stage = 1; stage <= 12; ++stage) {
    rows.push_back({CSnakePart::PictureName(CSnakePart::kTail, stage), 44, 176, true});
    rows.push_back({CSnakePart::PictureName(CSnakePart::kHead, stage), 77, 53, true});
  }
  std::set<std::vector<uint8_t>> distinct;
  for (const Row& row : rows) ASSERT_NO_FATAL_FAILURE(ExpectPictureSize(row.name, row.w, row.h));
  // Each stage's head unlike the others': twelve different pictures.
  for (int stage = 1; stage <= 12; ++stage) {
    std::vector<uint8_t> bytes;
    // The extension is added here because the stream is opened by its full file name, while the
    // picture check above takes the name as it comes.
    ASSERT_TRUE(OpenPackedStream(CSnakePart::PictureName(CSnakePart::kHead, stage) + ".tga", &bytes));
    // Whole files are compared as bytes, so two stages sharing a head would leave 11 entries in
    // the set.
    distinct.insert(bytes);
  }
  EXPECT_EQ(distinct.size(), 12u);
}

TEST_F(BossContentTest, TheBossEffectsLoadAndTheGlowTrailsAndSprayNeverEnd) {
  std::vector<std::string> endless = {"Particles\\Snake_ball.prs", "Particles\\SbonusLavaRun.prs"};
  // The bit doubles from 1 to 0x40, which gives seven trail names and nine endless entries in all.
  // A name that two bits share stays in the list twice and is counted twice below.
  for (int32_t bit = 1; bit <= 0x40; bit <<= 1) endless.push_back(CFireBall::TrailName(bit));
  std::vector<std::string> bursts;
  for (int n = 1; n <= 7; ++n) bursts.push_back("Particles\\explodetrav_" + std::to_string(n) + ".prs");
  ASSERT_NO_FATAL_FAILURE(StartEffects(endless, {.x = 100, .y = 100, .endless = true}));
  ASSERT_NO_FATAL_FAILURE(StartEffects(bursts, {.needsPicture = true}));
  RunScene(20);
  // Black's trail serves two colours: six endless systems of seven names, and the rest gone.
  EXPECT_EQ(scene.ObjectCount(), endless.size()) << "the endless ones stay, the bursts are gone";
}

TEST_F(BossContentTest, EveryBossSoundIsListedWithAFileOfItsOwn) {
  std::ifstream in(std::string(ORMEL_SOURCE_DIR) + "/content/data/Gonfig/sounds.lst");
  std::vector<std::pair<std::string, std::string>> entries;
  for (std::string line, key, file; std::getline(in, line);) {
    std::istringstream words(line);
    // Lines with fewer than two words are skipped, so a key listed without a file counts as
    // missing.
    if (words >> key >> file) entries.push_back({key, file});
  }
  std::vector<std::string> keys = {"BOSS_SHAR", "BOSS_POPAL"};
  for (int i = 1; i <= 7; ++i) keys.push_back("BOSS_SHOT_" + std::to_string(i));
  std::set<std::string> files;
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; });
    // Has to be fatal, because the iterator is dereferenced next.
    ASSERT_NE(it, entries.end());
    files.insert(it->second);
  }
  // The set folds repeated file names together, so nine keys must lead to nine different files.
  EXPECT_EQ(files.size(), keys.size());
}

}  // namespace
