// The statistics wall: the time text, the order in which the figures count, a click that completes
// them, the reward picture's reference per level, the reward request of a boss level and the wall
// that the request froze, closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/font.h"
#include "engine/object_factory.h"
#include "level/gameplay.h"
#include "level/level_params.h"
#include "menus/framework/item_menu.h"
#include "menus/wall/minutes_seconds.h"
#include "menus/wall/small_wall.h"
#include "menus/wall/wall_statistica.h"
#include "menu_scene.h"

namespace {

// The seconds are cut, not rounded: 59.99 still reads 0:59. Minutes do not roll over into hours,
// so 3600 seconds read 60:00.
TEST(MinutesSecondsTest, WholeSecondsAfterTheMinutes)
{
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0:00"}, {5.9f, "0:05"}, {59.99f, "0:59"}, {75.0f, "1:15"}, {600.0f, "10:00"}, {3600.0f, "60:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(FormatMinutesSeconds(seconds), text) << seconds;
    // Converting NaN or 1e30 to an integer is undefined in C++, so the formatter has to catch both
    // before it converts; the text expected for them is that of zero.
    EXPECT_EQ(FormatMinutesSeconds(NAN), "0:00");
    EXPECT_EQ(FormatMinutesSeconds(1e30f), "0:00");
}

// A level adds 25 to the reference: the levels before it give 25 each and its own share is 25
// times the reveal, cut to an integer. Level 1 at 0.5 gives 12.5, so 12; level 10 at 0.01 gives
// 225.25, so 225. Level 11 would reach 275 and is held at 255, and level 0 gives 0.
TEST(RevealReferenceTest, EachLevelUncoversTheNextShare)
{
    struct Case {
        int level;
        float reveal;
        int reference;
    };
    const Case cases[] = {{1, 0.01f, 0}, {1, 0.5f, 12}, {1, 1.0f, 25}, {10, 0.01f, 225}, {10, 1.0f, 250},
                          {11, 0.01f, 250}, {11, 1.0f, 255}, {40, 1.0f, 255}, {0, 1.0f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CWallStatistica::RevealReference(c.level, c.reveal), c.reference) << c.level << " " << c.reveal;
}

// A level of a stage no level list has, so that the test decides whether it is a boss level.
constexpr CLevelKey kKey{70, 4, 0};

// Holds two player records: start, the figures before the level, and the shared live record with
// the figures after it. The wall counts from the first to the second. The constructor opens no
// wall, so a test can still change either record or the boss flag before it calls Open.
class StatisticsWallTest : public MenuScene {
protected:
    StatisticsWallTest()
    {
        CPlayerInfo* live = GetPlayerInfo();
        live->levelKey = kKey;
        // Copied after the level key is set and before the live figures change, so both records
        // name the same level and start differs only in what is set below.
        start = *live;
        start.shots = 10;
        start.crystals = 1;
        start.maxCombo = 2;
        start.chains = 3;
        start.score.Reset(100.0f);
        live->shots = 40;
        live->crystals = 4;
        live->maxCombo = 6;
        live->chains = 5;
        live->levelTime = 90.0f;
        live->score.Reset(700.0f);
        // Tests of the boss reward turn this on again before Open.
        CGamePlay::Instance()->GetLevelParams(kKey).bossLevel = false;
    }
    // The level records belong to the shared CGamePlay instance, so the entry is erased here;
    // otherwise a boss flag set by one test would still be there for the next.
    ~StatisticsWallTest() override { CGamePlay::Instance()->levelRecords.erase(kKey); }

    CWallStatistica* Open()
    {
        auto* wall = dynamic_cast<CWallStatistica*>(scene.CreateObject(20, kTypeWallStatistica));
        wall->Show(start);
        // Lets a test ask whether the wall still exists after it closed, when the plain pointer
        // may no longer be used.
        handle = MakeHandle(wall);
        return wall;
    }
    // Frames until the wall has counted everything and uncovered its share; the frames on which
    // it posted the reward request.
    int RunToTheEnd(CWallStatistica* wall, int frames = 600)
    {
        // Runs through all the frames instead of stopping at the first request, so a request
        // repeated on a later frame raises the count. Records of other senders are passed over.
        int requests = 0;
        for (int i = 0; i < frames; ++i)
            for (MessageRecord* record : Step())
                if (record->sender == wall && record->value == CWallStatistica::kRewardRequest)
                    ++requests;
        return requests;
    }

    CPlayerInfo start;
    ObjectHandle<CWallStatistica> handle;
};

TEST_F(StatisticsWallTest, ShowsTheLevelItsFiguresAndTheStagesPicture)
{
    CWallStatistica* wall = Open();
    EXPECT_EQ(wall->textureName, CWallStatistica::kPicture);
    EXPECT_FLOAT_EQ(wall->width, 739.0f);
    EXPECT_FLOAT_EQ(wall->height, 431.0f);
    EXPECT_EQ(wall->caption->GetText(), "Level 70-4");
    EXPECT_EQ(wall->caption->posY, 127.0f);
    EXPECT_EQ(wall->scoreValue->GetText(), "100");
    EXPECT_EQ(wall->scoreValue->numberFace, 1);
    const float rows[] = {294, 317, 340, 365, 390};
    // Indexed like the wall's figures: shots, crystals, max combo, chains, time. This is the order
    // of the rows from top to bottom, not the order in which they count.
    const char* starts[] = {"10", "1", "2", "3", "0:00"};
    for (int f = 0; f < CWallStatistica::kFigureCount; ++f) {
        EXPECT_EQ(wall->figures[f].value->GetText(), starts[f]) << f;
        EXPECT_EQ(wall->figures[f].value->posY, rows[f]);
        EXPECT_EQ(wall->figures[f].label->posX, 460.0f);
        EXPECT_EQ(wall->figures[f].label->layer, 21);
    }
    CSmallWall* reward = wall->reward.Get();
    ASSERT_TRUE(reward);
    // The picture is chosen by the first number of the level key, here 70.
    EXPECT_EQ(reward->textureName, "Graphics\\wallpaper_70");
    EXPECT_FLOAT_EQ(reward->posX, 246.0f);
    EXPECT_FLOAT_EQ(reward->posY, 333.0f);
    EXPECT_FLOAT_EQ(reward->width, 266.0f);
    EXPECT_EQ(CSmallWall::CoverName(3), "Graphics\\wall_stat_03.jpg");
    CItemMenu* ok = wall->okButton.Get();
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->argument, -254);
    EXPECT_FLOAT_EQ(ok->posX, 345.0f + 113.0f / 2.0f);
    // Everything starts transparent and the picture under its cover.
    Step();
    // The alpha is the top byte of the colour, so the shift leaves the opacity alone.
    EXPECT_EQ(ok->Caption().color >> 24, 0u);
    EXPECT_EQ(reward->coverFlag, 1);
}

// Notes for each value the first frame on which it differs from its start. At that moment the
// value before it must be within 1 of its end, and the noted frames must rise strictly.
TEST_F(StatisticsWallTest, TheFiguresCountOneAfterAnother)
{
    CWallStatistica* wall = Open();
    // Time, chains, max combo, crystals, shots, score: the first frame each left its start.
    enum { kTime, kChains, kCombo, kCrystals, kShots, kScore, kCount };
    const float starts[kCount] = {0, 3, 2, 1, 10, 100};
    const float ends[kCount] = {90, 5, 6, 4, 40, 700};
    // Maps the counting order onto the wall's storage: the five figures sit in an array with an
    // order of its own, and the score has a separate counter.
    auto value = [wall](int i) {
        const CWallStatistica::Figure order[] = {CWallStatistica::kTime, CWallStatistica::kChains,
                                                 CWallStatistica::kMaxCombo, CWallStatistica::kCrystals,
                                                 CWallStatistica::kShots};
        return i == kScore ? wall->scoreCounter.value : wall->figures[order[i]].counter.value;
    };
    int moved[kCount];
    // -1 marks a value that has not moved yet.
    std::fill(moved, moved + kCount, -1);
    for (int frame = 0; frame < 400; ++frame) {
        Step();
        for (int i = 0; i < kCount; ++i) {
            // The exact comparison works because a counter keeps its start value untouched until
            // its turn comes. After its first move a value is not looked at again as the current
            // one.
            if (moved[i] >= 0 || value(i) == starts[i])
                continue;
            moved[i] = frame;
            // Time goes first and has nothing before it to check.
            if (i > 0) {
                EXPECT_LT(std::fabs(value(i - 1) - ends[i - 1]), 1.0f) << i << ": the one before is there";
            }
        }
    }
    // A value that never moved keeps -1, which cannot exceed the frame of the one before, so it
    // fails here too.
    for (int i = 1; i < kCount; ++i)
        EXPECT_GT(moved[i], moved[i - 1]) << i;
    EXPECT_GT(moved[kTime], 40) << "after the fade-in and the count gate";
    for (int i = 0; i < kCount; ++i)
        EXPECT_FLOAT_EQ(value(i), ends[i]) << i;
    EXPECT_EQ(wall->figures[CWallStatistica::kTime].value->GetText(), "1:30");
    EXPECT_EQ(wall->scoreValue->GetText(), "700");
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "MENU_STAT_SCORE"), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "MENU_STAT_IMAGE"), 1);
    // Level 4 of the stage: three earlier levels at 25 each and its own full 25 make 100.
    EXPECT_EQ(wall->reward->revealReference, 25 * 3 + 25);
    EXPECT_EQ(wall->reward->coverFlag, 0);
}

