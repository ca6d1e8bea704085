/*
 * Records the quads the launcher draws and compares their corners, texture coordinates and
 * textures with computed values. The draws come in a fixed order, sprite, marker and then the aim
 * line, and the tests pick them by that index. Corners are relative to the launcher with y
 * pointing up, vertex 0 being the bottom left and vertex 2 the top right.
 */
#include "tests/chain/launcher_scene.h"

namespace {

using LauncherRenderTest = LauncherScene;

constexpr int kX = 300;

// The launcher's quads as drawn: sprite, marker and, with the crosshair, the aim line.
std::vector<RecordedDraw> DrawLauncher(RecordingRenderDevice& device, CTraveler* t) {
  // Without this the counts would include earlier draws; the list is returned as a copy and so
  // outlives the next clear.
  device.ClearRecords();
  t->Draw();
  return device.draws();
}

TEST_F(LauncherRenderTest, TheMarkerShowsTheCellOfTheNextColour) {
  CTraveler* t = Launcher(kX);
  for (auto [kind, cell] : {std::pair{0x01u, 0}, std::pair{0x40u, 6}}) {
    SCOPED_TRACE(cell);
    t->nextKind = kind;
    const std::vector<RecordedDraw> draws = DrawLauncher(Device(), t);
    ASSERT_EQ(draws.size(), 2u) << "no aim line without the crosshair";
    const RecordedDraw& marker = draws[1];
    EXPECT_EQ(marker.texture(), t->markerTexture.texture);
    ASSERT_EQ(marker.vertices.size(), 6u);
    const RenderVertex& bottomLeft = marker.vertices[0];
    const RenderVertex& topRight = marker.vertices[2];
    EXPECT_FLOAT_EQ(bottomLeft.x, -9.0f);
    EXPECT_FLOAT_EQ(bottomLeft.y, -18.0f);
    EXPECT_FLOAT_EQ(topRight.x, 7.0f);
    EXPECT_FLOAT_EQ(topRight.y, -2.0f);
    EXPECT_FLOAT_EQ(bottomLeft.u, 0.0f);
    EXPECT_FLOAT_EQ(topRight.u, 1.0f);
    // The marker picture holds seven cells of 16 px. Kind 0x40 is bit 6, so its cell runs from
    // 96/112 at the top to 1 at the bottom.
    EXPECT_FLOAT_EQ(bottomLeft.v, (16.0f * cell + 16.0f) / 112.0f);
    EXPECT_FLOAT_EQ(topRight.v, 16.0f * cell / 112.0f);
    EXPECT_EQ(bottomLeft.color, t->color);
  }
}

TEST_F(LauncherRenderTest, TheAimLineReachesTheFirstBallAboveTheLauncherOnlyWithTheCrosshair) {
  CTraveler* t = Launcher(kX);
  t->aimHeight = 232.0f;
  player->timedFlags = 0;
  EXPECT_EQ(DrawLauncher(Device(), t).size(), 2u) << "whatever the aim height";

  struct Row {
    float ballY;  // 0: no ball above
    float length, top;
  };
  for (const Row& row : {Row{0, 555, -22}, Row{200, 355, 178}}) {
    SCOPED_TRACE(row.ballY);
    if (row.ballY > 0) LooseBall(0x02, kX, row.ballY);
    // Another ball, not above the launcher: no effect on the aim.
    LooseBall(0x02, kX + 40, 400);
    player->timedFlags = kBonusCrosshair;
    Input(kX, 300, false);
    Input(kX, 300, false);
    // A ball at 200 puts the aim height at 232, and 587 - 232 is the length of 355; with no ball
    // it is 32 and the length 555.
    EXPECT_FLOAT_EQ(t->aimHeight, 587.0f - row.length);
    const std::vector<RecordedDraw> draws = DrawLauncher(Device(), t);
    ASSERT_EQ(draws.size(), 3u);
    const RecordedDraw& aim = draws[2];
    EXPECT_EQ(aim.texture(), t->aimTexture.texture);
    // The line is longer than its 32 px picture, so v passes 1 and the dots repeat only if the
    // address mode wraps.
    EXPECT_EQ(aim.Get(0, StageState::AddressV), static_cast<uint32_t>(TextureAddress::Wrap));
    const RenderVertex& bottomLeft = aim.vertices[0];
    const RenderVertex& topRight = aim.vertices[2];
    EXPECT_FLOAT_EQ(bottomLeft.x, -5.0f);
    EXPECT_FLOAT_EQ(bottomLeft.y, 0.0f);
    EXPECT_FLOAT_EQ(topRight.x, 5.0f);
    EXPECT_FLOAT_EQ(topRight.y, row.length);
    EXPECT_FLOAT_EQ(t->posY - topRight.y, row.top) << "the top end on screen";
    EXPECT_FLOAT_EQ(bottomLeft.v, row.length / 32.0f) << "repeating down from the top end";
    EXPECT_FLOAT_EQ(topRight.v, 0.0f);
    EXPECT_FLOAT_EQ(topRight.u, 1.0f);
  }
}

TEST_F(LauncherRenderTest, TheSpriteShowsTheFlapFrame) {
  CTraveler* t = Launcher(kX);
  // Frame 5 of 64 px starts at 320 and ends at 384 in the 1280 px picture.
  t->sourceY = 5 * 64.0f;
  const RecordedDraw sprite = DrawLauncher(Device(), t)[0];
  EXPECT_EQ(sprite.texture(), t->texture);
  EXPECT_FLOAT_EQ(sprite.vertices[2].v, 320.0f / 1280.0f);
  EXPECT_FLOAT_EQ(sprite.vertices[0].v, 384.0f / 1280.0f);
  EXPECT_FLOAT_EQ(sprite.vertices[2].x, 110.0f);
}

}  // namespace
