/*
 * Checks that pictures, shakes, texts and fonts arrive through the packed data file. DataFileTest
 * builds a small compound file in memory and opens it as the data file, so its results can be
 * fixed exactly. ShippedDataTest opens the game's own data.dat, skips when there is none, and
 * checks that what the game needs is present. The open data file is shared state: it must be open
 * before a scene, texture or table is read, and both fixtures close it afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "data/packed_file.h"
#include "engine/font_tables.h"
#include "engine/object_manager.h"
#include "engine/texture_manager.h"
#include "platform/compound_file.h"
#include "platform/recording_render_device.h"
#include "texture_test_pictures.h"

using namespace texture_test;

namespace {

// Pictures and the shake table read through the game's own data-file path.
class DataFileTest : public testing::Test {
protected:
    DataFileTest()
    {
        CompoundTreeNode root = CompoundTreeNode::Storage("");
        CompoundTreeNode graphics = CompoundTreeNode::Storage("Graphics");
        // The stream is named .jpg but holds TGA bytes, so the name serves to find the picture
        // while the decoder has to go by its contents.
        graphics.children.push_back(CompoundTreeNode::Stream("pic.jpg", MakeSolidTga(2, 2, 0xFF00FF00)));
        graphics.children.push_back(CompoundTreeNode::Stream("pic_alpha.tga", MakeSolidTga(2, 2, 0xFF000033)));
        CompoundTreeNode gonfig = CompoundTreeNode::Storage("Gonfig");
        const std::string shakes = "CHAINEXPLOID 8 1\nBOSSEXPLOID 20 1\n";
        gonfig.children.push_back(CompoundTreeNode::Stream("drozh.txt", {shakes.begin(), shakes.end()}));
        root.children.push_back(std::move(graphics));
        root.children.push_back(std::move(gonfig));
        std::vector<uint8_t> image;
        std::string error;
        // These are EXPECT checks because GoogleTest's ASSERT macros return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(WriteCompoundToMemory(root, &image, &error)) << error;
        EXPECT_TRUE(OpenPackedDataImage(std::move(image), &error)) << error;
    }
    ~DataFileTest() override { ClosePackedDataFile(); }
};

TEST_F(DataFileTest, PicturesAndTheirMasksComeFromTheDataFile)
{
    RecordingRenderDevice device;
    CTextureManager textures(&device);
    // The name has no extension and is in capitals while the stream is pic.jpg, so the lookup must
    // ignore case and try extensions.
    const TextureRecord* r = textures.GetTexture("Graphics\\PIC");
    ASSERT_NE(r, nullptr);
    // The mask's blue byte 0x33 replaces the alpha of the opaque green 0xFF00FF00.
    EXPECT_EQ(RecordingRenderDevice::TexturePixels(r->texture)[0], 0x3300FF00u);
    EXPECT_EQ(textures.GetTexture("Graphics\\nothing"), nullptr);
}

TEST_F(DataFileTest, TheSceneReadsItsShakes)
{
    // No load call is made: the scene fetches its shakes by itself, so the data file has to be
    // open by this point. The first number on a line is the amplitude, 20 for BOSSEXPLOID.
    CObjectManager scene;
    ASSERT_EQ(scene.GetShakes().size(), 2u);
    EXPECT_EQ(scene.GetShakes().at("BOSSEXPLOID").amplitude, 20.0f);
}

// The tables as the built game reads them from its own data.dat.
class ShippedDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string path = std::string(ORMEL_GAME_DIR) + "/data.dat";
        if (!std::filesystem::exists(path))
            GTEST_SKIP() << "no " << path;
        std::string error;
        ASSERT_TRUE(OpenPackedDataFile(path, &error)) << error;
        ResetFontTables();
    }
    // GoogleTest runs this after a skipped SetUp too, when no data file was opened.
    void TearDown() override
    {
        ResetFontTables();
        ClosePackedDataFile();
    }
};

TEST_F(ShippedDataTest, EveryShakeTheGameStartsIsThere)
{
    CObjectManager scene;
    // Two fixed names plus nine bonuses at four levels, such as FIREBALL0 to FIREBALL3, make 38
    // shakes to find.
    std::vector<std::string> names = {"CHAINEXPLOID", "BOSSEXPLOID"};
    // The launcher's bonus shakes carry the upgrade level 0..3.
    for (const char* bonus : {"DESTROY_FREEZE", "FIREBALL", "RECOLOR", "STOP", "DESTROY", "FREEZE",
                              "LIGHTING", "BACK", "PRICEL"})
        for (int level = 0; level <= 3; ++level)
            names.push_back(bonus + std::to_string(level));
    for (const std::string& name : names) {
        auto it = scene.GetShakes().find(name);
        // Stops the test before the iterator is dereferenced if the name is absent.
        ASSERT_NE(it, scene.GetShakes().end()) << name;
        EXPECT_GT(it->second.amplitude, 0.0f) << name;
    }
}

TEST_F(ShippedDataTest, FontAndTextTablesReadFromTheFirstLine)
{
    LoadFontTables();
    // A byte-order mark or a carriage return would spoil the first key and the section words.
    EXPECT_EQ(LookUpText("LOADING"), "Loading...");
    EXPECT_EQ(LookUpText("BONUS UPGRADES"), "Bonus upgrades");
    ASSERT_FALSE(FontChars.empty());
    // Glyphs and widths are parallel lists joined by index, as are pairs and shifts below; unequal
    // sizes would mean that the alternation of lines slipped.
    EXPECT_EQ(FontChars.size(), FontWidths.size());
    EXPECT_FALSE(FontPairs.empty()) << "the kerning section word was recognised";
    EXPECT_EQ(FontPairs.size(), FontPairShifts.size());
    EXPECT_NE(std::find(FontChars.begin(), FontChars.end(), 'A'), FontChars.end());
}

}  // namespace