// Chains count between time and max combo. With equal start and end they have nothing to do, so
// max combo may follow time with one frame between them at most.
TEST_F(StatisticsWallTest, AnUnchangedFigureDoesNotHoldTheOthersUp)
{
    // Has to come before Open, which hands start to the wall.
    start.chains = GetPlayerInfo()->chains;
    CWallStatistica* wall = Open();
    int timeDone = -1, comboMoved = -1;
    for (int frame = 0; frame < 200 && comboMoved < 0; ++frame) {
        Step();
        // Uses the same distance of 1 from the end that the ordering test takes as having arrived.
        if (timeDone < 0 && std::fabs(wall->figures[CWallStatistica::kTime].counter.value - 90.0f) < 1.0f)
            timeDone = frame;
        if (wall->figures[CWallStatistica::kMaxCombo].counter.value != 2.0f)
            comboMoved = frame;
    }
    ASSERT_GE(timeDone, 0);
    EXPECT_LE(comboMoved, timeDone + 1);
}

// The click comes while the wall is still fading in, before any figure has begun to count, and
// both counters and texts must show their ends after that same frame.
TEST_F(StatisticsWallTest, AClickCompletesEveryFigureAtOnce)
{
    CWallStatistica* wall = Open();
    Steps(3);
    EXPECT_LT(wall->wallAlpha, 1.0f) << "still fading in";
    frame.leftClick = 1;
    Step();
    // In the order of the figures array: shots, crystals, max combo, chains, time.
    const float ends[] = {40, 4, 6, 5, 90};
    for (int f = 0; f < CWallStatistica::kFigureCount; ++f)
        EXPECT_FLOAT_EQ(wall->figures[f].counter.value, ends[f]) << f;
    EXPECT_FLOAT_EQ(wall->scoreCounter.value, 700.0f);
    EXPECT_EQ(wall->figures[CWallStatistica::kShots].value->GetText(), "40");
    EXPECT_EQ(wall->figures[CWallStatistica::kTime].value->GetText(), "1:30");
    EXPECT_EQ(wall->scoreValue->GetText(), "700");
    // The uncovering follows once the count gate opens.
    RunToTheEnd(wall, 200);
    EXPECT_EQ(wall->reward->revealReference, 100);
}

