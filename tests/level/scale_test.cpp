// The flask bar: its quads for a list of portions, and that it draws them in one go.
#include <gtest/gtest.h>

#include <vector>

#include "level/panel/scale.h"
#include "panel_scene.h"

namespace {

// A quad as the bar draws it: x from and to, the strip's columns, the band (kind - 1).
struct Quad {
    float x0, x1;
    float u0, u1;  // in pixels of the 16-pixel strip
    int band;
};

struct FlaskCase {
    const char* name;
    std::vector<FlaskPortion> portions;
    float capacity;
    std::vector<Quad> quads;
};

const std::vector<FlaskCase> kCases = {
    // Both ends and a body of length 0; the right end overlaps the left.
    {"empty level start", {{1, 0}}, 300, {{-105, -98, 0, 7, 0}, {-101, -101, 7, 8, 0}, {-101, -94, 8, 15, 0}}},
    {"full to the capacity", {{1, 300}}, 300, {{-105, -98, 0, 7, 0}, {-101, 109, 7, 8, 0}, {109, 116, 8, 15, 0}}},
    // Bodies follow each other in their own bands; the portion past the capacity is drawn
    // whole (231 pixels of body).
    {"three portions of two kinds",
     {{1, 100}, {2, 150}, {1, 80}},
     300,
     {{-105, -98, 0, 7, 0}, {-101, -31, 7, 8, 0}, {-31, 74, 7, 8, 1}, {74, 130, 7, 8, 0}, {130, 137, 8, 15, 0}}},
    {"no portions", {}, 300, {}},
    {"no capacity", {{1, 50}}, 0, {{-105, -98, 0, 7, 0}, {-101, -101, 7, 8, 0}, {-101, -94, 8, 15, 0}}},
    {"negative capacity", {{2, 50}}, -10, {{-105, -98, 0, 7, 1}, {-101, -101, 7, 8, 1}, {-101, -94, 8, 15, 1}}},
};

class ScaleTest : public PanelScene {
protected:
    ScaleTest()
    {
        flask = dynamic_cast<CScale*>(scene.CreateObject(CScale::kLayer, kTypeScale, 1));
        flask->Init();
    }
    CScale* flask = nullptr;
};

TEST_F(ScaleTest, DrawsOneQuadPerEndAndPortion)
{
    for (const FlaskCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<RenderVertex> v;
        flask->BuildBar(c.portions, c.capacity, v);
        ASSERT_EQ(v.size(), c.quads.size() * 6);
        for (size_t q = 0; q < c.quads.size(); ++q) {
            const Quad& e = c.quads[q];
            const RenderVertex* six = &v[q * 6];
            // Corners bottom-left, bottom-right, top-right, then bottom-left, top-right, top-left.
            const float xs[6] = {e.x0, e.x1, e.x1, e.x0, e.x1, e.x0};
            const float ys[6] = {-7.5f, -7.5f, 7.5f, -7.5f, 7.5f, 7.5f};
            const float us[6] = {e.u0, e.u1, e.u1, e.u0, e.u1, e.u0};
            const float top = e.band * 15.0f / 30.0f, bottom = (e.band * 15.0f + 15.0f) / 30.0f;
            const float vs[6] = {bottom, bottom, top, bottom, top, top};
            for (int i = 0; i < 6; ++i) {
                EXPECT_NEAR(six[i].x, xs[i], 1e-3f) << "quad " << q << " corner " << i;
                EXPECT_FLOAT_EQ(six[i].y, ys[i]);
                EXPECT_FLOAT_EQ(six[i].z, -50.0f);
                EXPECT_FLOAT_EQ(six[i].u, us[i] / 16.0f) << "quad " << q << " corner " << i;
                EXPECT_FLOAT_EQ(six[i].v, vs[i]);
                EXPECT_EQ(six[i].color, 0xFFFFFFFFu);
            }
        }
    }
}

TEST_F(ScaleTest, DrawsThePlayersPortionsAtTheFlaskInOneDraw)
{
    EXPECT_FLOAT_EQ(flask->posX, 389.0f);
    EXPECT_FLOAT_EQ(flask->posY, 581.0f);
    EXPECT_NE(GetTextureManager()->Find(CScale::kGlassPicture), nullptr);
    player->flaskPortions = {{1, 60}, {2, 30}};
    Step();
    device.ClearRecords();
    scene.Draw();
    ASSERT_EQ(device.draws().size(), 1u);
    const RecordedDraw& draw = device.draws()[0];
    EXPECT_EQ(draw.primitiveCount, 8);  // two ends and two bodies
    EXPECT_EQ(draw.texture(), GetTextureManager()->Find(CScale::kStripPicture)->texture);
    std::vector<RenderVertex> expected;
    flask->BuildBar(player->flaskPortions, 300.0f, expected);
    ASSERT_EQ(draw.vertices.size(), expected.size());
    EXPECT_FLOAT_EQ(draw.vertices[6].x, expected[6].x);
    EXPECT_FLOAT_EQ(draw.vertices[7].x, -101.0f + 42.0f);
    // A change of the portions shows in the next frame.
    player->flaskPortions.push_back({1, 30});
    device.ClearRecords();
    scene.Draw();
    ASSERT_EQ(device.draws().size(), 1u);
    EXPECT_EQ(device.draws()[0].primitiveCount, 10);
    // The glass picture goes with the flask.
    flask->Kill();
    Step();
    EXPECT_EQ(GetTextureManager()->Find(CScale::kGlassPicture), nullptr);
}

}  // namespace
