// The launcher's and the level's sample content as the game reads it from the built data file:
// every picture at the size its reader lays out, every effect readable, the endless ones endless.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/packed_file.h"
#include "engine/font_tables.h"
#include "engine/object_manager.h"
#include "engine/texture_manager.h"
#include "particles/particle_data_file.h"
#include "particles/particle_description.h"
#include "platform/recording_render_device.h"
#include "sound/sound_list.h"

namespace {

class LevelContentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string path = std::string(ORMEL_GAME_DIR) + "/data.dat";
        if (!std::filesystem::exists(path))
            GTEST_SKIP() << "no " << path << ": build the content target first";
        std::string error;
        ASSERT_TRUE(OpenPackedDataFile(path, &error)) << error;
    }
    void TearDown() override
    {
        ResetFontTables();
        ClosePackedDataFile();
    }

    // The picture's pixels (ARGB, alpha from its "_alpha" companion when it has one).
    const TextureRecord* Picture(const std::string& name) { return textures.GetTexture(name); }
    uint32_t Alpha(const TextureRecord* r, int x, int y)
    {
        return RecordingRenderDevice::TexturePixels(r->texture)[static_cast<size_t>(y) * r->imageWidth + x] >> 24;
    }

    RecordingRenderDevice device;
    CTextureManager textures{&device};
};

struct PictureSize {
    const char* name;
    unsigned width, height;
};

TEST_F(LevelContentTest, EveryPictureIsThereAtItsSize)
{
    const std::vector<PictureSize> pictures = {
        {"Graphics\\Begun.jpg", 220, 1280},
        {"Graphics\\begun_shar.tga", 16, 112},
        {"Graphics\\pricel.tga", 10, 32},
        {"Graphics\\Down_Menu_InGame.jpg", 800, 36},
        {"Graphics\\menu_down_button.tga", 92, 23},
        {"Graphics\\Menu_down_moneta.tga", 26, 364},
        {"Graphics\\sb_recolor.jpg", 32, 480},
        {"Graphics\\narezka.tga", 16, 30},
        {"Graphics\\small_number_font.tga", 128, 16},
        {"Graphics\\NoButton_menu.jpg", 376, 141},
        {"Graphics\\Final_image.jpg", 800, 600},
        {"Graphics\\Particles\\fx_sheet.tga", 512, 64},
    };
    for (const PictureSize& p : pictures) {
        const TextureRecord* r = Picture(p.name);
        ASSERT_NE(r, nullptr) << p.name;
        EXPECT_EQ(r->imageWidth, p.width) << p.name;
        EXPECT_EQ(r->imageHeight, p.height) << p.name;
    }
    EXPECT_NE(Picture("Graphics\\menu_down_kolba.tga"), nullptr);
}

// The launcher's frames stand on their alpha: clear around the wings, solid at the hull, and
// the marker window (x 101..117, y 34..50) dark so that the next ball shows in it.
TEST_F(LevelContentTest, LauncherFramesHaveTheirShapeAndWindow)
{
    const TextureRecord* r = Picture("Graphics\\Begun.jpg");
    ASSERT_NE(r, nullptr);
    for (int frame = 0; frame < 20; ++frame) {
        const int top = frame * 64;
        EXPECT_LT(Alpha(r, 0, top), 16u) << frame;
        EXPECT_LT(Alpha(r, 219, top + 63), 16u) << frame;
        EXPECT_GT(Alpha(r, 109, top + 42), 240u) << frame;  // the window
        EXPECT_GT(Alpha(r, 109, top + 54), 200u) << frame;  // the hull below it
        EXPECT_GT(Alpha(r, 109, top + 28), 200u) << frame;  // the cradle under the ball
        const uint32_t window = RecordingRenderDevice::TexturePixels(r->texture)[static_cast<size_t>(top + 42) * 220 + 109];
        EXPECT_LT(((window >> 16) & 0xFF) + ((window >> 8) & 0xFF) + (window & 0xFF), 150u) << frame;
    }
    // The wings move: some frame differs from the rest pose away from the body.
    bool moved = false;
    for (int frame = 1; frame < 20 && !moved; ++frame)
        for (int y = 0; y < 64 && !moved; ++y)
            moved = (Alpha(r, 30, y) > 128) != (Alpha(r, 30, frame * 64 + y) > 128);
    EXPECT_TRUE(moved);
}

