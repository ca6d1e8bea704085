// The boss snake's parts laid along the chain, the parts themselves, and the lava runner.
#include <cmath>

#include "chain/boss/scorpion.h"
#include "chain/boss/snake_part.h"
#include "tests/chain/boss_scene.h"

namespace {

// Single precision is enough here, since the rotations below are compared within 1e-5 at the
// tightest.
constexpr float kPi = 3.14159265f;
constexpr BallKind R = 0x01, G = 0x02;

// SplitPath replaces the scene's path, so a test that needs the covered half calls it before
// Snake, whose Step already lays the parts along whatever path is there.
class SnakePartsTest : public BossScene {
 protected:
  // The straight path in two halves: under the scenery (value 5) from x 500 on.
  void SplitPath() {
    // The four points lie at about thirds of a straight 500 px line, so a distance along the path
    // is also its x: distance 428 lies at x 428.
    CPathSegment a, b;
    a.x0 = 0, a.y0 = 300, a.x1 = 166, a.y1 = 300, a.x2 = 333, a.y2 = 300, a.x3 = 500, a.y3 = 300;
    b = a;
    // The copy keeps y 300 and starts where the first half ends, so the two halves join without a
    // gap.
    b.x0 = 500, b.x1 = 666, b.x2 = 833, b.x3 = 1000;
    b.value = 5;
    path.Build({a, b});
  }
  // A chain of five at rest with its rear ball at 300, on the stage, laid after one frame.
  CCoolChain* Snake(int stage) {
    // The speed is zeroed for every difficulty, so the balls stay where ChainOf puts them and the
    // tests can work with fixed distances.
    for (DifficultyParams& d : CGamePlay::Instance()->GetLevelParams(kKey).difficulty) d.NORMAL_SPEED = 0;
    UseStage(stage);
    CCoolChain* c = ChainOf({R, G, R, G, R}, 300.0f);
    c->bossState = CCoolChain::kBossCruise;
    c->bossCruise = 100.0f;
    Step();
    return c;
  }
  // Where the path puts that distance, moved on by `lead` px.
  void ExpectAt(const CSnakePart* part, float distance, float lead = 0.0f) {
    // The lead is added to x alone, which is right only because these paths run straight towards
    // larger x.
    const CVector2 p = path.PointAt(distance);
    EXPECT_NEAR(part->posX, p.x + lead, 0.05f);
    EXPECT_NEAR(part->posY, p.y, 0.05f);
  }
};

TEST_F(SnakePartsTest, OnStageThreeANeckAndHeadCoverTheFrontBallAndThreePiecesTrailTheRear) {
  SplitPath();
  CCoolChain* c = Snake(3);
  // `last` is the front ball and `first` the rear one; `next` leads from rear to front. At 32 px a
  // ball the front stands at 300 + 4 x 32 = 428.
  const float front = c->last->distance;
  ASSERT_NEAR(front, 428.0f, 0.5f);
  CSnakePart* head = c->headPart.Get();
  ASSERT_TRUE(head && c->tailParts[3].Get());
  EXPECT_FALSE(c->wingPart.Get()) << "wings only on the last stage";
  EXPECT_EQ(c->last->visible, 0) << "the neck ring stands in its place";
  EXPECT_EQ(c->last->previous->visible, 1);
  const float rear = c->first->distance;
  // Piece 0 is the neck on the front ball. The other three follow the rear ball at 300, so they
  // lie at 268, 236 and 204, all short of the scenery at 500.
  const float expected[] = {front, rear - 32.0f, rear - 64.0f, rear - 96.0f};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    CSnakePart* tail = c->tailParts[i].Get();
    EXPECT_EQ(tail->visible, 1);
    ExpectAt(tail, expected[i]);
    // Each piece shows its own 44 px row of one shared picture: 0, 44, 88 and 132.
    EXPECT_FLOAT_EQ(tail->sourceY, 44.0f * i);
    EXPECT_FLOAT_EQ(tail->rotation, 0.0f);
    EXPECT_EQ(tail->layer, 11);
    EXPECT_EQ(tail->textureName, "Graphics\\Boss_hvost_03");
  }
  // The head is drawn 27 px ahead of the front ball; 32 px on it lies under the scenery.
  EXPECT_EQ(head->visible, 1);
  // 428 + 27 puts the head at x 455.
  ExpectAt(head, front, 27.0f);
  EXPECT_EQ(head->textureName, "Graphics\\Boss_golova_03");
  EXPECT_EQ(head->layer, 11);
  c->first->distance = 440.0f;  // every ball 140 px further on, the front ball at 568
  // Walking from the rear, each ball takes its place from the one just moved, so the 32 px spacing
  // holds: 440, 472, 504, 536, 568.
  for (CBall* b = c->first->next; b; b = b->next) b->distance = b->previous->distance + 32.0f;
  c->UpdateMovement(0.0f);
  c->PlaceSnakeParts();
  scene.Update(&frame, 0);
  // The neck at 568 is covered too, but the first trailing piece, at 440 - 32 = 408, is not. Each
  // part takes its layer from its own place, so one snake can lie on both layers at once.
  EXPECT_EQ(head->layer, 9) << "under the scenery past x 500";
  EXPECT_EQ(c->tailParts[0].Get()->layer, 9);
  EXPECT_EQ(c->tailParts[1].Get()->layer, 11);
}

