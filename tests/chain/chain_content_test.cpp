// The sample data: every picture a ball loads, at the size its cells need, and every effect a
// ball or a chain starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chain/ball/ball.h"
#include "chain/cool_chain/bonus_settings.h"
#include "engine/object_manager.h"
#include "engine/texture_manager.h"
#include "particles/particle_manager.h"
#include "platform/recording_render_device.h"
#include "tests/support/recording_scene_test.h"
#include "profile/player_info.h"

namespace {

using ChainContentTest = RecordingSceneTest;

// The table pairs a file name with the width and height it must load at. A picture whose size
// changes in the data fails here before it shows up as wrongly cut cells.
TEST_F(ChainContentTest, EveryBallPictureIsThereAtItsSize) {
  struct Row {
    const char* name;
    uint32_t w, h;
  };
  const Row rows[] = {
      {CBall::kBallPicture, 272, 2040},          {"Graphics\\shadow_balls.tga", 38, 38},
      {"Graphics\\Freeze_Ball_ice.tga", 38, 190}, {"Graphics\\destroy_plashka.tga", 37, 37},
      {"Graphics\\destroy_bomb.tga", 37, 259},   {"Graphics\\elem_FreezeBall.tga", 36, 2160},
      {"Graphics\\elem_Lightball.tga", 36, 2160}, {"Graphics\\elem_back.tga", 36, 2160},
      {"Graphics\\elem_pricel.tga", 36, 2160},   {"Graphics\\elem_stop.tga", 36, 2160},
      {"Graphics\\elem_Fireball.tga", 36, 2160}, {"Graphics\\sb_StopBall.jpg", 68, 1054},
  };
  // An ASSERT inside the helper only leaves the helper; the wrapper also ends the test at the
  // first picture that fails.
  for (const Row& row : rows) ASSERT_NO_FATAL_FAILURE(ExpectPictureSize(row.name, row.w, row.h));
  // The gold picture's alpha comes from its companion: the corners are clear.
  const TextureRecord* gold = GetTextureManager()->GetTexture("Graphics\\sb_StopBall.jpg");
  // A pixel is one 32-bit word with alpha in the top byte, hence the shifts by 24 below.
  const std::vector<uint32_t>& pixels = RecordingRenderDevice::TexturePixels(gold->texture);
  ASSERT_FALSE(pixels.empty());
  EXPECT_LT(pixels[0] >> 24, 16u);
  // Row 17, column 51. The row is stepped by the texture's own width, so the index follows the
  // stored texture and not the table.
  EXPECT_GT(pixels[17 * gold->textureWidth + 51] >> 24, 240u) << "the middle of the gold ball";
}

TEST_F(ChainContentTest, EveryChainEffectLoadsAndTheRidingOnesNeverEnd) {
  // Endless effects: these three and two per number from 1 to 7 make 17.
  std::vector<std::string> riding = {"Levels\\bonuses.prs", "Particles\\SBonusGoldRun.prs",
                                     "Particles\\BonusFreezePar.prs"};
  std::vector<std::string> oneShot;
  for (int i = 1; i <= 7; ++i) {
    riding.push_back("Particles\\PaintBall_shar_" + std::to_string(i) + ".prs");
    riding.push_back("Particles\\DestroyBall_fitil_" + std::to_string(i) + ".prs");
    oneShot.push_back("Particles\\explode" + std::to_string(i) + ".prs");
  }
  // With the seven explosions this makes 11 one-shots. The doubled forward slash is part of the
  // name; the screen test finds the combo effect by this same spelling.
  for (int i = 3; i <= 6; ++i) oneShot.push_back("Particles//combo_" + std::to_string(i) + "x.prs");
  ASSERT_NO_FATAL_FAILURE(
      StartEffects(riding, {.layer = 11, .x = 100, .y = 100, .needsPicture = true, .endless = true}));
  ASSERT_NO_FATAL_FAILURE(StartEffects(oneShot, {.needsPicture = true}));
  // Twenty seconds: the riding effects are still there, the one-shots are gone.
  RunScene(20);
  // Of the 28 effects started, only the 17 endless ones may be left in the scene.
  EXPECT_EQ(scene.ObjectCount(), riding.size());
}

TEST(ChainSettingsContent, TheShippedBonusSettingsReplaceNothing) {
  BonusSettings settings;
  CPlayerInfo player;
  // Set to a value of its own beforehand, so the last check shows that reading the settings left
  // the player's upgrade alone.
  player.upgradeStop = 2;
  settings.ReadFile(player);
  EXPECT_EQ(settings.replace, 0);
  EXPECT_EQ(settings.bonus, 16);
  EXPECT_EQ(player.upgradeStop, 2);
}

}  // namespace