// Pictures drawn over the scene cut out their shape; the help pages shown beside the panel or a
// ball (files 2, 4, 5) stay within 400 x 130.
TEST_F(LevelContentTest, OverlaysHaveAlphaAndHelpPagesFit)
{
    for (const char* name : {"Graphics\\begun_shar.tga", "Graphics\\pricel.tga", "Graphics\\Menu_down_moneta.tga",
                             "Graphics\\sb_recolor.jpg", "Graphics\\NoButton_menu.jpg", "Graphics\\menu_down_button.tga"}) {
        const TextureRecord* r = Picture(name);
        ASSERT_NE(r, nullptr) << name;
        EXPECT_LT(Alpha(r, 0, 0), 16u) << name;
    }
    // Marker balls: each 16 x 16 cell holds a ball at its centre.
    const TextureRecord* marker = Picture("Graphics\\begun_shar.tga");
    for (int cell = 0; cell < 7; ++cell)
        EXPECT_EQ(Alpha(marker, 8, cell * 16 + 8), 255u) << cell;
    // The aim line's tile repeats without a seam: its first and last rows are clear.
    const TextureRecord* aim = Picture("Graphics\\pricel.tga");
    for (int x = 0; x < 10; ++x) {
        EXPECT_LT(Alpha(aim, x, 0), 24u);
        EXPECT_LT(Alpha(aim, x, 31), 24u);
    }
    for (int page = 1; page <= 9; ++page) {
        const std::string name = "Graphics\\menu_ingame_help_" + std::to_string(page) + ".tga";
        const TextureRecord* r = Picture(name);
        ASSERT_NE(r, nullptr) << name;
        EXPECT_LT(Alpha(r, 0, 0), 16u) << name;
        EXPECT_GT(Alpha(r, r->imageWidth / 2, r->imageHeight / 2), 200u) << name;
        if (page == 2 || page == 4 || page == 5) {
            EXPECT_LE(r->imageWidth, 400u) << name;
            EXPECT_LE(r->imageHeight, 130u) << name;
        }
    }
}

// Each digit of the floating scores has ink inside its own columns (the game's glyph table) and
// none in the 2-pixel gaps between them.
TEST_F(LevelContentTest, ScoreDigitsSitInTheirCells)
{
    const TextureRecord* r = Picture("Graphics\\small_number_font.tga");
    ASSERT_NE(r, nullptr);
    const int left[10] = {0, 10, 21, 31, 42, 52, 63, 73, 83, 94};
    const int width[10] = {8, 9, 8, 9, 8, 9, 8, 8, 9, 8};
    for (int d = 0; d < 10; ++d) {
        uint32_t ink = 0;
        for (int y = 0; y < 15; ++y)
            for (int x = left[d]; x < left[d] + width[d]; ++x) ink = std::max(ink, Alpha(r, x, y));
        EXPECT_GT(ink, 200u) << d;
        const int gapEnd = d < 9 ? left[d + 1] : 128;
        for (int y = 0; y < 16; ++y)
            for (int x = left[d] + width[d]; x < gapEnd; ++x) EXPECT_EQ(Alpha(r, x, y), 0u) << d << " at " << x;
    }
}

struct EffectName {
    std::string name;
    bool endless;
};

std::vector<EffectName> ShippedEffects()
{
    std::vector<EffectName> names;
    auto levels = [&](const std::string& stem) {
        for (int lvl = 0; lvl < 4; ++lvl)
            names.push_back({stem + "_upg" + std::to_string(lvl), false});
    };
    for (const char* stem : {"BonusFreezeball", "BonusFireball", "BonusStop", "BonusPricel", "BonusBack"})
        levels(stem);
    for (int colour = 1; colour <= 7; ++colour) {
        levels("DestroyBall" + std::to_string(colour));
        levels("BonusPainball" + std::to_string(colour));
    }
    names.push_back({"BonusMoneta", false});
    for (const char* n : {"EndPath1", "EndPath2", "EndPath3", "BonusScore"})
        names.push_back({n, true});
    for (const char* n : {"BonusScoreEnd", "ChainExploid", "BossExploid", "Menu_start_level", "Level_snake",
                          "Level_combo", "Level_destroy", "Fullscala", "Menu_game_over", "Menu_loose"})
        names.push_back({n, false});
    for (const char* bonus : {"Recolor", "Lava", "Gold"}) {
        const std::string stem = std::string("Sbonus") + bonus;
        names.push_back({stem, false});
        names.push_back({stem + "Activate", false});
        names.push_back({stem + "Time", true});
        names.push_back({stem + "Enter", false});
    }
    return names;
}