// A far distance (a damaged save, a long run) once hung the game: subtracting one loop length
// at a time does not shrink a float that large.
TEST_F(SnakePartsTest, AFarDistanceWrapsOntoTheLoopAtOnce) {
  SplitPath();
  CCoolChain* c = Snake(3);
  // Near 1e30 neighbouring floats are about 7.6e22 apart, so taking off 32 or a whole loop length
  // gives back the same number.
  for (CBall* b = c->first; b; b = b->next) b->distance = 1.0e30f;
  c->PlaceSnakeParts();
  // fmod finds the remainder exactly and in one call, so the expected place is known to the pixel
  // even from such a distance.
  const float wrapped = std::fmod(1.0e30f - 32.0f, path.length);
  ExpectAt(c->tailParts[1].Get(), wrapped);
}

TEST_F(SnakePartsTest, OnTheLastStageWingsCoverTheFrontBallAndThreePiecesTrail) {
  CCoolChain* c = Snake(12);
  CSnakePart* wing = c->wingPart.Get();
  ASSERT_TRUE(wing);
  EXPECT_EQ(wing->textureName, "Graphics\\Boss_wing_12");
  EXPECT_EQ(wing->visible, 1);
  ExpectAt(wing, c->last->distance);
  EXPECT_EQ(c->last->visible, 0);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    CSnakePart* tail = c->tailParts[i].Get();
    // There is no neck on this stage, so piece 0 already trails the rear ball: 268, 236 and 204
    // for pieces 0 to 2, while the picture rows still follow the index.
    ExpectAt(tail, c->first->distance - 32.0f * (i + 1));
    EXPECT_FLOAT_EQ(tail->sourceY, 44.0f * i);
    EXPECT_EQ(tail->visible, 1);
    EXPECT_EQ(tail->textureName, "Graphics\\Boss_hvost_12");
  }
  EXPECT_EQ(c->tailParts[3].Get()->visible, 0) << "a fourth piece would sit at the corner";
  EXPECT_EQ(c->headPart.Get()->textureName, "Graphics\\Boss_golova_12");
  // Beaten: only the head's ball is left, and the whole snake goes, wings too.
  while (c->first != c->last) c->RemoveBall(c->first);
  // The loop takes balls from the rear until one is left, and a boss chain counts as cleared with
  // that one still in it. No frame is stepped before the checks below, so the parts must be hidden
  // by then.
  EXPECT_TRUE(c->IsCleared());
  EXPECT_EQ(c->headPart.Get()->visible, 0);
  EXPECT_EQ(wing->visible, 0);
  for (const auto& tail : c->tailParts) EXPECT_EQ(tail.Get()->visible, 0);
}

TEST_F(SnakePartsTest, AnOrdinaryChainKeepsItsPartsHidden) {
  // BossScene sets up a boss level, so both settings are turned off before ChainOf makes the
  // chain.
  CGamePlay::Instance()->GetLevelParams(kKey).key.goalKind = 0;
  CGamePlay::Instance()->GetLevelParams(kKey).bossLevel = false;
  CCoolChain* c = ChainOf({R, G, R}, 300.0f);
  Step();
  EXPECT_FALSE(c->boss);
  // The parts exist on an ordinary chain as well; they are hidden, not missing.
  EXPECT_EQ(c->headPart.Get()->visible, 0);
  for (const auto& tail : c->tailParts) EXPECT_EQ(tail.Get()->visible, 0);
  EXPECT_EQ(c->last->visible, 1);
}

