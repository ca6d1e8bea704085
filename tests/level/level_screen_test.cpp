// What the player sees of a level's life on the headless harness: the start box over the
// darkened scene, play with a floating score, the pause, game over and a help picture. Each
// screenshot is saved ($ORMEL_SCREENSHOT_DIR, else the tests' scratch folder) and read at
// computed positions.
#include <vector>

#include "chain/launcher/traveler.h"
#include "level/mode/level_furniture.h"
#include "platform/key_codes.h"
#include "tests/level/level_mode_fixture.h"
#include "tests/level/screen_checks.h"

namespace {

class LevelScreenTest : public LevelModeTest {
protected:
    // The screen after the start box and some frames of play.
    std::vector<uint32_t> PlayFor(int frames)
    {
        PlayFromStart();
        h.RunFrames(frames);
        return Pixels();
    }
};

// The scene's corner above the panel, away from every box.
constexpr int kCorner[4] = {20, 40, 180, 160};

TEST_F(LevelScreenTest, TheStartBoxDarkensTheSceneAndShowsItsPanel)
{
    h.RunFrames(3);
    h.RunFrames(60);  // the box fades in
    const std::vector<uint32_t> box = Shot("level_start_box.png");
    h.Click(400, 300);
    ASSERT_TRUE(h.RunUntil([this](GameHarness&) { return level->State() == kLevelPlay; }, 600));
    h.RunFrames(120);  // the overlay fades out, the chains roll in
    const std::vector<uint32_t> play = Shot("level_play.png");
    const int dark = MeanLuma(box, kCorner[0], kCorner[1], kCorner[2], kCorner[3]);
    const int light = MeanLuma(play, kCorner[0], kCorner[1], kCorner[2], kCorner[3]);
    EXPECT_LT(dark * 2, light) << "the overlay stands at 0.75 behind the box";
    // The box's panel (376 x 141 at the centre) over the scene.
    EXPECT_GT(Changed(box, play, 230, 240, 570, 360), 20000);
}

TEST_F(LevelScreenTest, AFloatingScoreRisesOverThePlay)
{
    const std::vector<uint32_t> before = PlayFor(60);
    const float target = GetPlayerInfo()->score.target;
    // Where the reward of a chain's end would stand, in the open.
    CreateFloatingScore(h.App().GetObjectManager(), 400.0f, 220.0f, 12340);
    h.RunFrames(3);
    const std::vector<uint32_t> after = Shot("level_floating_score.png");
    EXPECT_FLOAT_EQ(GetPlayerInfo()->score.target, target + 1234.0f);
    // "1234" from x 400 to the right, from 2 px above to 12 px below its y (which rises 100 px/s).
    EXPECT_GT(Changed(before, after, 398, 200, 440, 236), 40);
    EXPECT_LT(Changed(before, after, 340, 200, 396, 236), 5) << "nothing left of its x";
}

TEST_F(LevelScreenTest, SpaceShowsThePauseBoxAndGameOverItsOwn)
{
    const std::vector<uint32_t> play = PlayFor(30);
    h.KeyDown(kKeySpace);
    h.RunFrames(1);
    h.KeyUp(kKeySpace);
    h.RunFrames(90);
    ASSERT_EQ(level->State(), kLevelPause);
    const std::vector<uint32_t> pause = Shot("level_pause.png");
    EXPECT_LT(MeanLuma(pause, kCorner[0], kCorner[1], kCorner[2], kCorner[3]) * 2,
              MeanLuma(play, kCorner[0], kCorner[1], kCorner[2], kCorner[3]));
    EXPECT_GT(Changed(play, pause, 230, 240, 570, 360), 20000);

    h.KeyDown(kKeySpace);
    h.RunFrames(1);
    h.KeyUp(kKeySpace);
    h.RunFrames(2);
    GetPlayerInfo()->lives = 0;
    level->SetState(kLevelLifeLost);
    h.RunFrames(90);
    ASSERT_EQ(level->State(), kLevelGameOver);
    const std::vector<uint32_t> over = Shot("level_game_over.png");
    // One line of text, centred at y 290; the pause box had three.
    EXPECT_GT(Changed(pause, over, 250, 300, 550, 320), 50);
}

TEST_F(LevelScreenTest, AHelpPictureStandsWhereItIsShownWithoutDarkening)
{
    const std::vector<uint32_t> play = PlayFor(30);
    GetPlayerInfo()->hintBits = 0;
    Chain(0)->RemoveAllBalls();
    Chain(0)->rearDistance = 500.0f;
    h.RunFrames(60);
    ASSERT_EQ(level->State(), kLevelHelpPage);
    ASSERT_EQ(level->HelpPageNumber(), 0);
    const std::vector<uint32_t> help = Shot("level_help_page.png");
    EXPECT_GT(Changed(play, help, 300, 250, 500, 350), 10000) << "the page at the centre";
    EXPECT_NEAR(MeanLuma(help, kCorner[0], kCorner[1], kCorner[2], kCorner[3]),
                MeanLuma(play, kCorner[0], kCorner[1], kCorner[2], kCorner[3]), 12)
        << "the scene behind is not darkened";
}

TEST_F(LevelScreenTest, TheEscMenuShowsOverTheFrozenDarkenedLevel)
{
    const std::vector<uint32_t> play = PlayFor(60);
    h.KeyDown(kKeyEscape);
    h.RunFrames(1);
    h.KeyUp(kKeyEscape);
    h.RunFrames(90);  // the menu fades in, the overlay darkens
    ASSERT_EQ(level->State(), kStatePauseMenu);
    const std::vector<uint32_t> menu = Shot("level_esc_menu.png");
    h.RunFrames(20);
    std::vector<uint32_t> later;
    ASSERT_TRUE(h.ReadPixels(later));
    EXPECT_LT(MeanLuma(menu, kCorner[0], kCorner[1], kCorner[2], kCorner[3]) * 2,
              MeanLuma(play, kCorner[0], kCorner[1], kCorner[2], kCorner[3]));
    // The menu's panel about the centre, its four buttons inside.
    EXPECT_GT(Changed(play, menu, 300, 220, 500, 380), 15000);
    // The frozen scene: the chains do not roll on (the cursor and the menu's effect aside).
    EXPECT_LT(Changed(menu, later, 0, 0, 800, 180), 50);
}

}  // namespace
