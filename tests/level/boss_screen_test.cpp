// A boss level as the player sees it on the headless harness: the stage's snake rolling round
// its loop, a shot with its glowing trail flying at the launcher, the hit answered with
// "BOSS_POPAL", and the last stage's wings. Screenshots are saved ($ORMEL_SCREENSHOT_DIR, else
// the tests' scratch folder) and read where the parts and the shot are.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "chain/ball/ball.h"
#include "chain/boss/fire_ball.h"
#include "chain/boss/snake_part.h"
#include "engine/random.h"
#include "tests/level/level_mode_fixture.h"
#include "tests/level/screen_checks.h"

namespace {

class BossScreenTest : public LevelModeTest {
protected:
    // Into the stage's boss level and play until the whole snake is on its loop.
    CCoolChain* Boss(int stage)
    {
        SeedGameRand(19);
        Reenter(CLevelKey{stage, 10, 1});
        PlayFromStart();
        CCoolChain* chain = nullptr;
        EXPECT_TRUE(h.RunUntil([&](GameHarness&) {
            chain = Chain(0);
            return chain && chain->first && chain->first->distance > 150.0f;
        }, 1500));
        // No shot of its own while the test scripts one.
        if (chain) {
            chain->bossState = CCoolChain::kBossCruise;
            chain->bossCruise = 100.0f;
        }
        return chain;
    }

