/*
 * Checks how the cursor object is created and how Update places it and picks its picture cell. The
 * fixture gives the shared texture manager a recording device and an in-memory file reader, so no
 * real screen or file is needed, and takes both away again afterwards.
 */
#include <gtest/gtest.h>

#include "app/frame_info.h"
#include "engine/cursor.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "engine/texture_manager.h"
#include "platform/recording_render_device.h"
#include "texture_test_pictures.h"

using namespace texture_test;

namespace {

class CursorTest : public testing::Test {
protected:
    CursorTest()
    {
        GetTextureManager()->SetDevice(&device);
        GetTextureManager()->SetFileReader([this](const std::string& n, std::vector<uint8_t>& b) { return files.Read(n, b); });
        // 288 rows make eight cells of 36, one for the arrow and seven for the ball colours 0 to
        // 6.
        files.files[CCursor::kPicture] = MakeSolidTga(26, 288, 0xFFFFFFFF);
    }
    ~CursorTest() override
    {
        // The objects go before the textures they point to. The reader is cleared last because it
        // holds this fixture, while the manager lives on.
        scene.DeleteAllObjects();
        GetTextureManager()->ReleaseAll();
        GetTextureManager()->SetDevice(nullptr);
        GetTextureManager()->SetFileReader({});
    }

    RecordingRenderDevice device;
    FakeFiles files;
    CObjectManager scene{std::string_view{}};
};

TEST_F(CursorTest, MadeInTheTopLayerShowingTheArrow)
{
    CCursor* cursor = CreateCursor(&scene);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->type, kTypeCursor);
    EXPECT_EQ(cursor->layer, 34);
    EXPECT_EQ(cursor->textureName, CCursor::kPicture);
    EXPECT_EQ(cursor->width, 26.0f);
    EXPECT_EQ(cursor->height, 36.0f);
    EXPECT_EQ(cursor->arrow, 1);
    EXPECT_EQ(cursor->posX, 121.0f);
    EXPECT_EQ(cursor->posY, 121.0f);
    EXPECT_NE(cursor->texture, nullptr);
}

TEST_F(CursorTest, FollowsTheMouseAndShowsTheBallColour)
{
    CCursor* cursor = CreateCursor(&scene);
    ASSERT_NE(cursor, nullptr);
    FrameInfo frame;
    frame.mouseX = 300;
    frame.mouseY = 200;
    frame.ballColour = 3;
    // The arrow flag wins over the colour. Otherwise the cell is colour + 1, so colour 3 starts at
    // 4 * 36 = 144, and -1, no ball, falls back to the arrow at 0.
    const struct {
        int32_t arrow;
        int32_t colour;
        float sourceY;
    } cases[] = {{1, 3, 0.0f}, {0, 3, 4 * 36.0f}, {0, 0, 36.0f}, {0, 6, 7 * 36.0f}, {0, -1, 0.0f}};
    for (const auto& c : cases) {
        cursor->arrow = c.arrow;
        frame.ballColour = c.colour;
        MessageRecord* record = cursor->Update(&frame);
        EXPECT_EQ(record, &cursor->message);
        EXPECT_EQ(record->hasEvent, 0);
        EXPECT_EQ(cursor->sourceY, c.sourceY) << c.arrow << " " << c.colour;
    }
    // The cell's top-left corner at (mouse x - 4, mouse y - 3).
    EXPECT_EQ(cursor->posX - cursor->width / 2, 300.0f - 4.0f);
    EXPECT_EQ(cursor->posY - cursor->height / 2, 200.0f - 3.0f);
    // No clock of its own.
    EXPECT_EQ(cursor->localClock, 0.0f);
    EXPECT_EQ(cursor->lastTime, -1.0f);
}

}  // namespace