TEST_F(SnakePartsTest, APartTurnsItsDirectionIntoARotationAndTheHeadLeadsBy27) {
  struct Row {
    int kind;
    float dx, dy, rotation, x, y;
  };
  // A direction of (0, 1) gives -pi/2. The head's (0, 2) moves it 27 px and not 54, so the length
  // of the direction does not count. A zero direction leaves rotation 0 and no lead.
  const Row rows[] = {{CSnakePart::kTail, 1, 0, 0.0f, 100, 100},
                      {CSnakePart::kTail, 0, 1, -kPi / 2, 100, 100},
                      {CSnakePart::kHead, 0, 2, -kPi / 2, 100, 127},
                      {CSnakePart::kHead, 0, 0, 0.0f, 100, 100}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    auto* part = static_cast<CSnakePart*>(scene.CreateObject(12, kTypeSnakePart));
    part->Create(row.kind);
    // Update starts from the laid point and writes the drawn one, which differs from it only for
    // the head.
    part->laidX = part->laidY = 100.0f;
    part->directionX = row.dx;
    part->directionY = row.dy;
    part->Update(&frame);
    EXPECT_NEAR(part->rotation, row.rotation, 1e-5f);
    EXPECT_NEAR(part->posX, row.x, 1e-4f);
    EXPECT_NEAR(part->posY, row.y, 1e-4f);
    part->Kill();
  }
}

TEST_F(SnakePartsTest, TheRunnerTurnsItsPicturesAsItRunsAndSpraysOnlyWhileShown) {
  auto* runner = static_cast<CScorpion*>(scene.CreateObject(9, kTypeScorpion));
  runner->Create();
  // Hidden before its first update, so the spray can be checked at rest before the runner is
  // shown.
  runner->SetVisible(0);
  frame.timeReset = 0;
  scene.Update(&frame, 0);  // filed
  scene.Update(&frame, 0);  // its clock starts
  CParticleSystem* spray = runner->Spray();
  ASSERT_TRUE(spray);
  EXPECT_EQ(spray->Name(), "Particles\\SbonusLavaRun.prs");
  EXPECT_EQ(spray->Simulation().emitting, 0);
  runner->speed = 900.0f;
  runner->SetVisible(1);
  runner->SetPosition(200, 250);
  runner->rotation = 1.0f;
  Step(0.1f);
  // 2 x 0.1 x 900 / 34 radians: about 52.9 a second.
  EXPECT_NEAR(runner->phase, 5.294f, 1e-3f);
  // 25 fits 30 pictures to a turn: 5.294 / 6.283 x 30 = 25.3, cut to 25.
  EXPECT_EQ(runner->state, 25);
  EXPECT_FLOAT_EQ(runner->sourceY, 34.0f * 25);
  EXPECT_EQ(spray->Simulation().emitting, 1);
  EXPECT_FLOAT_EQ(spray->posX, 200.0f);
  // The spray is turned a quarter turn from the runner.
  EXPECT_FLOAT_EQ(spray->rotation, 1.0f + kPi / 2);
  Step(0.1f);
  // Twice 5.294 is 10.588, past 6.283. The phase goes to 0 and does not keep the 4.305 left over.
  EXPECT_FLOAT_EQ(runner->phase, 0.0f) << "past 2 pi the wheel starts again";
  runner->SetVisible(0);
  Step(0.02f);
  EXPECT_EQ(spray->Simulation().emitting, 0);
}

TEST_F(SnakePartsTest, TheLavaRunRacesTheChainsRunnerBackAlongThePath) {
  CGamePlay::Instance()->GetLevelParams(kKey).key.goalKind = 0;
  CGamePlay::Instance()->GetLevelParams(kKey).bossLevel = false;
  CCoolChain* c = ChainOf({R, G, R}, 100.0f);
  CScorpion* runner = c->Runner();
  ASSERT_TRUE(runner);
  EXPECT_EQ(runner->visible, 0);
  c->StartLavaRun();
  Step(0.1f);
  EXPECT_EQ(runner->visible, 1);
  EXPECT_NEAR(runner->posX, path.PointAt(c->lavaPosition).x, 0.05f);
  // The path runs towards larger x, which is rotation 0, so running back is half a turn.
  EXPECT_NEAR(runner->rotation, -kPi, 1e-5f) << "facing back along the path";
  EXPECT_FLOAT_EQ(runner->speed, 900.0f);
  // The limit of 60 steps makes a run that does not end fail the test instead of hanging it.
  for (int i = 0; i < 60 && c->lavaRun; ++i) Step(0.05f);
  EXPECT_FALSE(c->lavaRun);
  EXPECT_EQ(runner->visible, 0);
}

}  // namespace
