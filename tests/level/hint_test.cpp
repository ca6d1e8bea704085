// Floating scores: what they show and add, how they rise, fade and go, and the chains' way of
// making them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chain/cool_chain/chain_feedback.h"
#include "level/panel/hint.h"
#include "panel_scene.h"

namespace {

class HintTest : public PanelScene {
protected:
    CHint* MakeHint(float x, float y, int32_t points)
    {
        auto* hint = dynamic_cast<CHint*>(scene.CreateObject(CHint::kLayer, kTypeHint));
        hint->Init(x, y, points, 0);
        return hint;
    }
};

TEST_F(HintTest, ShowsATenthOfThePointsAndAddsItToTheScoreAtOnce)
{
    struct Row {
        int32_t points;
        int32_t shown;
    };
    for (Row r : {Row{0, 0}, Row{9, 0}, Row{15, 1}, Row{500, 50}, Row{1759, 175}}) {
        SCOPED_TRACE(r.points);
        player->score.Reset(100.0f);
        CHint* hint = MakeHint(10, 20, r.points);
        EXPECT_EQ(hint->value, r.shown);
        EXPECT_FLOAT_EQ(player->score.target, 100.0f + static_cast<float>(r.shown));
        EXPECT_FLOAT_EQ(player->score.value, 100.0f) << "the shown score glides there";
    }
    // Several at once add up; a hint removed early has already counted.
    player->score.Reset(0.0f);
    MakeHint(0, 0, 100);
    MakeHint(0, 0, 250);
    scene.DeleteAllObjects();
    EXPECT_FLOAT_EQ(player->score.target, 35.0f);
}

TEST_F(HintTest, DigitsRunRightFromTheHintsXByTheGlyphTable)
{
    CHint* hint = MakeHint(300, 200, 5070);  // shows 507
    std::vector<RenderVertex> v;
    hint->BuildDigits(v);
    ASSERT_EQ(v.size(), 18u);
    struct Glyph {
        float x0, x1, left, width;
    };
    // 5: 8 wide at 42; 0: 8 wide at 94; 7: 8 wide at 63. Each quad is a pixel wider than its
    // glyph, so neighbours overlap by one.
    const Glyph glyphs[3] = {{0, 9, 42, 8}, {8, 17, 94, 8}, {16, 25, 63, 8}};
    for (int g = 0; g < 3; ++g) {
        const RenderVertex* q = &v[static_cast<size_t>(g) * 6];
        EXPECT_FLOAT_EQ(q[0].x, glyphs[g].x0) << g;
        EXPECT_FLOAT_EQ(q[1].x, glyphs[g].x1) << g;
        EXPECT_FLOAT_EQ(q[0].y, -12.0f);
        EXPECT_FLOAT_EQ(q[2].y, 2.0f);
        EXPECT_FLOAT_EQ(q[0].u, glyphs[g].left / 128.0f);
        EXPECT_FLOAT_EQ(q[1].u, (glyphs[g].left + glyphs[g].width) / 128.0f);
        EXPECT_FLOAT_EQ(q[2].v, 0.0f);
        EXPECT_FLOAT_EQ(q[0].v, 14.0f / 16.0f);
        EXPECT_FLOAT_EQ(q[0].z, -50.0f);
    }
    // The widest digits: 2, 4, 6 and 9 are 9 pixels.
    hint->value = 2469;
    hint->BuildDigits(v);
    ASSERT_EQ(v.size(), 24u);
    EXPECT_FLOAT_EQ(v[18 + 1].x, 27.0f + 10.0f);
    EXPECT_FLOAT_EQ(v[18].u, 83.0f / 128.0f);

    // Drawn at the hint's position in one draw.
    Step();
    device.ClearRecords();
    scene.Draw();
    ASSERT_EQ(device.draws().size(), 1u);
    EXPECT_EQ(device.draws()[0].primitiveCount, 8);
}

TEST_F(HintTest, RisesAndFadesForHalfASecondThenGoes)
{
    CHint* hint = MakeHint(400, 300, 100);
    ObjectHandle<CHint> handle = MakeHandle(hint);
    Steps(2);  // filed, then its first update (its clock starts there)
    EXPECT_FLOAT_EQ(hint->posY, 300.0f);
    EXPECT_EQ(hint->color >> 24, 255u);
    Steps(10);  // 0.2 s
    EXPECT_NEAR(hint->posY, 280.0f, 0.01f);
    EXPECT_NEAR(static_cast<float>(hint->color >> 24), 0.6f * 255.0f, 1.0f);
    // Frozen with the scene: it stays where it is.
    for (int i = 0; i < 20; ++i) {
        frame.gameTime += kStep;
        CBaseSmoothValue::UpdateAll(frame.gameTime);
        scene.Update(&frame, 1);
    }
    EXPECT_NEAR(hint->posY, 280.0f, 0.01f);
    frame.timeReset = 1;
    Step();
    frame.timeReset = 0;
    int frames = 1;
    while (handle.Get() && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_FALSE(handle.Get());
    EXPECT_EQ(frames, 17) << "gone in the update that finds its clock past 0.5 s";
}

TEST_F(HintTest, ChainsMakeTheirScoresAsHintsOnTheirLayer)
{
    std::vector<int32_t> heard;
    ChainFeedbackRecorder recorder;
    recorder.scoreHint = [&](float, float, int32_t points) { heard.push_back(points); };
    SetChainFeedbackRecorder(recorder);
    player->score.Reset(0.0f);
    ShowScoreHint(&scene, 120, 340, 300);
    SetChainFeedbackRecorder({});
    EXPECT_EQ(heard, std::vector<int32_t>{300});
    Step();
    ASSERT_EQ(scene.GetLayer(CHint::kLayer).size(), 1u);
    auto* hint = dynamic_cast<CHint*>(scene.GetLayer(CHint::kLayer)[0]);
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->value, 30);
    EXPECT_FLOAT_EQ(hint->posX, 120.0f);
    EXPECT_FLOAT_EQ(player->score.target, 30.0f) << "counted once, by the hint";
    // Without a scene the points still count.
    ShowScoreHint(nullptr, 0, 0, 90);
    EXPECT_FLOAT_EQ(player->score.target, 39.0f);
}

}  // namespace
