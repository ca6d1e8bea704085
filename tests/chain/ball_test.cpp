/*
 * Checks a single ball through its public state and through what it draws: its picture and effect
 * by kind, the source cell within the picture, the glide into place, particle resources, drawn
 * quads and the flask's share when it is killed. The ChainScene fixture supplies loose balls,
 * chains, the player, a frame whose clock the tests move by hand, and a recording device. Expected
 * numbers are mostly cell sizes times a row or column, so a change to the pictures or their layout
 * shows up here.
 */
#include <cmath>

#include "tests/chain/chain_scene.h"

namespace {

using BallTest = ChainScene;

struct LooksRow {
  BallKind kind;
  int paintColour;
  CBall::Picture picture;  // kPictureCount: the ball's own picture stays
  float size;
  int frames;
  const char* effect;  // null: none
  float countdown;
};

TEST_F(BallTest, KindLooksFollowTheFirstMatchingRow) {
  // Two rows combine kinds to fix the order of the choice: fire wins over lightning, and stop wins
  // over frozen. Effect names count colours from 1, so paint colour 4 expects the name ending in
  // 5.
  const LooksRow rows[] = {
      {kKindUniversal, 0, CBall::kPicCrosshair, 36, 30, nullptr, 10.0f},
      {kKindFire | kKindLightning, 0, CBall::kPicFire, 36, 30, nullptr, 0.3f},
      {kKindLightning, 0, CBall::kPicLightning, 36, 30, nullptr, 0.3f},
      {kKindPaint, 4, CBall::kPicPlate, 37, 1, "Particles\\PaintBall_shar_5.prs", 0.3f},
      {kKindStop | kKindFrozen, 0, CBall::kPicStop, 36, 30, nullptr, 0.3f},
      {kKindGold, 0, CBall::kPicGold, 34, 30, "Particles\\SBonusGoldRun.prs", 10.0f},
      {kKindDestroy, 2, CBall::kPicPlate, 37, 1, "Particles\\DestroyBall_fitil_3.prs", 0.3f},
      {kKindFrozen, 0, CBall::kPictureCount, 34, 1, "Particles\\BonusFreezePar.prs", 0.3f},
      {0x08, 0, CBall::kPictureCount, 34, 1, nullptr, 10.0f},
  };
  for (const LooksRow& row : rows) {
    SCOPED_TRACE(row.kind);
    CBall* ball = LooseBall(1);
    // A value other than 0, so that the check below can tell that the set-up restarted the clock.
    ball->localClock = 5.0f;
    ball->paintColour = row.paintColour;
    // The kind is written directly and the set-up called by hand, so the row does not depend on
    // SetKind, which does nothing for an unchanged kind.
    ball->kind = row.kind;
    ball->SetupKindVisuals();
    const RenderTexture* expected =
        row.picture == CBall::kPictureCount ? ball->heldRecord.texture : ball->PictureRecord(row.picture).texture;
    EXPECT_EQ(ball->texture, expected);
    EXPECT_EQ(ball->width, row.size);
    EXPECT_EQ(ball->frameCount, row.frames);
    EXPECT_EQ(ball->localClock, 0.0f);
    EXPECT_FLOAT_EQ(ball->activation.value, row.countdown);
    if (row.effect) {
      ASSERT_NE(ball->KindEffect(), nullptr);
      EXPECT_EQ(ball->KindEffect()->Name(), row.effect);
      EXPECT_EQ(ball->KindEffect()->layer, ball->layer + 1);
    } else {
      EXPECT_EQ(ball->KindEffect(), nullptr);
    }
  }
}

TEST_F(BallTest, RenewedLooksEndTheEarlierEffectAndTheSameKindChangesNothing) {
  CBall* ball = LooseBall(1);
  ball->SetKind(kKindGold);
  CParticleSystem* gold = ball->KindEffect();
  ASSERT_NE(gold, nullptr);
  ball->localClock = 2.0f;
  // Setting the same kind again must keep both the effect and the clock; a restart would make the
  // effect jump whenever the kind is confirmed.
  ball->SetKind(kKindGold);
  EXPECT_EQ(ball->KindEffect(), gold);
  EXPECT_EQ(ball->localClock, 2.0f);
  ball->SetKind(0x04);
  EXPECT_EQ(ball->KindEffect(), nullptr);
  // The ball has let go of the effect, but the object is still alive and finishing, so it can be
  // read through the old pointer here.
  EXPECT_EQ(gold->Simulation().finish, 1) << "the gold sparkle plays out";

  // The boss's mark also ends what rode on the ball before it.
  ball->SetKind(kKindGold);
  CParticleSystem* again = ball->KindEffect();
  ball->AttachSnakeBallEffect();
  ASSERT_NE(ball->KindEffect(), nullptr);
  EXPECT_EQ(ball->KindEffect()->Name(), "Particles\\Snake_ball.prs");
  EXPECT_EQ(ball->KindEffect()->layer, ball->layer + 1);
  EXPECT_EQ(again->Simulation().finish, 1);
}

struct CellRow {
  BallKind kind;
  float iceOpacity;
  float phase;
  float clock;
  float sourceX, sourceY;
};

TEST_F(BallTest, SourceCellsByKindRollingPhaseAndGoldOpacity) {
  // A full turn is divided into 60 rolling rows. The phases below sit half a step into a row, so
  // rounding cannot tip them into the next: 5.5 steps give row 5, at 5 x 34 = 170.
  const float kStep = 6.2831853f / 60.0f;
  // Plain cells are 34 wide, so colour 3 starts at 102. Stop and universal follow the clock, 0.5 s
  // x 30 = row 15, while fire follows the rolling phase even with the clock at 0.5. Gold goes by
  // opacity: (1 - 0.5) x 30 = row 15.
  const CellRow rows[] = {
      {0x08, 0, 0, 0, 102, 0},                   // colour 3
      {0x08, 0, 5.5f * kStep, 0, 102, 5 * 34},   // its sixth rolling row
      {kKindCoin, 0, 0, 0, 238, 0},              // the coin ball's column 7
      {0x404, 0, 2.5f * kStep, 0, 68, 2 * 34},   // frozen balls roll
      {kKindStop, 0, 0, 0.5f, 0, 15 * 36},       // animated: 30 frames a second
      {kKindFire, 0, 3.5f * kStep, 0.5f, 0, 3 * 36},
      {kKindUniversal, 0, 0, 0.1f, 0, 3 * 36},
      {kKindGold, 1.0f, 0, 0, 34, 0},
      {kKindGold, 0.5f, 0, 0, 34, 15 * 34},
      {kKindGold, 0.0f, 0, 0, 34, 30 * 34},
  };
  for (const CellRow& row : rows) {
    SCOPED_TRACE(row.kind);
    CBall* ball = LooseBall(1);
    ball->SetKind(row.kind);
    ball->iceOpacity = row.iceOpacity;
    ball->rollingPhase = row.phase;
    ball->Update(&frame);  // first update: no time passes
    ball->localClock = row.clock;
    // With the last time equal to the frame's time the second update advances nothing, so the cell
    // is chosen from exactly the clock set above.
    ball->lastTime = frame.gameTime;
    ball->Update(&frame);
    EXPECT_FLOAT_EQ(ball->sourceX, row.sourceX);
    EXPECT_FLOAT_EQ(ball->sourceY, row.sourceY);
  }
}

// At 60 updates a second each update leaves 60 percent of the way: 32, 19.2, 11.52 and so on to
// about 0.9 after seven. The eighth would leave about 0.54, and there the ball is expected to
// land.
TEST_F(BallTest, TheGlideFrom32LandsOnceOnTheEighthUpdate) {
  CCoolChain* chain = ChainOf({1, 2});
  CBall* ball = chain->first;
  // A first update lets no time pass, so the glide's own updates start with a regular 1/60 s step.
  ball->Update(&frame);
  ball->remainingTravel = 32.0f;
  ball->totalTravel = 32.0f;
  ball->matchGuard = 0;  // the landing's match test only sets it back
  // Starts above 0 so that the landing can be seen to reset it.
  chain->burstCounter = 4;
  const float expected[] = {19.2f, 11.52f, 6.912f, 4.147f, 2.488f, 1.493f, 0.896f};
  for (int i = 0; i < 7; ++i) {
    frame.gameTime += 1.0f / 60.0f;
    ball->Update(&frame);
    EXPECT_NEAR(ball->remainingTravel, expected[i], 0.01f) << "update " << i + 1;
    EXPECT_EQ(ball->matchGuard, 0) << "no landing before the eighth update";
  }
  frame.gameTime += 1.0f / 60.0f;
  ball->Update(&frame);
  EXPECT_EQ(ball->matchGuard, 1) << "landed on the eighth update";
  EXPECT_EQ(chain->burstCounter, 0);
  ball->matchGuard = 0;
  for (int i = 0; i < 3; ++i) {
    frame.gameTime += 1.0f / 60.0f;
    ball->Update(&frame);
  }
  EXPECT_EQ(ball->matchGuard, 0) << "only once";
}

TEST_F(BallTest, OnlyACarriersEffectTakesParticleSlotsAndBuffers) {
  CCoolChain* chain = ChainOf({1, 2, 4});
  const std::vector<CBall*> balls = Balls(chain);
  balls[1]->carriedBonus = kBonusStop;
  // Counted before any step, so the check at the end shows that exactly one buffer was added for
  // the three balls.
  const int buffers = Device().liveVertexBufferCount();
  for (int i = 0; i < 10; ++i) Step(0.1f);
  // The balls without a bonus do have an effect object, but it must hold neither particle slots
  // nor device objects.
  for (int i : {0, 2}) {
    SCOPED_TRACE(i);
    ASSERT_NE(balls[i]->CarriedEffect(), nullptr);
    EXPECT_FALSE(balls[i]->CarriedEffect()->Simulation().HasSlots());
    EXPECT_FALSE(balls[i]->CarriedEffect()->HasDeviceObjects());
  }
  ASSERT_NE(balls[1]->CarriedEffect(), nullptr);
  EXPECT_GT(balls[1]->CarriedEffect()->Simulation().LiveCount(), 0);
  EXPECT_TRUE(balls[1]->CarriedEffect()->HasDeviceObjects());
  EXPECT_EQ(Device().liveVertexBufferCount(), buffers + 1);
}

// The quads of one draw of the ball, as (x min, x max, y min, y max, u min, u max, v min, v max).
struct Quad {
  float x0, x1, y0, y1, u0, u1, v0, v1;
  uint32_t colour;
};
std::vector<Quad> Quads(const RecordingRenderDevice& device) {
  std::vector<Quad> out;
  for (const RecordedDraw& d : device.draws()) {
    // The limits start inside out, so the first vertex sets both ends. The coordinates are those
    // submitted, before the world transform, which is why a ball at 200, 200 shows values around
    // 0. The colour is that of the first vertex, and at(0) throws on a draw without vertices.
    Quad q{1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f, d.vertices.at(0).color};
    for (const RenderVertex& v : d.vertices) {
      q.x0 = std::min(q.x0, v.x), q.x1 = std::max(q.x1, v.x);
      q.y0 = std::min(q.y0, v.y), q.y1 = std::max(q.y1, v.y);
      q.u0 = std::min(q.u0, v.u), q.u1 = std::max(q.u1, v.u);
      q.v0 = std::min(q.v0, v.v), q.v1 = std::max(q.v1, v.v);
    }
    out.push_back(q);
  }
  return out;
}

TEST_F(BallTest, RenderDrawsShadowBallAndTheIceFromTheSideItCameFrom) {
  struct IceRow {
    float coverage;
    float x0, x1, u0, u1, v0;
  };
  // The ice is 38 wide, from -19 to 19. A coverage of -0.5 covers the right half and 0.5 the left
  // half; at 0 the strip has no width but is still drawn. The sign also picks the cell: 152 is row
  // 4 of 38, 76 is row 2.
  const IceRow rows[] = {
      {-0.5f, 0, 19, 19.0f / 38, 1, 152.0f / 190},
      {0.0f, 19, 19, 1, 1, 152.0f / 190},
      {0.5f, -19, 0, 0, 0.5f, 76.0f / 190},
  };
  for (const IceRow& row : rows) {
    SCOPED_TRACE(row.coverage);
    CBall* ball = LooseBall(0x401, 200, 200);
    ball->tangentX = 1.0f;
    ball->iceCoverage = row.coverage;
    ball->iceOpacity = 0.5f;
    Device().ClearRecords();
    ball->Draw();
    const std::vector<Quad> quads = Quads(Device());
    ASSERT_EQ(quads.size(), 3u);
    // The tangent points along x, so the 38 wide shadow moves from -19..19 to -14..24, while its y
    // stays put.
    EXPECT_FLOAT_EQ(quads[0].x0, -14);  // the shadow, 5 along the path
    EXPECT_FLOAT_EQ(quads[0].x1, 24);
    EXPECT_FLOAT_EQ(quads[0].y0, -19);
    EXPECT_FLOAT_EQ(quads[1].x1 - quads[1].x0, 34);  // the ball
    const Quad& ice = quads[2];
    EXPECT_FLOAT_EQ(ice.x0, row.x0);
    EXPECT_FLOAT_EQ(ice.x1, row.x1);
    EXPECT_FLOAT_EQ(ice.u0, row.u0);
    EXPECT_FLOAT_EQ(ice.u1, row.u1);
    EXPECT_NEAR(ice.v0, row.v0, 1e-6);
    // An opacity of 0.5 gives 127.5, cut down to 127 in the alpha byte.
    EXPECT_EQ(ice.colour >> 24, 127u);
  }
}

TEST_F(BallTest, TheBombStaysUprightOnTheSpinningPlate) {
  CBall* ball = LooseBall(1, 200, 200);
  // The paint colour comes before the kind, because the looks set up by SetKind read it.
  ball->paintColour = 4;
  ball->SetKind(kKindDestroy);
  ball->Update(&frame);
  frame.gameTime += 0.5f;
  ball->Update(&frame);
  // Half a second turns the plate by -1 radian, that is, -2 radians a second.
  EXPECT_FLOAT_EQ(ball->rotation, -1.0f);
  Device().ClearRecords();
  ball->Draw();
  const std::vector<Quad> quads = Quads(Device());
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_FLOAT_EQ(quads[2].x0, -18.5f);
  // The picture is 259 high, seven rows of 37. Paint colour 4 selects the row from 148 to 185.
  EXPECT_NEAR(quads[2].v0, 148.0f / 259, 1e-6);
  EXPECT_NEAR(quads[2].v1, 185.0f / 259, 1e-6);
  // The transform left on the device belongs to the last draw, the bomb. It has to be a pure
  // translation, with y negated, although the ball itself is rotated.
  const Matrix4 world = Device().GetTransform(TransformKind::World);
  const Matrix4 upright = Matrix4::Translation(200, -200, 0);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(world.m[i / 4][i % 4], upright.m[i / 4][i % 4], 1e-4) << i;
}

TEST_F(BallTest, OnAGoalLevelOnlyRolledOutBallsFillTheFlaskInEveryMode) {
  struct GoalRow {
    int mode;
    int32_t goal;
    int32_t total;  // the length of the level's chain texts
    float flask;
  };
  // With goal 1 and a total of 60 all four modes add the same 0.5, so the way a ball dies makes no
  // difference. Goal 0 and a total of 0 both add nothing.
  const GoalRow rows[] = {
      {0, 1, 60, 0.5f}, {1, 1, 60, 0.5f}, {2, 1, 60, 0.5f}, {10, 1, 60, 0.5f},
      {1, 0, 60, 0.0f}, {0, 0, 60, 0.0f},  // a ball the player shot in
      {1, 1, 0, 0.0f},   // no chain texts: nothing to divide by
  };
  Level().SCORE_LEVEL = 1.0f;
  player->levelKey.goalKind = 2;
  for (const GoalRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "mode " << row.mode << " goal " << row.goal << " total " << row.total);
    CGamePlay::Instance()->BossChainsOf(kKey).total = row.total;
    CBall* ball = LooseBall(0x01);
    ball->goal = row.goal;
    // The fill carries over from row to row, so the gain is measured as a difference. The portions
    // are emptied so that the last check sees this kill alone.
    const float before = player->flaskFill;
    player->flaskPortions.clear();
    ball->Kill(row.mode);
    EXPECT_LT(ball->state, 0);
    EXPECT_NEAR(player->flaskFill - before, row.flask, 1e-5);
    EXPECT_FALSE(player->flaskPortions.empty()) << "the flask is given its share, even 0";
  }
}

}  // namespace
