// The world map's content in data.dat: every picture and effect the map can name, at the size
// it draws it; the strips open over sky and lakes and solid under every sign; the path's knots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/storage_stream.h"
#include "engine/texture_manager.h"
#include "menus/map/map_path.h"
#include "menus/map/stage_pictures.h"
#include "platform/recording_render_device.h"

namespace {

// Loads the map's pictures through the shared texture manager onto a recording device, then checks
// their sizes, their alpha and the path laid over them. The device keeps the pixels of each
// texture, which is what lets AlphaAt look into a loaded picture. It must be attached before the
// first GetTexture and stay until the textures are released. The strip test joins both halves: it
// reads the path file and looks up the ground's alpha under each knot.
class MapContentTest : public testing::Test {
protected:
    MapContentTest() { GetTextureManager()->SetDevice(&device); }
    ~MapContentTest() override
    {
        // Release comes before detaching, while the device that made the textures is still there;
        // as a member it is destroyed after this body.
        GetTextureManager()->ReleaseAll();
        GetTextureManager()->SetDevice(nullptr);
    }
    // The alpha of a picture's pixel.
    uint32_t AlphaAt(const TextureRecord& record, int x, int y) const
    {
        const std::vector<uint32_t>& pixels = RecordingRenderDevice::TexturePixels(record.texture);
        // The row length is textureWidth, not imageWidth, as the texture may be wider than its
        // picture. The top byte is the alpha.
        return pixels[static_cast<size_t>(y) * record.textureWidth + static_cast<size_t>(x)] >> 24;
    }

    RecordingRenderDevice device;
};

}  // namespace

TEST_F(MapContentTest, EveryPictureTheMapNamesHasTheSizeItIsDrawnAt)
{
    struct Picture {
        std::string name;
        uint32_t width, height;
    };
    // Sizes of 0 mean the picture only has to load. The 140 x 960 sheet holds four columns of 35
    // and thirty rows of 32, and 25 x 80 is four rows of 20, the cells the sign tests expect.
    std::vector<Picture> pictures = {
        {"Graphics\\map_part_01.jpg", 800, 600}, {"Graphics\\map_part_02.jpg", 800, 600},
        {"Graphics\\map_part_03.jpg", 800, 600}, {"Graphics\\map_sky.jpg", 800, 600},
        {"Graphics\\map_water.jpg", 256, 256},   {"Graphics\\map_dno_01.jpg", 219, 209},
        {"Graphics\\map_dno_02.jpg", 465, 286},  {"Graphics\\map_menu.jpg", 614, 145},
        {"Graphics\\map_menu_strelka.tga", 57, 194}, {"Graphics\\map_points.tga", 25, 80},
        {"Graphics\\map_moneta", 140, 960},      {"Graphics\\bn_normal.tga", 116, 116},
        {"Graphics\\map_fish.tga", 0, 0},        {"Graphics\\map_bird.tga", 0, 0},
        {"Graphics\\map_glint.tga", 32, 32},
    };
    // File numbers run one behind the stage: stage 2 uses map_bild_1.tga.
    for (const StagePicturePlace& place : kStagePictures)
        pictures.push_back({"Graphics\\map_bild_" + std::to_string(place.stage - 1) + ".tga",
                            static_cast<uint32_t>(place.width), static_cast<uint32_t>(place.height)});
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.name);
        const TextureRecord* record = GetTextureManager()->GetTexture(p.name, 0, 0);
        ASSERT_TRUE(record);
        if (!p.width)
            continue;
        EXPECT_EQ(record->imageWidth, p.width);
        EXPECT_EQ(record->imageHeight, p.height);
    }
    std::vector<uint8_t> bytes;
    for (int goal = 0; goal < 4; ++goal)
        EXPECT_TRUE(ReadDataFile("Particles\\Map_Moneta_" + std::to_string(goal) + ".prs", &bytes)) << goal;
    for (const char* name : {"Levels\\map_fish.ase", "Levels\\map_birds.ase", "Gonfig\\map.lef"})
        EXPECT_TRUE(ReadDataFile(name, &bytes)) << name;
}

TEST_F(MapContentTest, StripsAreOpenOverSkyAndLakesAndSolidUnderEverySign)
{
    const TextureRecord* strips[3];
    for (int i = 0; i < 3; ++i) {
        strips[i] = GetTextureManager()->GetTexture("Graphics\\map_part_0" + std::to_string(i + 1) + ".jpg", 0, 0);
        ASSERT_TRUE(strips[i]);
    }
    // Turns a world pixel into a strip and a column: x 1745 gives strip 2, column 145. Valid for x
    // from 0 to 2399, as there are three strips of 800.
    auto alphaAt = [&](float x, float y) {
        const int strip = static_cast<int>(x) / 800;
        return AlphaAt(*strips[strip], static_cast<int>(x) - strip * 800, static_cast<int>(y));
    };
    // Most of the top row is sky (a peak may reach it), and the middle of each lake's water.
    for (int strip = 0; strip < 3; ++strip) {
        int open = 0;
        for (int x = 0; x < 800; ++x)
            open += AlphaAt(*strips[strip], x, 2) < 16 ? 1 : 0;
        EXPECT_GT(open, 400) << strip;
    }
    EXPECT_LT(alphaAt(620, 390), 16u);
    EXPECT_LT(alphaAt(1745, 290), 16u);
    // The lakes' water lies inside their beds' boxes (495, 267, 219 x 209) and (1634, 199, 465 x 286).
    EXPECT_GT(alphaAt(490, 390), 200u);
    // Both points lie just left of a bed's box, 490 against 495 and 1630 against 1634, where the
    // ground must hide the bed's edge.
    EXPECT_GT(alphaAt(1630, 290), 200u);

    CBezierPath path;
    ASSERT_TRUE(ReadMapPath(kMapPathFile, path));
    EXPECT_EQ(path.SegmentCount(), 120) << "a start knot and a knot per level";
    // Starts at 1 because knot 0 is the start and carries no sign.
    for (int knot = 1; knot <= path.SegmentCount(); ++knot) {
        const CVector2 p = path.PointAtParameter(static_cast<float>(knot));
        // Path points carry an offset of half the 800 x 600 screen; taking it off gives world
        // pixels, the space alphaAt works in.
        const float x = p.x - 400.0f, y = p.y - 300.0f;
        EXPECT_GE(y, 20.0f) << knot;
        EXPECT_LE(y, 400.0f) << knot;
        EXPECT_GT(alphaAt(x, y), 200u) << "sign " << knot << " at " << x << ", " << y;
    }
}