    // How many pixels within r of (x, y) change when the object is not drawn (it stays hidden
    // one frame whatever the chain asks).
    int DrawnNear(CGameObject& object, float x, float y, int r)
    {
        std::vector<uint32_t> without, with;
        object.enable = 0;
        h.RunFrames(1);
        EXPECT_TRUE(h.ReadPixels(without));
        object.enable = 1;
        h.RunFrames(1);
        EXPECT_TRUE(h.ReadPixels(with));
        int n = 0;
        for (int py = std::max(0, int(y) - r); py < std::min(600, int(y) + r); ++py)
            for (int px = std::max(0, int(x) - r); px < std::min(800, int(x) + r); ++px) {
                const size_t i = static_cast<size_t>(py) * 800 + px;
                const uint32_t a = without[i], b = with[i];
                int d = 0;
                for (int shift : {0, 8, 16})
                    d += std::abs(int((a >> shift) & 255) - int((b >> shift) & 255));
                n += d > 40 ? 1 : 0;
            }
        return n;
    }
};

TEST_F(BossScreenTest, TheStageOneSnakeCirclesAndItsShotFliesAtTheLauncherAndHits)
{
    CCoolChain* chain = Boss(1);
    ASSERT_TRUE(chain);
    ASSERT_TRUE(chain->boss);
    EXPECT_TRUE(h.Screenshot(ShotPath("boss_snake.png")));
    CSnakePart* head = chain->headPart.Get();
    CSnakePart* tip = chain->tailParts[3].Get();
    ASSERT_TRUE(head && tip);
    EXPECT_EQ(head->textureName, "Graphics\\Boss_golova_01");
    EXPECT_GT(DrawnNear(*head, head->posX, head->posY, 20), 300) << "the head where it is laid";
    EXPECT_GT(DrawnNear(*tip, tip->posX, tip->posY, 10), 40) << "the tail's tip behind the rear ball";
    EXPECT_EQ(chain->last->visible, 0) << "the neck ring covers the front ball";

    // A red ball fired at the launcher.
    RecordSounds();
    chain->bossDice = [] { return 0; };
    chain->PickBossBall();
    CBall* picked = chain->bossPickedBall.Get();
    ASSERT_TRUE(picked);
    picked->SetKind(0x01);
    chain->BossShoot();
    EXPECT_EQ(CountSounds("BOSS_SHOT_1"), 2);
    h.RunFrames(1);
    CFireBall* shot = nullptr;
    for (CGameObject* o : h.App().GetObjectManager()->GetLayer(13))
        if (auto* s = dynamic_cast<CFireBall*>(o))
            shot = s;
    ASSERT_TRUE(shot);
    ObjectHandle<CFireBall> handle = MakeHandle(shot);
    h.RunFrames(25);
    ASSERT_FALSE(handle.Expired());
    EXPECT_TRUE(h.Screenshot(ShotPath("boss_shot.png")));
    // Its trail glows along the line it came: around the shot and a little behind it.
    CParticleSystem* trail = handle->Trail();
    ASSERT_TRUE(trail);
    const float bx = handle->posX - handle->velocityX * 0.1f, by = handle->posY - handle->velocityY * 0.1f;
    EXPECT_GT(DrawnNear(*trail, bx, by, 10), 60) << "the trail 20 px behind the shot";

    const int before = CountSounds("BOSS_POPAL");
    ASSERT_TRUE(h.RunUntil([&](GameHarness&) { return CountSounds("BOSS_POPAL") > before; }, 400));
    EXPECT_EQ(CountSounds("BOSS_POPAL"), 1);
    EXPECT_TRUE(handle.Expired() || handle->IsDead()) << "the level kills the shot that hit";
    EXPECT_EQ(level->State(), kLevelBossHit);
}

TEST_F(BossScreenTest, WhenOnlyItsHeadIsLeftTheNextSnakeRollsInUntilAllAreBeaten)
{
    CCoolChain* chain = Boss(1);
    ASSERT_TRUE(chain);
    const size_t snakes = CGamePlay::Instance()->CurrentBossChains().chains.size();
    ASSERT_GE(snakes, 2u);
    for (size_t n = 1; n <= snakes; ++n) {
        SCOPED_TRACE(n);
        ASSERT_EQ(chain->predefinedCounter, static_cast<int32_t>(n));
        // Everything but the head burst.
        while (chain->first && chain->first != chain->last)
            chain->RemoveBall(chain->first);
        h.RunFrames(2);
        if (n == snakes)
            break;
        ASSERT_EQ(level->State(), kLevelPlay);
        EXPECT_GT(chain->BallCount(), 10) << "the next snake rolls in";
        EXPECT_EQ(chain->bossState, CCoolChain::kBossEnter);
        EXPECT_EQ(chain->headPart.Get()->visible, 1);
    }
    EXPECT_EQ(level->State(), kLevelWon) << "all beaten";
}

TEST_F(BossScreenTest, EveryStagesBossRollsOntoItsLoopInItsOwnPictures)
{
    for (int stage = 1; stage <= 12; ++stage) {
        SCOPED_TRACE(stage);
        CCoolChain* chain = Boss(stage);
        ASSERT_TRUE(chain);
        EXPECT_TRUE(chain->boss);
        EXPECT_EQ(chain->headPart.Get()->textureName, CSnakePart::PictureName(CSnakePart::kHead, stage));
        EXPECT_EQ(chain->headPart.Get()->visible, 1);
        EXPECT_EQ(level->State(), kLevelPlay);
        EXPECT_FALSE(chain->IsBossChainTooLong()) << "its chain fits the loop";
    }
}

TEST_F(BossScreenTest, TheLastStagesSnakeSpreadsItsWingsOverItsFront)
{
    CCoolChain* chain = Boss(12);
    ASSERT_TRUE(chain);
    CSnakePart* wing = chain->wingPart.Get();
    ASSERT_TRUE(wing);
    EXPECT_TRUE(h.Screenshot(ShotPath("boss_wings.png")));
    EXPECT_EQ(wing->visible, 1);
    // The wings reach 30 to 50 px to either side of the path at the front ball.
    const float nx = -wing->directionY, ny = wing->directionX;
    const float len = std::hypot(nx, ny);
    ASSERT_GT(len, 0.0f);
    for (int side : {-1, 1}) {
        SCOPED_TRACE(side);
        const float x = wing->posX + side * 40.0f * nx / len, y = wing->posY + side * 40.0f * ny / len;
        EXPECT_GT(DrawnNear(*wing, x, y, 8), 20);
    }
    EXPECT_EQ(chain->tailParts[3].Get()->visible, 0);
}

}  // namespace