// On a boss level the wall posts a request in place of playing the picture sound. Over 600 frames
// exactly one request may arrive; rewardDone stays set and the message value is back at 0
// afterwards.
TEST_F(StatisticsWallTest, ABossLevelAsksForTheRewardInOneFrameOnly)
{
    CGamePlay::Instance()->GetLevelParams(kKey).bossLevel = true;
    CWallStatistica* wall = Open();
    EXPECT_EQ(RunToTheEnd(wall), 1);
    EXPECT_EQ(wall->rewardDone, 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "MENU_STAT_IMAGE"), 0);
    EXPECT_EQ(wall->message.value, 0);
}

TEST_F(StatisticsWallTest, AWallFrozenForTheRewardStillClosesWithItsChildren)
{
    CGamePlay::Instance()->GetLevelParams(kKey).bossLevel = true;
    CWallStatistica* wall = Open();
    int frames = 0;
    // The frame limit ends the loop if the request never comes; the assertion after it then
    // reports that.
    while (frames < 600 && !wall->rewardDone) {
        Step();
        ++frames;
    }
    ASSERT_EQ(wall->rewardDone, 1);
    wall->enable = 0;  // what the level mode does with the request
    // Taken at the moment of freezing. Sixty frames later the reference must still be the one this
    // value gives for level 4.
    const float reveal = wall->reveal.value;
    Steps(60);
    EXPECT_EQ(wall->wallAlpha, 1.0f);
    EXPECT_EQ(wall->reward->revealReference, CWallStatistica::RevealReference(4, reveal)) << "frozen";
    // The wall is still disabled here, so closing must not depend on enable; if it did, the wall
    // and its children would stay in the scene.
    wall->Close();
    Steps(100);
    EXPECT_FALSE(handle.Get());
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// The fade takes 80 frames, one second. After 40 the alpha is about half; the 45 that follow cover
// the remaining 40 and leave a few frames for the objects to be removed.
TEST_F(StatisticsWallTest, ClosedItFadesInASecondAndGoes)
{
    CWallStatistica* wall = Open();
    Steps(40);
    ASSERT_FLOAT_EQ(wall->wallAlpha, 1.0f);
    wall->Close();
    Steps(40);  // half a second of game time
    EXPECT_TRUE(handle.Get());
    EXPECT_NEAR(wall->wallAlpha, 0.5f, 0.02f);
    EXPECT_EQ(wall->reward->coverFlag, 1);
    Steps(45);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

}  // namespace
