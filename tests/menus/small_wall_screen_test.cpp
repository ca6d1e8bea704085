// The wall's reward picture on the real renderer: a cover of four thresholds over a red picture,
// drawn at its reference and cover flag, read back from the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application.h"
#include "data/packed_file.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "engine/texture_manager.h"
#include "menus/wall/small_wall.h"
#include "tests/support/harness.h"
#include "tests/support/test_pictures.h"

namespace {

constexpr int kStage = 77;
constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;
// The cover's thresholds, left to right.
const uint8_t kThresholds[4] = {40, 90, 140, 250};

class SmallWallScreenTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(h.Start({"--windowed", "--mode", "3"})) << h.Error();
        GetTextureManager()->SetFileReader([](const std::string& name, std::vector<uint8_t>& bytes) {
            if (name == "Graphics\\reward_test.tga") {
                bytes = ormel_test::SolidTga(4, 4, kRed);
                return true;
            }
            if (name == CSmallWall::CoverName(kStage)) {
                std::vector<uint32_t> cover;
                for (uint8_t t : kThresholds)
                    cover.push_back(static_cast<uint32_t>(t) << 24 | (kBlue & 0xFFFFFF));
                bytes = ormel_test::Tga(4, 1, cover);
                return true;
            }
            return OpenPackedStream(name, &bytes);
        });
        h.MoveMouse(790, 590);
        h.RunFrames(2);
        CObjectManager* scene = h.App().GetObjectManager();
        auto* black = dynamic_cast<CDrawedObject*>(scene->CreateObject(30, kTypeDrawedObject));
        black->Create("", 800, 600, 0);
        black->SetPosition(400, 300);
        black->SetColor(0xFF000000u);
        wall = dynamic_cast<CSmallWall*>(scene->CreateObject(31, kTypeSmallWall));
        ASSERT_TRUE(wall);
        wall->Create("Graphics\\reward_test.tga", 400, 300, kStage);
        ASSERT_TRUE(wall->cover.texture);
    }
    void TearDown() override { GetTextureManager()->SetFileReader({}); }

    // The colour at the middle of each of the cover's four columns.
    std::vector<uint32_t> Columns(int reference, int coverFlag, float alpha)
    {
        wall->revealReference = reference;
        wall->coverFlag = coverFlag;
        wall->SetAlpha(alpha);
        h.RunFrames(1);
        std::vector<uint32_t> pixels;
        EXPECT_TRUE(h.ReadPixels(pixels));
        std::vector<uint32_t> columns;
        for (int i = 0; i < 4; ++i) {
            const int x = static_cast<int>(400.0f - 133.0f + 66.5f * (static_cast<float>(i) + 0.5f));
            columns.push_back(pixels[300u * 800u + static_cast<unsigned>(x)] | 0xFF000000u);
        }
        return columns;
    }

    GameHarness h;
    CSmallWall* wall = nullptr;
};

TEST_F(SmallWallScreenTest, TheCoverHidesWhatIsAboveTheReference)
{
    const uint32_t r = kRed, b = kBlue;
    struct Case {
        int reference, coverFlag;
        float alpha;
        std::vector<uint32_t> columns;
    };
    const Case cases[] = {
        {100, 0, 1.0f, {r, r, b, b}},
        {0, 0, 1.0f, {b, b, b, b}},
        {140, 0, 1.0f, {r, r, r, b}},
        {255, 0, 1.0f, {r, r, r, r}},
        // Under the cover alone its own alpha plays no part: the object's alpha squared does.
        {100, 1, 1.0f, {b, b, b, b}},
        {100, 1, 0.5f, {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reference << " " << c.coverFlag << " " << c.alpha);
        EXPECT_EQ(Columns(c.reference, c.coverFlag, c.alpha), c.columns);
    }
    // A picture that is missing draws white where uncovered; the cover keeps its colours.
    wall->Create("Graphics\\no_such_picture", 400, 300, kStage);
    const uint32_t w = 0xFFFFFFFFu;
    EXPECT_EQ(Columns(100, 0, 1.0f), (std::vector<uint32_t>{w, w, b, b}));
    // At half alpha and reference 0 the cover shows at a quarter over the black.
    const std::vector<uint32_t> faint = Columns(0, 1, 0.5f);
    for (uint32_t c : faint) {
        EXPECT_NEAR(static_cast<int>(c & 0xFF), 64, 3);
        EXPECT_EQ(c & 0xFFFF00u, 0u);
    }
}

}  // namespace
