#include <gtest/gtest.h>

#include "data/packed_file.h"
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
        graphics.children.push_back(CompoundTreeNode::Stream("pic.jpg", MakeSolidTga(2, 2, 0xFF00FF00)));
        graphics.children.push_back(CompoundTreeNode::Stream("pic_alpha.tga", MakeSolidTga(2, 2, 0xFF000033)));
        CompoundTreeNode gonfig = CompoundTreeNode::Storage("Gonfig");
        const std::string shakes = "CHAINEXPLOID 8 1\nBOSSEXPLOID 20 1\n";
        gonfig.children.push_back(CompoundTreeNode::Stream("drozh.txt", {shakes.begin(), shakes.end()}));
        root.children.push_back(std::move(graphics));
        root.children.push_back(std::move(gonfig));
        std::vector<uint8_t> image;
        std::string error;
        EXPECT_TRUE(WriteCompoundToMemory(root, &image, &error)) << error;
        EXPECT_TRUE(OpenPackedDataImage(std::move(image), &error)) << error;
    }
    ~DataFileTest() override { ClosePackedDataFile(); }
};

TEST_F(DataFileTest, PicturesAndTheirMasksComeFromTheDataFile)
{
    RecordingRenderDevice device;
    CTextureManager textures(&device);
    const TextureRecord* r = textures.GetTexture("Graphics\\PIC");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(RecordingRenderDevice::TexturePixels(r->texture)[0], 0x3300FF00u);
    EXPECT_EQ(textures.GetTexture("Graphics\\nothing"), nullptr);
}

TEST_F(DataFileTest, TheSceneReadsItsShakes)
{
    CObjectManager scene;
    ASSERT_EQ(scene.GetShakes().size(), 2u);
    EXPECT_EQ(scene.GetShakes().at("BOSSEXPLOID").amplitude, 20.0f);
}

}  // namespace