// Every effect reads with a picture that exists, emitters whose cells lie inside it and whose
// particles live; an endless effect never ends, a one-shot always does.
TEST_F(LevelContentTest, EveryEffectParsesAndEndsAsItShould)
{
    const std::vector<EffectName> effects = ShippedEffects();
    ASSERT_EQ(effects.size(), 103u);
    for (const EffectName& e : effects) {
        SCOPED_TRACE(e.name);
        std::string bytes;
        ASSERT_TRUE(ReadParticleDataFile("Particles\\" + e.name + ".prs", bytes));
        ParticleDescription d;
        ReadParticleDescriptionText(bytes, d);
        const TextureRecord* picture = Picture("Graphics\\" + d.textureName);
        ASSERT_NE(picture, nullptr) << d.textureName;
        ASSERT_FALSE(d.emitters.empty());
        EXPECT_FALSE(d.affectors.empty());
        bool anyEndless = false, allEndless = true;
        for (const auto& emitter : d.emitters) {
            const ParticleParams& p = emitter->Params();
            EXPECT_GT(emitter->Timing().particlesPerSecond, 0.0f);
            EXPECT_GT(p.lifetimeLow, 0.0f);
            EXPECT_LE(p.textureOffset + p.sizeX, static_cast<float>(picture->imageWidth));
            EXPECT_LE(p.sizeY, static_cast<float>(picture->imageHeight));
            const bool endless = emitter->Timing().duration >= 10.0f;
            anyEndless = anyEndless || endless;
            allEndless = allEndless && endless;
        }
        EXPECT_EQ(allEndless, e.endless);
        EXPECT_EQ(anyEndless, e.endless);
    }
}

// The panel's and the pause box's words, and the sounds and shakes the launcher plays: there,
// the shakes growing with their level.
TEST_F(LevelContentTest, TextsSoundsAndShakesAreThere)
{
    LoadFontTables();
    EXPECT_EQ(LookUpText("PAUSE"), "Pause");
    EXPECT_EQ(LookUpText("Press spacebar to"), "Press SPACE to");
    EXPECT_EQ(LookUpText("continue"), "continue");
    EXPECT_EQ(LookUpText("MENU"), "Menu");
    EXPECT_EQ(LookUpText("GAME OVER"), "Game over");
    EXPECT_EQ(LookUpText("THE END"), "The end");

    CObjectManager scene;
    for (const char* bonus : {"DESTROY_FREEZE", "FIREBALL", "RECOLOR", "STOP", "DESTROY", "FREEZE", "LIGHTING",
                              "BACK", "PRICEL"}) {
        float last = 0.0f;
        for (int level = 0; level <= 3; ++level) {
            auto it = scene.GetShakes().find(bonus + std::to_string(level));
            ASSERT_NE(it, scene.GetShakes().end()) << bonus << level;
            EXPECT_GT(it->second.amplitude, last) << bonus << level;
            last = it->second.amplitude;
        }
    }
    // The launcher's own sounds are short: three flaps every four seconds, a shot per press.
    std::vector<uint8_t> list;
    ASSERT_TRUE(OpenPackedStream("Gonfig\\sounds.lst", &list));
    std::map<std::string, std::string> files;
    for (const SoundListEntry& entry : ParseSoundList(std::string(list.begin(), list.end())))
        files[entry.key] = entry.file;
    for (const char* key : {"BALL_SHOT", "BALL_CLICK_01", "MOUSE_SWAP", "VSMAH"}) {
        ASSERT_TRUE(files.count(key)) << key;
        std::vector<uint8_t> wav;
        ASSERT_TRUE(OpenPackedStream("Sounds\\" + files[key], &wav)) << key;
        // 16-bit mono at 22050 Hz behind a 44-byte header.
        EXPECT_LT((wav.size() - 44) / 44100.0, 0.4) << key;
    }
}

}  // namespace
