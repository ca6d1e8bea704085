// The sample data: every picture a ball loads, at the size its cells need, and every effect a
// ball or a chain starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame_info.h"
#include "chain/ball/ball.h"
#include "chain/cool_chain/bonus_settings.h"
#include "engine/object_manager.h"
#include "engine/texture_manager.h"
#include "particles/particle_manager.h"
#include "particles/particle_system.h"
#include "platform/recording_render_device.h"
#include "tests/support/recording_scene_test.h"
#include "profile/player_info.h"

namespace {

using ChainContentTest = RecordingSceneTest;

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
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TextureRecord* record = GetTextureManager()->GetTexture(row.name);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->imageWidth, row.w);
    EXPECT_EQ(record->imageHeight, row.h);
  }
  // The gold picture's alpha comes from its companion: the corners are clear.
  const TextureRecord* gold = GetTextureManager()->GetTexture("Graphics\\sb_StopBall.jpg");
  const std::vector<uint32_t>& pixels = RecordingRenderDevice::TexturePixels(gold->texture);
  ASSERT_FALSE(pixels.empty());
  EXPECT_LT(pixels[0] >> 24, 16u);
  EXPECT_GT(pixels[17 * gold->textureWidth + 51] >> 24, 240u) << "the middle of the gold ball";
}

TEST_F(ChainContentTest, EveryChainEffectLoadsAndTheRidingOnesNeverEnd) {
  std::vector<std::string> riding = {"Levels\\bonuses.prs", "Particles\\SBonusGoldRun.prs",
                                     "Particles\\BonusFreezePar.prs"};
  std::vector<std::string> oneShot;
  for (int i = 1; i <= 7; ++i) {
    riding.push_back("Particles\\PaintBall_shar_" + std::to_string(i) + ".prs");
    riding.push_back("Particles\\DestroyBall_fitil_" + std::to_string(i) + ".prs");
    oneShot.push_back("Particles\\explode" + std::to_string(i) + ".prs");
  }
  for (int i = 3; i <= 6; ++i) oneShot.push_back("Particles//combo_" + std::to_string(i) + "x.prs");
  FrameInfo frame;
  for (const std::string& name : riding) {
    SCOPED_TRACE(name);
    CParticleSystem* system = GetParticleManager()->CreateParticleSystem(name, 11, 100, 100);
    ASSERT_NE(system, nullptr);
    ASSERT_FALSE(system->Simulation().Emitters().empty());
    ASSERT_NE(system->ParticleTexture(), nullptr);
    system->Restart(1);
  }
  for (const std::string& name : oneShot) {
    SCOPED_TRACE(name);
    CParticleSystem* system = GetParticleManager()->CreateParticleSystem(name, 13, 400, 300);
    ASSERT_NE(system, nullptr);
    ASSERT_FALSE(system->Simulation().Emitters().empty());
    ASSERT_NE(system->ParticleTexture(), nullptr);
  }
  // Twenty seconds: the riding effects are still there, the one-shots are gone.
  for (int i = 0; i < 20 * 60; ++i) {
    frame.gameTime += 1.0f / 60.0f;
    scene.Update(&frame, 0);
  }
  EXPECT_EQ(scene.ObjectCount(), riding.size());
}

TEST(ChainSettingsContent, TheShippedBonusSettingsReplaceNothing) {
  BonusSettings settings;
  CPlayerInfo player;
  player.upgradeStop = 2;
  settings.ReadFile(player);
  EXPECT_EQ(settings.replace, 0);
  EXPECT_EQ(settings.bonus, 16);
  EXPECT_EQ(player.upgradeStop, 2);
}

}  // namespace
