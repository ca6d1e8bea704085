// The help's and the gallery's content in the built data file: every picture, effect and text
// their code can name, at the sizes they draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/font_tables.h"
#include "engine/texture_manager.h"
#include "menus/help/help_menu1.h"
#include "menus/wallpaper/wallpapers.h"
#include "particles/particle_system.h"
#include "tests/support/recording_scene_test.h"

namespace {

using HelpWallpaperContentTest = RecordingSceneTest;

TEST_F(HelpWallpaperContentTest, EveryPictureIsThereAtTheSizeItIsDrawn)
{
    struct Row {
        std::string name;
        uint32_t w, h;
    };
    std::vector<Row> rows = {
        {CHelpMenu1::kPanelPicture, 788, 572},
        {CHelpMenu1::kBonusesPicture, 741, 432},
        {CHelpMenu1::kMousePicture, 69, 32},  // three frames side by side
        {CHelpMenu1::kLauncherBallPicture, 16, 112},
        {"Graphics\\sb_recolor.jpg", 32, 480},    // 15 frames
        {"Graphics\\sb_Skorpion.jpg", 34, 1054},  // the first 30 of its frames drawn
        {"Graphics\\sb_StopBall.jpg", 68, 1054},
        {CWallpapers::kPanelPicture, 787, 572},
        {CWallpapers::kPlatePicture, 115, 86},
        {CWallpapers::kFramePicture, 115, 86},
        {"Graphics\\bn_normal.tga", 116, 116},
    };
    // The gallery's twelve and the one the main menu keeps loaded besides.
    for (int i = -1; i < CWallpapers::kCount; ++i)
        rows.push_back({WallpaperPicture(i), 1024, 768});
    for (const Row& row : rows)
        ASSERT_NO_FATAL_FAILURE(ExpectPictureSize(row.name, row.w, row.h));
    // The mouse's frames: its buttons dark, then the left lit, then the right.
    const TextureRecord* mouse = GetTextureManager()->GetTexture(CHelpMenu1::kMousePicture, 0, 0);
    const std::vector<uint32_t>& pixels = RecordingRenderDevice::TexturePixels(mouse->texture);
    auto red = [&](int x) { return (pixels[8 * 69 + x] >> 16) & 0xFF; };
    auto blue = [&](int x) { return pixels[8 * 69 + x] & 0xFF; };
    EXPECT_GT(red(23 + 6), blue(23 + 6) + 80) << "left lit";
    EXPECT_LT(red(23 + 17), blue(23 + 17) + 30) << "right dark";
    EXPECT_GT(red(46 + 17), blue(46 + 17) + 80) << "right lit";
    EXPECT_LT(red(6), blue(6) + 30);
}

TEST_F(HelpWallpaperContentTest, TheSparklesNeverEndAndTheHoverEffectDoes)
{
    // Read afresh from the data file, not from what an earlier test of this binary cached.
    GetParticleManager()->ClearTemplatesForTests();
    ObjectHandle<CParticleSystem> sparkles, hover;
    for (const char* name : {CHelpMenu1::kSparkles, CHelpMenu1::kHoverEffect}) {
        SCOPED_TRACE(name);
        CParticleSystem* system = GetParticleManager()->CreateParticleSystem(name, 29, 400, 300);
        ASSERT_NE(system, nullptr);
        ASSERT_FALSE(system->Simulation().Emitters().empty());
        ASSERT_NE(system->ParticleTexture(), nullptr);
        system->Restart(1);
        (name == CHelpMenu1::kSparkles ? sparkles : hover) = MakeHandle(system);
    }
    RunScene(20);
    EXPECT_TRUE(sparkles.Get()) << "still sparkling after 20 s";
    EXPECT_FALSE(hover.Get()) << "a hover effect goes by itself";
}

TEST_F(HelpWallpaperContentTest, TheTextsAreInTheTable)
{
    ResetFontTables();
    LoadFontTables();
    for (const char* key : {"HOW TO PLAY", "BONUSES", "GAME", "CONTINUE", "Left mouse button", "will shoot the ball",
                            "Right mouse button", "will swap the balls", "CLOSE", "Close", "Set as desktop wallpaper"}) {
        SCOPED_TRACE(key);
        const std::string text = LookUpText(key);
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find('_'), std::string::npos);
    }
    EXPECT_EQ(LookUpText("BONUSES"), "Bonuses");
    ResetFontTables();
}

}  // namespace
