/*
 * Drives the level mode frame by frame through clicks, key presses and posted events, and checks
 * its state, sounds, effects and player record as it goes. Many tests pick a level with FindLevel,
 * load it with Reenter, go on to play with PlayFromStart, then force the moment of interest by
 * SetState or by editing a chain or the player record before running the next frames. The player
 * record is reached through the global GetPlayerInfo, so tests write the fields they depend on
 * first. Durations are measured by counting frames and multiplying by kGameStep, with a few steps
 * of tolerance. The frame counts matter: many effects of an input or a state show up only one or
 * two frames later.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "chain/ase_shape_paths.h"
#include "chain/ball/ball.h"
#include "chain/bonus/crystal.h"
#include "chain/launcher/traveler.h"
#include "engine/message_record.h"
#include "engine/object_factory.h"
#include "level/mode/level_files.h"
#include "menus/hiscore/hi_score.h"
#include "menus/shop/menu_upgrade.h"
#include "menus/wall/wall_statistica.h"
#include "menus/map/map_mode.h"
#include "platform/key_codes.h"
#include "tests/level/level_mode_fixture.h"
#include "tests/support/dialog_buttons.h"
#include "tests/support/main_menu_steps.h"

namespace {

// A saved chain of one ball per colour a little way onto the path.
std::vector<BallDesc> ShortSavedChain()
{
    // Gives kinds 1, 2 and 4 at distances 40, 72 and 104. The balls are 32 px apart, and only the
    // first is marked as a segment head, so the three form one unbroken segment.
    std::vector<BallDesc> balls;
    for (int i = 0; i < 3; ++i) {
        BallDesc b;
        b.kind = 1u << i;
        b.distance = 40.0f + 32.0f * static_cast<float>(i);
        b.segmentHead = i == 0 ? 1 : 0;
        balls.push_back(b);
    }
    return balls;
}

// Builds a record flagged as an event. The sender defaults to 0; the rows of EventTable that send
// code 3 or 5 pass 0xFFFF instead.
MessageRecord Record(int32_t value, int32_t value2, int32_t code, int32_t sender = 0)
{
    MessageRecord r;
    r.hasEvent = 1;
    r.value = value;
    r.value2 = value2;
    r.eventCode = code;
    r.senderId = sender;
    return r;
}

// --- Enter and Leave -----------------------------------------------------------------------

TEST_F(LevelModeTest, EnterPlacesThreeIdleWarningEffectsPerPathBeforeItsEnd)
{
    // Both path counts are tried, since the slots up to kMaxPaths beyond the level's own paths
    // must answer null for all three effect numbers.
    for (size_t paths : {1u, 2u}) {
        CLevelKey key;
        ASSERT_TRUE(FindLevel(paths, 0, &key)) << paths;
        Reenter(key);
        ASSERT_EQ(level->PathCount(), paths);
        for (size_t i = 0; i < CLevelMode::kMaxPaths; ++i) {
            for (int n = 0; n < 3; ++n) {
                CParticleSystem* effect = level->EndPathEffect(static_cast<int>(i), n);
                if (i >= paths) {
                    EXPECT_EQ(effect, nullptr);
                    continue;
                }
                ASSERT_NE(effect, nullptr);
                EXPECT_EQ(effect->Name(), "Particles\\EndPath" + std::to_string(n + 1) + ".prs");
                EXPECT_EQ(effect->Simulation().emitting, 0);
                const CBezierPath& path = level->Path(static_cast<int>(i));
                // The effects sit 48 px before the path's end. The angle takes x before y in atan2
                // and then adds a quarter turn: a tangent of (0, 1) gives 0 + 1.5708, and a
                // tangent of (1, 0) gives 1.5708 + 1.5708, a half-turn.
                const CVector2 p = path.PointAt(path.Length() - 48.0f);
                const CVector2 t = path.TangentAt(path.Length() - 48.0f);
                EXPECT_FLOAT_EQ(effect->posX, p.x);
                EXPECT_FLOAT_EQ(effect->posY, p.y);
                EXPECT_FLOAT_EQ(effect->rotation, std::atan2(t.x, t.y) + 1.5707964f);
            }
        }
        EXPECT_EQ(level->State(), kLevelStart);
        EXPECT_EQ(level->StartBonusFlag(), 1);
        EXPECT_EQ(level->LevelSettings()->key.world, key.world);
    }
}

TEST_F(LevelModeTest, ASavedChainMeansNoStartBonusAndItsChainsComeBehindTheBox)
{
    // The lambda plants the saved chain that the entry has to find. The bonus flag is checked
    // before a frame has run, so it is settled by the entry itself.
    Reenter(CLevelKey{1, 1, 0}, [] { GetPlayerInfo()->savedChains[0] = ShortSavedChain(); });
    EXPECT_EQ(level->StartBonusFlag(), 0);
    const int chainsBefore = GetPlayerInfo()->chains;
    h.RunFrames(1);
    ASSERT_NE(Chain(0), nullptr) << "sub-phase 1 makes the chains";
    // The chain counter rises by one for each path, even though only slot 0 was given saved balls.
    EXPECT_EQ(GetPlayerInfo()->chains, chainsBefore + static_cast<int>(level->PathCount()));
    h.RunFrames(2);
    EXPECT_EQ(level->PauseFlag(), 1);
    h.Click(400, 300);
    h.RunFrames(2);
    EXPECT_EQ(level->State(), kLevelPlay) << "no start run";
}

TEST_F(LevelModeTest, GeometryWithoutPathsIsRefusedAndBeyondTwoIsCut)
{
    CLevelKey key;
    ASSERT_TRUE(FindLevel(2, 0, &key));
    // The first shape is added a second time to a two-path level, so the record holds one path
    // more than the level may play.
    Reenter(key, [&] {
        CLevelParams& record = CGamePlay::Instance()->GetLevelParams(key);
        record.shapes.push_back(record.shapes.front());
    });
    EXPECT_EQ(level->PathCount(), 2u) << "a third path is not played";

    // With no shapes at all there is nothing to play, and within two frames the game must be back
    // in the main menu.
    Reenter(key, [&] { CGamePlay::Instance()->GetLevelParams(key).shapes.clear(); });
    h.RunFrames(2);
    EXPECT_EQ(h.ModeIndex(), kModeMenu);
}

TEST_F(LevelModeTest, LeaveForTheMapResetsTheLevelStateAndStoresNoChains)
{
    // The flask gets a fill other than zero so that the reset on leaving can be seen. Both save
    // slots must stay empty although chains were in play.
    PlayFromStart();
    GetPlayerInfo()->flaskFill = 5.0f;
    h.App().RequestStartMode(kModeMap);
    h.RunFrames(1);
    EXPECT_EQ(GetPlayerInfo()->flaskFill, 0.0f);
    EXPECT_TRUE(GetPlayerInfo()->savedChains[0].empty());
    EXPECT_TRUE(GetPlayerInfo()->savedChains[1].empty());
}

// --- Life cycle ------------------------------------------------------------------------------

TEST_F(LevelModeTest, TheStartBoxWaitsForAClickNotTheOneOfItsOwnFrame)
{
    // Recording starts before the first frame, so that the LEVEL_START sound of the box is
    // counted.
    RecordSounds();
    h.RunFrames(2);
    EXPECT_EQ(level->StartSubPhase(), 3);
    h.Click(400, 300);  // lands on the sub-phase-3 frame, which clears it
    h.RunFrames(1);
    EXPECT_EQ(level->StartSubPhase(), 0);
    EXPECT_EQ(CountSounds("LEVEL_START"), 1);
    EXPECT_EQ(level->PauseFlag(), 1);
    EXPECT_EQ(level->InfoText(0), "Level 1-1");
    EXPECT_EQ(CountEffects("Particles\\Menu_start_level.prs"), 1);
    // Twenty frames without new input show that the earlier click was dropped and not kept for
    // later. Only the second click, made while the box is already waiting, starts the run.
    h.RunFrames(20);
    EXPECT_EQ(level->State(), kLevelStart);
    EXPECT_EQ(Chain(0), nullptr) << "with the start bonus the chains wait for its run";
    EXPECT_EQ(CountSounds("LEVEL_START_BONUS"), 0);
    h.Click(400, 300);
    h.RunFrames(2);
    EXPECT_EQ(level->State(), kLevelStartRun);
    EXPECT_EQ(CountSounds("LEVEL_START_BONUS"), 1);
    EXPECT_EQ(CountSounds("LEVEL_START"), 1);
}

TEST_F(LevelModeTest, TheStartRunTakesEachPathAtThreeThousandPixelsASecond)
{
    CLevelKey key;
    ASSERT_TRUE(FindLevel(2, 0, &key));
    Reenter(key);
    h.RunFrames(3);
    h.Click(400, 300);
    ASSERT_TRUE(h.RunUntil([this](GameHarness&) { return level->State() == kLevelStartRun; }, 10));
    // The run takes the paths one after the other, so its time follows from the sum of both
    // lengths: 6000 px in total would take 2 s.
    const float total = level->Path(0).Length() + level->Path(1).Length();
    int frames = 0;
    // The cap of 1000 frames turns a state that never ends into a failed check instead of a
    // hanging test.
    while (level->State() == kLevelStartRun && frames < 1000) {
        h.RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(level->State(), kLevelPlay);
    EXPECT_NEAR(frames * kGameStep, total / 3000.0f, 3 * kGameStep);
    EXPECT_NE(Chain(0), nullptr);
    EXPECT_NE(Chain(1), nullptr);
    EXPECT_EQ(level->ScoreRunEffect(), nullptr);
}

TEST_F(LevelModeTest, TheFlaskIsFullOnlyAboveItsCapacity)
{
    PlayFromStart();
    // INC_KOLBA is the capacity that the fill is compared with. The comparison is strict: a fill
    // equal to it goes on without a win, and one more wins in the next frame.
    const float capacity = level->LevelSettings()->GetDifficultyParams()->INC_KOLBA;
    for (int i = 0; i < 2; ++i)
        if (CCoolChain* chain = Chain(i))
            chain->RemoveAllBalls();
    GetPlayerInfo()->flaskFill = capacity;
    h.RunFrames(1);
    EXPECT_NE(level->State(), kLevelWon) << "a fill equal to the capacity is not full";
    // The chains are emptied again because the frame just run may have brought new balls in.
    for (int i = 0; i < 2; ++i)
        if (CCoolChain* chain = Chain(i))
            chain->RemoveAllBalls();
    GetPlayerInfo()->flaskFill = capacity + 1.0f;
    h.RunFrames(1);
    EXPECT_EQ(level->State(), kLevelWon);
    EXPECT_EQ(CountEffects("Particles\\Fullscala.prs"), 1);
}

TEST_F(LevelModeTest, ALifeLostRestartsTheLevelSavedWithoutChains)
{
    UsePlayerFile();
    PlayFromStart();
    // The life is taken first and the outcome chosen afterwards: 1 becomes 0 and the level
    // restarts, while in the next test 0 becomes -1 and the game is over.
    GetPlayerInfo()->lives = 1;
    // A chain is put in the save slot so that its removal can be checked, both in the live record
    // and in the stored one.
    GetPlayerInfo()->savedChains[0] = ShortSavedChain();
    RecordSounds();
    level->SetState(kLevelLifeLost);
    h.RunFrames(1);
    EXPECT_EQ(CountSounds("LIFELOST"), 1);
    EXPECT_EQ(CountSounds("GAME_OVER"), 0);
    EXPECT_EQ(GetPlayerInfo()->lives, 0);
    EXPECT_EQ(level->State(), kLevelStart);
    EXPECT_EQ(level->PauseFlag(), 1);
    EXPECT_TRUE(GetPlayerInfo()->savedChains[0].empty());
    EXPECT_EQ(Chain(0), nullptr);
    EXPECT_EQ(CountEffects("Particles\\Menu_loose.prs"), 1);
    // The stored copy is read back as well, since the loss has to be saved in the same frame in
    // which the life is taken.
    const CPlayerInfo stored = StoredRecord();
    EXPECT_EQ(stored.lives, 0);
    EXPECT_TRUE(stored.savedChains[0].empty());
    h.RunFrames(1);
    EXPECT_NE(Chain(0), nullptr) << "no start bonus the second time: new chains at once";
}

TEST_F(LevelModeTest, TheLastLifeLostIsGameOverThenTheHiScoreRowAndTheMainMenu)
{
    UsePlayerFile();
    PlayFromStart();
    // The score, the lives and the flask get values that differ from a fresh record. The score
    // must reappear in the hi-score row, and the other two must be back at their defaults at the
    // end.
    GetPlayerInfo()->score.Reset(1234.0f);
    GetPlayerInfo()->lives = 0;
    GetPlayerInfo()->flaskFill = 7.0f;
    RecordSounds();
    level->SetState(kLevelLifeLost);
    h.RunFrames(1);
    EXPECT_EQ(level->State(), kLevelGameOver);
    EXPECT_EQ(CountSounds("GAME_OVER"), 1);
    EXPECT_EQ(CountSounds("LIFELOST"), 0);
    EXPECT_EQ(level->InfoText(0), "GAME OVER");
    EXPECT_EQ(GetPlayerInfo()->lives, -1);
    h.RunFrames(10);
    EXPECT_EQ(level->State(), kLevelGameOver) << "the box waits for the player";
    h.Click(400, 300);
    // One click closes the box and leads to the table. The state is still kLevelHiScores after
    // four frames, so the table does not close by itself or with that same click.
    h.RunFrames(4);
    EXPECT_EQ(level->State(), kLevelHiScores) << "the hi-score table waits for its OK";
    ASSERT_NE(level->HiScoreMenu(), nullptr);
    EXPECT_EQ(level->HiScoreMenu()->layer, 26);
    ClickItem(h, *level->HiScoreMenu()->okButton.Get());
    h.RunFrames(4);
    EXPECT_EQ(h.ModeIndex(), kModeMenu);
    const std::vector<HiScoreRecord> rows = GetProfileManager()->ReadHiScores();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "Tester");
    EXPECT_EQ(rows[0].score, 1234);
    // After a game over the player record starts anew: lives return to the default instead of
    // staying at -1, the flask is empty and one flask portion is left.
    EXPECT_EQ(GetPlayerInfo()->lives, CPlayerInfo::kDefaultLives);
    EXPECT_EQ(GetPlayerInfo()->flaskFill, 0.0f) << "the next level starts with an empty flask";
    EXPECT_EQ(GetPlayerInfo()->flaskPortions.size(), 1u);
}

TEST_F(LevelModeTest, TheLevelEndPlaysOutInThreePointEightSeconds)
{
    PlayFromStart();
    RecordSounds();
    level->SetState(kLevelEnd);
    // Frames are counted from 1, so a soundFrame of 0 can stand for "not heard yet", and the test
    // inside the loop keeps only the first frame with the sound.
    int frames = 0;
    int soundFrame = 0;
    while (level->State() == kLevelEnd && frames < 1000) {
        h.RunFrames(1);
        ++frames;
        if (!soundFrame && CountSounds("LEVEL_END"))
            soundFrame = frames;
    }
    EXPECT_NEAR(soundFrame * kGameStep, 2.6, 2 * kGameStep) << "LEVEL_END";
    EXPECT_EQ(CountSounds("LEVEL_END"), 1);
    EXPECT_NEAR(frames * kGameStep, 3.8, 2 * kGameStep);
    EXPECT_EQ(CountSounds("DIALOG"), 1) << "the statistics' music starts with the state";
    // From here the player's own clicks carry the level on: OK on the statistics wall opens the
    // upgrade shop, and its CONTINUE button leads to the map.
    h.RunFrames(5);
    EXPECT_EQ(level->State(), kLevelStatistics) << "the statistics wall waits for its OK";
    ASSERT_NE(level->StatisticsWall(), nullptr);
    ClickItem(h, *level->StatisticsWall()->okButton.Get());
    ASSERT_EQ(level->State(), kLevelUpgradeShop);
    h.RunFrames(2);
    ASSERT_NE(level->UpgradeShop(), nullptr);
    ClickItem(h, *level->UpgradeShop()->continueButton.Get());
    EXPECT_TRUE(h.RunUntil([](GameHarness& g) { return g.ModeIndex() == kModeMap; }, 5))
        << "the shop's CONTINUE moves the player on";
    // The map takes the new-map flag: its marker slides to the next level.
    EXPECT_EQ(GetPlayerInfo()->newMapStep, 0);
    // A progress below one half shows that the marker is still sliding when the map opens and has
    // not been put at its goal at once.
    auto* map = dynamic_cast<CMapMode*>(h.App().CurrentMode());
    ASSERT_NE(map, nullptr);
    EXPECT_LT(map->MarkerProgress().value, 0.5f);
}

TEST_F(LevelModeTest, ABossHitReachesTheBossEndAfterPointEightSeconds)
{
    PlayFromStart();
    level->SetState(kLevelBossHit);
    int frames = 0;
    while (level->State() == kLevelBossHit && frames < 1000) {
        h.RunFrames(1);
        ++frames;
    }
    // The boss-hit state must last 0.8 s, to within two steps. One frame after it, help page 8 is
    // up, and the level counts as won only once a click has closed that page.
    EXPECT_NEAR(frames * kGameStep, 0.8, 2 * kGameStep);
    h.RunFrames(1);
    EXPECT_EQ(level->State(), kLevelHelpPage);
    EXPECT_EQ(level->HelpPageNumber(), 8);
    EXPECT_EQ(GetPlayerInfo()->bossHit, 1);
    h.Click(400, 300);
    h.RunFrames(2);
    EXPECT_EQ(level->LevelWon(), 1);
}

TEST_F(LevelModeTest, ASwallowedChainIsNotOverwrittenByAHelpPageOfTheSameFrame)
{
    CLevelKey key;
    ASSERT_TRUE(FindLevel(1, 0, &key));
    Reenter(key);
    PlayFromStart();
    // With the hint bits cleared, no help page counts as shown yet, so a page could claim the
    // frame in which the chain is lost.
    GetPlayerInfo()->hintBits = 0;
    ASSERT_NE(Chain(0), nullptr);
    // An empty chain keeps where it ended: the first help test passes in that frame.
    // The chain's report that it ran into its well, in the frame the help test would pass.
    const ObjectMaker maker = SetObjectMaker(kTypeSmallWall, &MakeObject<EventPoster>);
    // The maker for kTypeSmallWall is swapped so that the factory creates an EventPoster under
    // that type. It is put back right after this call, so that later objects of the type are made
    // as usual.
    auto* poster = static_cast<EventPoster*>(h.App().GetObjectManager()->CreateObject(25, kTypeSmallWall));
    SetObjectMaker(kTypeSmallWall, maker);
    ASSERT_NE(poster, nullptr);
    poster->posted = Record(2, 2, 0);
    // Setting sent to true holds the message back for one frame, while the new object takes its
    // place in the scene. Clearing it later lets the message go out in exactly the frame in which
    // the help test would pass.
    poster->sent = true;
    h.RunFrames(1);
    ASSERT_EQ(level->State(), kLevelPlay);
    Chain(0)->RemoveAllBalls();
    Chain(0)->rearDistance = 500.0f;
    poster->sent = false;
    h.RunFrames(1);
    EXPECT_EQ(level->State(), kLevelLifeLost);
    // The bits must stay clear: a page that was not shown must not be marked as shown, or the
    // player would miss it later.
    EXPECT_EQ(GetPlayerInfo()->hintBits, 0u);
}

TEST_F(LevelModeTest, AWinInTheFrameOfAHelpPagePaysOnce)
{
    CLevelKey key;
    ASSERT_TRUE(FindLevel(1, 0, &key));
    Reenter(key);
    PlayFromStart();
    GetPlayerInfo()->hintBits = 0;
    // An empty chain with its rear at 500 px would bring up a help page, and a flask one above its
    // capacity wins the level. Both conditions hold in the same frame, and the win has to take it.
    Chain(0)->RemoveAllBalls();
    Chain(0)->rearDistance = 500.0f;
    GetPlayerInfo()->flaskFill = level->LevelSettings()->GetDifficultyParams()->INC_KOLBA + 1.0f;
    const float before = GetPlayerInfo()->score.target;
    h.RunFrames(1);
    EXPECT_EQ(level->State(), kLevelWon);
    EXPECT_EQ(GetPlayerInfo()->hintBits, 0u) << "no help page over the win";
    const int chains = GetPlayerInfo()->chains;
    // The expected gain is 100 points a chain plus 200. With one chain that is (1000 + 2000) / 10
    // = 300, so paying twice would show up as 600.
    EXPECT_FLOAT_EQ(GetPlayerInfo()->score.target - before, static_cast<float>((chains * 1000 + 2000) / 10));
}

TEST_F(LevelModeTest, FirstTimeHelpPagesShowOnceAndTheLastOfAFrameWins)
{
    PlayFromStart();
    GetPlayerInfo()->hintBits = 0;
    ASSERT_NE(Chain(0), nullptr);
    // An empty chain keeps where it ended, and rolls in anew before the tests.
    Chain(0)->RemoveAllBalls();
    Chain(0)->rearDistance = 500.0f;
    // The granted bonus sets up a second help page for the same frame. Both pages set their bit,
    // which makes the low two bits 3, but only the later one is shown, as page 1 at x 292.
    GetPlayerInfo()->goldGranted = 1;
    h.RunFrames(1);
    EXPECT_EQ(level->State(), kLevelHelpPage);
    EXPECT_EQ(GetPlayerInfo()->hintBits & 3u, 3u);
    EXPECT_EQ(level->HelpPageNumber(), 1) << "the super-bonus page came last";
    EXPECT_FLOAT_EQ(level->HelpPageX(), 228.0f + 64.0f);
    EXPECT_EQ(level->HelpPageFlag(), 0) << "the page freezes the scene from its first frame";
    h.RunFrames(1);
    EXPECT_EQ(level->HelpPageFlag(), 1);
    // The click both closes the page and returns the level to play within one frame. The flag goes
    // back to 0 with it, ready for the next page.
    h.Click(400, 300);
    h.RunFrames(1);
    EXPECT_EQ(level->State(), kLevelPlay);
    EXPECT_EQ(level->HelpPageFlag(), 0);
}

TEST(LevelFiles, MusicShadowAndSceneFollowTheBackground)
{
    // Neighbouring background numbers get different music. The shadow name keeps the folder and
    // loses the extension, while the scene name swaps the folder for Levels and accepts a bare
    // name too.
    EXPECT_EQ(LevelMusicKey(7), "LEVEL2");
    EXPECT_EQ(LevelMusicKey(8), "LEVEL1");
    EXPECT_EQ(LevelShadowName("Graphics\\Fon_07.jpg"), "Graphics\\Fon_07_shadow");
    EXPECT_EQ(LevelSceneName("Graphics\\Fon_07.jpg"), "Levels\\Fon_07.lef");
    EXPECT_EQ(LevelSceneName("Fon_07"), "Levels\\Fon_07.lef");
}

TEST(LevelBallColour, TheLowestColourBitOfTheLaunchersBall)
{
    // Kind 0x24 has bits 2 and 5 set, and the lower one wins, which gives 2. Bit 6 is still a
    // colour, bits 7 and 8 give -1, and a kind of 0 gives colour 0, not -1.
    const std::pair<BallKind, int> rows[] = {{0x24, 2}, {0x100, -1}, {0, 0}, {0x1, 0}, {0x40, 6}, {0x80, -1}};
    for (const auto& [kind, colour] : rows)
        EXPECT_EQ(ColorIndexOfKind(kind), colour) << kind;
}

// --- Events, pause and danger ----------------------------------------------------------------

TEST_F(LevelModeTest, EventTable)
{
    struct Row {
        std::vector<MessageRecord> records;
        size_t paths;
        int state;
    };
    // For value 2, the second value tells run-out (1) from swallowed (2), and the code is the
    // path's index. A life is lost only when each path of the level has reported: one report is
    // enough with one path, but not with two. A report for path 1 on a one-path level changes
    // nothing. The cast keeps the bit pattern of a number too large for int32_t.
    const Row rows[] = {
        {{Record(2, 1, 0)}, 1, kLevelRunOut},
        {{Record(2, 2, 0)}, 1, kLevelLifeLost},
        {{Record(2, 2, 0)}, 2, kLevelPlay},
        {{Record(2, 2, 0), Record(2, 2, 1)}, 2, kLevelLifeLost},
        {{Record(2, 2, 1)}, 1, kLevelPlay},
        {{Record(2, 0, 0)}, 1, kLevelPlay},
        {{Record(static_cast<int32_t>(0xFEFF33F4u), 0, 0)}, 1, kLevelBossHit},
        {{Record(1, 0, 3, 0xFFFF)}, 1, kStatePauseMenu},
        {{Record(1, 0, 5, 0xFFFF)}, 1, kLevelPlay},
    };
    CLevelKey one, two;
    ASSERT_TRUE(FindLevel(1, 0, &one));
    ASSERT_TRUE(FindLevel(2, 0, &two));
    // The level is entered anew for each row, so reports counted in one row cannot add to those of
    // the next.
    for (const Row& row : rows) {
        Reenter(row.paths == 1 ? one : two);
        level->SetState(kLevelPlay);
        // The rows are const and the handler takes pointers to changeable records, so a copy is
        // made. The pointers stay valid because the copy is not resized once they are taken.
        std::vector<MessageRecord> records = row.records;
        std::vector<MessageRecord*> events;
        for (MessageRecord& r : records)
            events.push_back(&r);
        level->HandleGameEvents(events);
        EXPECT_EQ(level->State(), row.state) << "row of value " << row.records[0].value;
        if (row.state == kStatePauseMenu) {
            // The pause menu has to remember the state it interrupted, so that play can be resumed
            // from it.
            EXPECT_EQ(level->SecondSavedState(), kLevelPlay);
        }
    }
}

TEST_F(LevelModeTest, SpaceHeldTogglesThePauseOnceAndAClickEndsIt)
{
    PlayFromStart();
    h.KeyDown(kKeySpace);
    h.RunFrames(5);
    EXPECT_EQ(level->PauseFlag(), 1);
    EXPECT_EQ(level->State(), kLevelPause);
    EXPECT_EQ(level->InfoText(0), "PAUSE");
    // The key is released for a frame so that the next KeyDown counts as a new press. That second
    // press clears the pause flag at once, and the state is back at play two frames later.
    h.KeyUp(kKeySpace);
    h.RunFrames(1);
    h.KeyDown(kKeySpace);
    h.RunFrames(1);
    EXPECT_EQ(level->PauseFlag(), 0);
    h.KeyUp(kKeySpace);
    h.RunFrames(2);
    EXPECT_EQ(level->State(), kLevelPlay);

    // A fresh pause is set up for the second way out, a click. The flag is cleared in the click's
    // frame, and the state follows one frame later.
    h.KeyDown(kKeySpace);
    h.RunFrames(1);
    h.KeyUp(kKeySpace);
    h.RunFrames(1);
    ASSERT_EQ(level->PauseFlag(), 1);
    h.Click(400, 300);
    h.RunFrames(1);
    EXPECT_EQ(level->PauseFlag(), 0) << "the click ends the pause and starts none";
    h.RunFrames(1);
    EXPECT_EQ(level->State(), kLevelPlay);
}

TEST_F(LevelModeTest, LosingTheFocusPausesPlayAndRegainingItResumes)
{
    PlayFromStart();
    h.SetFocus(false);
    h.RunFrames(2);
    // Without focus the level enters the same pause state, with the same text, as with the space
    // key, but here the return of the focus is enough to end it.
    EXPECT_EQ(level->State(), kLevelPause);
    EXPECT_EQ(level->InfoText(0), "PAUSE");
    h.SetFocus(true);
    h.RunFrames(2);
    EXPECT_EQ(level->State(), kLevelPlay);
}

TEST_F(LevelModeTest, RegainingTheFocusKeepsTheStartBoxWaitingForItsClick)
{
    // Three frames bring up the start box, which sets the pause flag itself. The flag was
    // therefore up before the focus was lost, and the focus coming back must not clear it.
    h.RunFrames(3);
    ASSERT_EQ(level->PauseFlag(), 1);
    h.SetFocus(false);
    h.RunFrames(2);
    h.SetFocus(true);
    h.RunFrames(5);
    EXPECT_EQ(level->State(), kLevelStart);
    EXPECT_EQ(level->PauseFlag(), 1) << "only a pause the focus set ends with it";
    EXPECT_EQ(level->InfoText(0), "Level 1-1");
    h.Click(400, 300);
    h.RunFrames(2);
    EXPECT_EQ(level->State(), kLevelStartRun);
}

TEST_F(LevelModeTest, DangerRunsOneEffectPerPathByTheFrontsDistance)
{
    CLevelKey key;
    ASSERT_TRUE(FindLevel(2, 0, &key));
    Reenter(key);
    PlayFromStart();
    struct Row {
        float left0, left1;
        int effect0, effect1;  // -1 none
        bool sound;
    };
    // The distances lie on both sides of each threshold: 350 px gives no warning, 250 the first
    // effect, 150 the second and 90 the third. The last two rows show that each path picks its own
    // effect, and the sound runs as soon as one path is in danger.
    const Row rows[] = {
        {350.0f, 5000.0f, -1, -1, false},
        {250.0f, 5000.0f, 0, -1, true},
        {150.0f, 5000.0f, 1, -1, true},
        {90.0f, 250.0f, 2, 0, true},
        {5000.0f, 150.0f, -1, 1, true},
    };
    for (const Row& row : rows) {
        const float left[2] = {row.left0, row.left1};
        const int effect[2] = {row.effect0, row.effect1};
        for (int i = 0; i < 2; ++i) {
            ASSERT_NE(Chain(i), nullptr);
            ASSERT_NE(Chain(i)->last, nullptr);
            // The chain's last ball is its front. Placing it at the path's length minus the wanted
            // distance leaves exactly that many pixels to the end.
            Chain(i)->last->distance = level->Path(i).Length() - left[i];
        }
        // The update is called directly instead of running a frame, so the balls cannot roll away
        // from where they were just placed.
        level->UpdateDangerWarning();
        for (int i = 0; i < 2; ++i)
            for (int n = 0; n < 3; ++n)
                EXPECT_EQ(level->EndPathEffect(i, n)->Simulation().emitting, n == effect[i] ? 1 : 0)
                    << "path " << i << " at " << left[i] << " effect " << n;
        EXPECT_EQ(static_cast<bool>(level->WarningSound()), row.sound) << row.left0;
    }
}

TEST_F(LevelModeTest, ABossLevelHasNoWarning)
{
    CLevelKey key;
    // The level may have one path or two; the second search runs only if the first finds nothing.
    ASSERT_TRUE(FindLevel(1, 1, &key) || FindLevel(2, 1, &key));
    Reenter(key);
    PlayFromStart();
    ASSERT_NE(Chain(0), nullptr);
    ASSERT_NE(Chain(0)->last, nullptr);
    // The front is put 10 px from the end, closer than the 90 px that lights the third effect on
    // the level above, yet no effect and no sound may start.
    Chain(0)->last->distance = level->Path(0).Length() - 10.0f;
    level->UpdateDangerWarning();
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(level->EndPathEffect(0, n)->Simulation().emitting, 0);
    EXPECT_FALSE(static_cast<bool>(level->WarningSound()));
}

// --- Runs and rewards ------------------------------------------------------------------------

TEST_F(LevelModeTest, TheWonRunGoesBackToTheChainsEndAndPaysForTheStretch)
{
    CLevelKey key;
    ASSERT_TRUE(FindLevel(1, 0, &key));
    // A value of 700 is a distance from the end, while -1 selects the case of a chain that ended 5
    // px after the start.
    for (const float fromEnd : {700.0f, -1.0f}) {
        Reenter(key);
        PlayFromStart();
        const float length = level->Path(0).Length();
        // The chain ended 700 px before the well, or 5 px after the path's start.
        const float tail = fromEnd > 0.0f ? length - fromEnd : 5.0f;
        Chain(0)->RemoveAllBalls();
        Chain(0)->rearDistance = tail;
        level->SetState(kLevelWon);
        const float before = GetPlayerInfo()->score.target;
        int frames = 0;
        while (level->State() == kLevelWon && frames < 2000) {
            h.RunFrames(1);
            ++frames;
        }
        ASSERT_EQ(level->State(), kLevelEnd);
        // The run does not go back further than 20 px from the start, so a tail at 5 is raised to
        // 20. For the 700 px case the time is 0.8 + 0.7 = 1.5 s, and the score must grow by at
        // least floor(700 * 2.5 / 10) = 175.
        const float end = std::max(20.0f, tail);
        // 0.8 s of delay, then the run back at 1000 px/s.
        EXPECT_NEAR(frames * kGameStep, 0.8 + (length - end) / 1000.0, 3 * kGameStep) << tail;
        EXPECT_GE(GetPlayerInfo()->score.target - before, std::floor((length - end) * 2.5f / 10.0f)) << tail;
        EXPECT_EQ(CountEffects("Particles\\BonusScoreEnd.prs"), 1);
        EXPECT_EQ(level->ScoreRunEffect()->visible, 0);
    }
}

// Pick-ups of a factory type living in the scene's pick-up layer, added to `seen`.
void NotePickups(CObjectManager* scene, int32_t type, std::set<CGameObject*>& seen)
{
    // Dead objects are skipped, and the set keeps one entry for an object met in several frames,
    // so its size counts separate pick-ups.
    for (CGameObject* object : scene->GetLayer(12))
        if (object->type == type && !object->IsDead())
            seen.insert(object);
}

TEST_F(LevelModeTest, EachPathsChainStartsWithTheLevelsWords)
{
    CLevelKey key;
    ASSERT_TRUE(FindLevel(2, 0, &key));
    Reenter(key);
    PlayFromStart();
    // The chain's start values must equal the level's difficulty settings for both paths. Only the
    // start distance is derived: 32 px a ball before the path, so 10 balls would start at -320 and
    // roll in from outside.
    const DifficultyParams& words = *CGamePlay::GetCurrentLevelParams()->GetDifficultyParams();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Chain(i)) << i;
        const ChainStartParams& p = Chain(i)->params;
        EXPECT_EQ(p.path, &level->Path(i)) << i;
        EXPECT_EQ(p.slot, i);
        EXPECT_EQ(p.ballCount, words.COUNT_BALL);
        EXPECT_EQ(p.beginSpeed, words.BEGIN_SPEED);
        EXPECT_EQ(p.normalSpeed, words.NORMAL_SPEED);
        EXPECT_EQ(p.endSpeed, words.END_SPEED);
        EXPECT_EQ(p.startDistance, -32.0f * static_cast<float>(words.COUNT_BALL));
        EXPECT_EQ(p.reserved, 0.0f);
        EXPECT_EQ(p.colourCount, words.COLOR_BALL);
        EXPECT_EQ(p.saveSlot, i);
    }
}

TEST_F(LevelModeTest, TheWonRunThrowsACoinEachFourHundredPixelsAndSevenCrystalsAtItsEnd)
{
    CLevelKey key;
    ASSERT_TRUE(FindLevel(1, 0, &key));
    Reenter(key);
    PlayFromStart();
    const float length = level->Path(0).Length();
    // The path must be longer than 800 px, which leaves the tail more than 100 px from the start,
    // so the run is a full 700 px. It passes the 400 px mark once and stops short of 800, hence
    // the single coin.
    ASSERT_GT(length, 800.0f);
    Chain(0)->RemoveAllBalls();
    Chain(0)->rearDistance = length - 700.0f;
    level->SetState(kLevelWon);
    CObjectManager* scene = h.App().GetObjectManager();
    std::set<CGameObject*> coins, crystals;
    // Through the run, and two frames more for the last throws to be filed.
    int after = 0;
    // The pick-ups are noted in each frame, because one thrown early may be gone before the run
    // ends. The counter after rises only once the state has left kLevelWon, and the loop stops
    // when it reaches 2.
    for (int frames = 0; frames < 2000 && after < 2; ++frames) {
        h.RunFrames(1);
        NotePickups(scene, kTypeCoin, coins);
        NotePickups(scene, kTypeCrystal, crystals);
        after += level->State() == kLevelWon ? 0 : 1;
    }
    EXPECT_EQ(coins.size(), 1u) << "one coin for the 700 px run";
    EXPECT_EQ(crystals.size(), 7u);
}

TEST_F(LevelModeTest, AChainExplosionThrowsItsCrystalsUpwardInAHalfFan)
{
    CObjectManager* scene = h.App().GetObjectManager();
    std::set<CGameObject*> before;
    // Crystals already in the scene are noted first, so that only those thrown by the explosion
    // are counted and measured.
    NotePickups(scene, kTypeCrystal, before);
    level->ChainExplosion(300.0f, 200.0f, 4);
    h.RunFrames(1);
    int thrown = 0;
    for (CGameObject* object : scene->GetLayer(12)) {
        auto* crystal = dynamic_cast<CCrystal*>(object);
        if (!crystal || before.count(object))
            continue;
        ++thrown;
        // Not yet updated: the velocity is the throw's, 150 px/s at a whole hundredth of a half-turn.
        EXPECT_NEAR(std::hypot(crystal->velocityX, crystal->velocityY), 150.0f, 1e-2f);
        EXPECT_LE(crystal->velocityY, 1e-3f);
        // Screen y grows downward, so the sign is turned to measure the angle from the right
        // upward. In hundredths of a half-turn, straight up is 50, and each throw must land on a
        // whole number.
        const float turns = std::atan2(-crystal->velocityY, crystal->velocityX) / 3.1415927f * 100.0f;
        EXPECT_NEAR(turns, std::round(turns), 1e-2f);
        EXPECT_GE(crystal->colour, 0);
        EXPECT_LE(crystal->colour, 2) << "a colour of three";
    }
    EXPECT_EQ(thrown, 4);
}

TEST_F(LevelModeTest, RewardsGrowWithTheChainsOfTheLevel)
{
    CLevelKey key;
    ASSERT_TRUE(FindLevel(2, 0, &key));
    Reenter(key);
    PlayFromStart();
    // With three chains the reward is (3 * 1000 + 2000) / 10 = 500 for each path. Only chain 0 is
    // emptied, yet both paths pay, which makes 1000, while the explosion effect is made once.
    GetPlayerInfo()->chains = 3;
    Chain(0)->RemoveAllBalls();
    const float before = GetPlayerInfo()->score.target;
    const int bursts = CountEffects("Particles\\ChainExploid.prs");
    level->ExplodeFinishedChains();
    EXPECT_FLOAT_EQ(GetPlayerInfo()->score.target - before, 2 * 500.0f) << "a score at each chain's end";
    EXPECT_EQ(CountEffects("Particles\\ChainExploid.prs"), bursts + 1) << "only the cleared chain explodes";
}

TEST_F(LevelModeTest, AFlaskLevelRollsInANewChainEveryChainTime)
{
    CLevelKey key;
    ASSERT_TRUE(FindLevel(1, 0, &key));
    Reenter(key);
    PlayFromStart();
    const float chainTime = level->LevelSettings()->GetDifficultyParams()->CHAIN_TIME;
    ASSERT_NE(Chain(0), nullptr);
    const int chains = GetPlayerInfo()->chains;
    // Play runs until one second before the chain time, when no new chain may have come, and then
    // two seconds more to cross it. The timer starts again at the crossing, so it reads about one
    // second at the end, below the limit of 1.5.
    h.RunFrames(static_cast<int>((chainTime - 1.0f) / kGameStep));
    EXPECT_EQ(GetPlayerInfo()->chains, chains);
    EXPECT_GT(Chain(0)->rearDistance, 100.0f) << "the chain is in by now";
    h.RunFrames(static_cast<int>(2.0f / kGameStep));
    EXPECT_EQ(GetPlayerInfo()->chains, chains + 1);
    EXPECT_LT(level->RollInTimer(0), 1.5f);
}

}  // namespace

namespace {

TEST_F(LevelModeTest, ClosingTheWindowInAWonLevelMovesThePlayerOnAndEndsTheGame)
{
    PlayFromStart();
    level->SetState(kLevelWon);
    // One frame in the won state is needed to set LevelWon. Closing the window then only opens a
    // dialog; the move to another level and the flask's reset are checked after EXIT is clicked.
    h.RunFrames(1);
    ASSERT_EQ(level->LevelWon(), 1);
    const CLevelKey before = GetPlayerInfo()->levelKey;
    h.CloseWindow();
    h.RunFrames(30);
    EXPECT_FALSE(h.LoopEnded()) << "the game asks first";
    ASSERT_TRUE(ClickButton(h, level->ExitDialog(), "EXIT"));
    EXPECT_TRUE(h.LoopEnded());
    EXPECT_NE(GetPlayerInfo()->levelKey.level, before.level);
    EXPECT_EQ(GetPlayerInfo()->flaskFill, 0.0f) << "Leave resets a won level";
}

}  // namespace

namespace {

// From the logos by clicks: a click a logo, the main menu's loading and its prompt, START and
// EASY (or GAME) lead to the map, and a click on its PLAY to the level.
TEST(LevelFromTheStart, ClicksLeadFromTheSplashToTheLevelStartBox)
{
    *GetPlayerInfo() = CPlayerInfo();
    // The player record was set to its defaults just before this, because it outlives single tests
    // and the last check expects the player at level 1-1.
    GameHarness h;
    ASSERT_TRUE(h.Start({"--windowed"})) << h.Error();
    // A click goes out on each twentieth frame until the main menu is reached, with a limit of 60
    // * 60 = 3600 frames.
    ASSERT_TRUE(h.RunUntil(
        [](GameHarness& g) {
            if (g.FrameNumber() % 20 == 0)
                g.Click(400, 300);
            return g.ModeIndex() == kModeMenu;
        },
        60 * 60));
    ASSERT_TRUE(PassLoadingScreen(h));
    ASSERT_TRUE(StartGameFromMenu(h));
    ASSERT_EQ(h.ModeIndex(), kModeMap);
    auto* map = dynamic_cast<CMapMode*>(h.App().CurrentMode());
    ASSERT_NE(map, nullptr);
    h.RunFrames(2);
    ClickItem(h, *map->PlayButton());
    ASSERT_EQ(h.ModeIndex(), kModeLevel);
    auto* level = dynamic_cast<CLevelMode*>(h.App().CurrentMode());
    ASSERT_NE(level, nullptr);
    h.RunFrames(3);
    EXPECT_EQ(level->State(), kLevelStart);
    EXPECT_EQ(level->InfoText(0), "Level 1-1");
}

}  // namespace

#include "engine/font.h"
#include "level/panel/down_menu.h"
#include "level/panel/hint.h"
#include "level/panel/scale.h"
#include "menus/level_screens/dynamic_help.h"
#include "menus/level_screens/no_button_menu.h"

namespace {

// The level's furniture as its Parts place it: the panel, the flask, the boxes and the hints.

template <class T>
std::vector<T*> ObjectsOf(CObjectManager* scene, int layer)
{
    // The cast also accepts classes derived from T, and objects already marked dead are left out,
    // so the tests can check for an exact number of live ones.
    std::vector<T*> found;
    for (CGameObject* object : scene->GetLayer(layer))
        if (auto* t = dynamic_cast<T*>(object); t && !t->IsDead())
            found.push_back(t);
    return found;
}

TEST_F(LevelModeTest, EnterMakesThePanelAndTheFlaskAboveIt)
{
    // New objects appear in their layers only after a frame has run. The flask's layer, 18, is the
    // one above the panel's 17.
    h.RunFrames(1);
    CObjectManager* scene = h.App().GetObjectManager();
    const std::vector<CDownMenu*> panels = ObjectsOf<CDownMenu>(scene, 17);
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0]->textureName, "Graphics\\Down_Menu_InGame.jpg");
    const std::vector<CScale*> flasks = ObjectsOf<CScale>(scene, 18);
    ASSERT_EQ(flasks.size(), 1u);
    EXPECT_EQ(flasks[0]->argument, 1);
    EXPECT_EQ(flasks[0]->textureName, "Graphics\\narezka.tga");
}

TEST_F(LevelModeTest, TheInfoBoxFollowsThePauseOneFrameLateWithItsLines)
{
    PlayFromStart();
    h.RunFrames(2);
    ASSERT_EQ(level->InfoBox(), nullptr);
    h.KeyDown(kKeySpace);
    h.RunFrames(1);
    EXPECT_EQ(level->PauseFlag(), 1);
    EXPECT_EQ(level->InfoBox(), nullptr) << "the box opens on the next frame";
    h.KeyUp(kKeySpace);
    h.RunFrames(1);
    auto* box = dynamic_cast<CNoButtonMenu*>(level->InfoBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->layer, 20);
    // The box needs another frame after it opens before its lines exist. The whole delay is then
    // key press, box, lines: one frame for each.
    h.RunFrames(1);
    ASSERT_NE(box->lines[0].Get(), nullptr);
    EXPECT_EQ(box->lines[0]->GetText(), "Pause");
    EXPECT_EQ(box->lines[1]->GetText(), "Press SPACE to");
    EXPECT_EQ(box->lines[2]->GetText(), "continue");
    h.Click(400, 300);
    h.RunFrames(1);
    EXPECT_EQ(level->PauseFlag(), 0);
    EXPECT_NE(level->InfoBox(), nullptr) << "and closes on the next frame too";
    h.RunFrames(1);
    EXPECT_EQ(level->InfoBox(), nullptr);
    EXPECT_FALSE(box->IsOpen());
}

TEST_F(LevelModeTest, AHelpPageIsTheNumberedPictureUndimmedWhereTheTestPutIt)
{
    PlayFromStart();
    // All bits but bit 1 are set, so the other pages count as shown. The lava bonus puts the page
    // at x 260, where gold put it at 292, and the page numbered 1 uses the picture whose name ends
    // in 2.
    GetPlayerInfo()->hintBits = ~2u;  // only the super-bonus page is new
    GetPlayerInfo()->lavaGranted = 1;
    h.RunFrames(3);  // the test, the page made, the page filed
    ASSERT_EQ(level->State(), kLevelHelpPage);
    const std::vector<CDynamicHelp*> pages = ObjectsOf<CDynamicHelp>(h.App().GetObjectManager(), 33);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]->textureName, "Graphics\\menu_ingame_help_2");
    EXPECT_EQ(pages[0]->dimFlag, 0);
    EXPECT_FLOAT_EQ(pages[0]->posX, 228.0f + 32.0f);
    EXPECT_FLOAT_EQ(pages[0]->posY, 491.0f);
}

TEST_F(LevelModeTest, RewardsArePaidThroughFloatingScoresAtTheChainsEnds)
{
    PlayFromStart();
    CCoolChain* chain = Chain(0);
    ASSERT_NE(chain, nullptr);
    GetPlayerInfo()->chains = 3;
    // The chains still hold their balls here. The score is paid at the end of each path all the
    // same, as one floating hint of (3 * 1000 + 2000) / 10 = 500, which shows in layer 12 after
    // the next frame.
    level->ExplodeFinishedChains();
    h.RunFrames(1);
    const std::vector<CHint*> hints = ObjectsOf<CHint>(h.App().GetObjectManager(), 12);
    ASSERT_EQ(hints.size(), level->PathCount());
    EXPECT_EQ(hints[0]->value, 500);
}

}  // namespace
