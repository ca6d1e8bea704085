// The level's dialogs and its level-end road in the running game: the exit question over the
// level's states, the ESC menu with its key and music, the leave question's save, the won
// level's wall, shop, story and final picture, and the in-level help pages.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "level/mode/level_furniture.h"
#include "menus/framework/item_menu.h"
#include "menus/help/help_menu1.h"
#include "menus/framework/menu_button_id.h"
#include "menus/level_screens/final_menu.h"
#include "menus/shop/menu_upgrade.h"
#include "menus/story/story_menu.h"
#include "menus/wall/wall_statistica.h"
#include "menus/wallpaper/set_wallpaper.h"
#include "platform/key_codes.h"
#include "tests/level/level_mode_fixture.h"
#include "tests/support/dialog_buttons.h"

namespace {

// Counts a chain's balls by having it save them into a scratch list, the same form in which the
// player record keeps its saved chains, so the two sizes can be compared. A null chain counts as
// 0, which lets a test ask for a second chain that a level may not have.
size_t Balls(CCoolChain* chain)
{
    std::vector<BallDesc> balls;
    if (chain)
        chain->SaveBalls(balls);
    return balls.size();
}

// Builds a button's click message by hand, with just the sender varying. A test can post it or
// pass it to a handler, so neither the mouse nor the button itself is involved.
MessageRecord ClickFrom(int32_t senderId)
{
    MessageRecord r;
    r.hasEvent = 1;
    r.ownerId = 1;
    r.senderId = senderId;
    r.eventCode = 3;
    return r;
}

class LevelDialogsTest : public LevelModeTest {
protected:
    // Holds Esc for the given frames, then releases it and runs one more, so that the next call
    // counts as a new press. Without the release the key would stay held, and a held key does not
    // close the menu.
    void PressEsc(int frames = 3)
    {
        h.KeyDown(kKeyEscape);
        h.RunFrames(frames);
        h.KeyUp(kKeyEscape);
        h.RunFrames(1);
    }
    // A step then time for its dialog to fade in.
    void ClickAndSettle(const CMenuFromFile* dialog, const std::string& button)
    {
        // A failed ASSERT here leaves this helper, not the calling test, so callers assert the
        // state they expect next.
        ASSERT_TRUE(ClickButton(h, dialog, button)) << button << " in state " << level->State();
        h.RunFrames(30);
    }
    // The wall the level shows after a won level, once it has uncovered its share.
    CWallStatistica* WallDone()
    {
        // EXPECT, because ASSERT cannot be used in a function that returns a value. When the 800
        // frames run out the wall comes back as it is, perhaps null, so callers check the pointer
        // before they use it.
        EXPECT_TRUE(h.RunUntil([this](GameHarness&) { return level->StatisticsWall() && level->StatisticsWall()->rewardDone; }, 800));
        return level->StatisticsWall();
    }
    // The level's road after the level end as a player takes it: the wall's OK once it has
    // counted (in a boss level the reward pop-up's Close), the shop's CONTINUE, the story's SKIP. The states passed, up to the final picture
    // or another mode.
    std::vector<int> PlayLevelEnd()
    {
        // The list starts with the state at the call, so an expected road has to name its starting
        // state too, such as kLevelEnd.
        std::vector<int> states{level->State()};
        // Three things end the loop: another mode, the final picture, or the limit of 3000 turns.
        // The limit keeps a road that gets stuck from hanging the run; the list of states then
        // shows where it stopped.
        for (int i = 0; i < 3000 && h.ModeIndex() == kModeLevel && states.back() != kLevelFinalPicture; ++i) {
            const CItemMenu* button = nullptr;
            // The pop-up has to be asked for before the wall. In a boss level both are there with
            // rewardDone set, and the boss wall's OK does nothing, so choosing OK first would
            // click it until the limit.
            if (level->State() == kLevelStatistics && level->WallpaperPreview())
                button = level->WallpaperPreview()->closeButton.Get();
            else if (level->State() == kLevelStatistics && level->StatisticsWall() && level->StatisticsWall()->rewardDone)
                button = level->StatisticsWall()->okButton.Get();
            else if (level->State() == kLevelUpgradeShop && level->UpgradeShop())
                button = level->UpgradeShop()->continueButton.Get();
            else if (level->State() == kStateStory && level->StoryMenu())
                button = level->StoryMenu()->skipButton.Get();
            // A dialog may be open while its button handle is still empty; the road then just
            // waits a frame.
            if (button)
                ClickItem(h, *button);
            else
                h.RunFrames(1);
            // The mode is checked again because the click may have left the level. A state is
            // added when it differs from the last one noted, so waiting in a state gives one
            // entry, and a state that comes and goes within a single turn is not seen.
            if (h.ModeIndex() == kModeLevel && level->State() != states.back())
                states.push_back(level->State());
        }
        return states;
    }
    // The states the level passes through until it asks for another mode or reaches the last.
    std::vector<int> StatesUntil(int last, int maxFrames = 400)
    {
        // Watches without clicking. Passing -1 as the last state matches none, so the call simply
        // runs maxFrames frames and returns what changed: with (-1, 2) it gives the starting state
        // plus what two frames brought.
        std::vector<int> states{level->State()};
        for (int i = 0; i < maxFrames && h.ModeIndex() == kModeLevel && states.back() != last; ++i) {
            h.RunFrames(1);
            if (h.ModeIndex() == kModeLevel && level->State() != states.back())
                states.push_back(level->State());
        }
        return states;
    }
};

// --- the exit question over the level ------------------------------------------------------

struct ModeRecord {
    // What the exit question must leave untouched. The dialogs are held as addresses, so one that
    // was closed and built anew under the question counts as a difference even if it looks the
    // same; the box's text is compared by content.
    int state, saved, secondSaved, pause, dialogOpen, helpPageFlag;
    const void *escMenu, *helpPage, *options, *credits, *leave, *finalMenu, *infoBox;
    std::string infoText;
    bool operator==(const ModeRecord&) const = default;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of ModeRecord.
// Without it a failed comparison would print the record as raw bytes.
void PrintTo(const ModeRecord& r, std::ostream* os)
{
    *os << "state " << r.state << ", saved " << r.saved << ", second saved " << r.secondSaved << ", pause "
        << r.pause << ", dialog " << r.dialogOpen << ", help page " << r.helpPageFlag << ", ESC menu " << r.escMenu
        << ", page " << r.helpPage << ", options " << r.options << ", credits " << r.credits << ", leave "
        << r.leave << ", final " << r.finalMenu << ", box " << r.infoBox << " \"" << r.infoText << "\"";
}

TEST_F(LevelDialogsTest, CancelOfTheExitQuestionGivesBackEachStateAsItWas)
{
    // One state to ask the question in: reach plays a freshly entered level into it, and state is
    // what must be found there before the window is closed.
    struct Row {
        const char* name;
        std::function<void()> reach;
        int state;
    };
    // The lambdas capture by reference and run after Reenter, so they read the level pointer as it
    // is then and not as it was when the table was built.
    const Row rows[] = {
        {"start box", [&] { h.RunFrames(10); }, kLevelStart},
        {"play", [&] { PlayFromStart(); }, kLevelPlay},
        {"pause", [&] { PlayFromStart(); h.KeyDown(kKeySpace); h.RunFrames(2); h.KeyUp(kKeySpace); h.RunFrames(2); },
         kLevelPause},
        {"ESC menu", [&] { PlayFromStart(); PressEsc(); h.RunFrames(30); }, kStatePauseMenu},
        {"options", [&] { PlayFromStart(); PressEsc(); h.RunFrames(30); ClickAndSettle(level->EscMenu(), "OPTION"); },
         kStateOptions},
        {"help page", [&] { PlayFromStart(); level->ShowHelpPage(0, 400.0f, 300.0f); h.RunFrames(5); }, kLevelHelpPage},
        {"credits",
         [&] {
             // The credits are opened from the options, which are opened from the ESC menu, so
             // this row has dialogs nested three deep for CANCEL to give back.
             PlayFromStart();
             PressEsc();
             h.RunFrames(30);
             ClickAndSettle(level->EscMenu(), "OPTION");
             ClickAndSettle(level->OptionsDialog(), "CREDITS");
         },
         kStateCredits},
        {"leave", [&] { PlayFromStart(); PressEsc(); h.RunFrames(30); ClickAndSettle(level->EscMenu(), "LEAVE"); },
         kStateLeaveDialog},
        {"game over",
         [&] {
             // The lives are emptied before the life is lost, so that the level goes on to game
             // over.
             PlayFromStart();
             GetPlayerInfo()->lives = 0;
             level->SetState(kLevelLifeLost);
             h.RunFrames(5);
         },
         kLevelGameOver},
        {"final picture", [&] { PlayFromStart(); level->SetState(kLevelFinalPicture); h.RunFrames(30); },
         kLevelFinalPicture},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh level for each row, so that no dialog, flag or saved state of the row before
        // gets into the record.
        Reenter(CLevelKey{1, 1, 0});
        row.reach();
        ASSERT_EQ(level->State(), row.state);
        auto take = [&] {
            return ModeRecord{level->State(),         level->SavedState(),    level->SecondSavedState(),
                              level->PauseFlag(),     level->DialogOpenFlag(), level->HelpPageFlag(),
                              level->EscMenu(),       level->HelpPage(),       level->OptionsDialog(),
                              level->CreditsDialog(), level->LeaveDialog(),    level->FinalMenu(),
                              level->InfoBox(),       level->InfoText(0)};
        };
        // Taken before the window is closed; it is the measure for both comparisons after CANCEL.
        const ModeRecord before = take();
        h.CloseWindow();
        h.RunFrames(30);
        ASSERT_EQ(level->State(), kStateExitDialog);
        CMenuFromFile* exit = level->ExitDialog();
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(exit->layer, 32) << "on top of the help page and every dialog";
        EXPECT_EQ(level->DialogOpenFlag(), 1);
        // A second close and the play keys under the question change nothing.
        h.CloseWindow();
        // In play these keys would pause the level or open the ESC menu. They are released again
        // before CANCEL, so that no held key acts on the state given back.
        h.KeyDown(kKeySpace);
        h.KeyDown(kKeyEscape);
        h.RunFrames(3);
        h.KeyUp(kKeySpace);
        h.KeyUp(kKeyEscape);
        h.RunFrames(3);
        EXPECT_EQ(level->ExitDialog(), exit) << "no second question";
        // The return record must still name the state under the question. Had the second close
        // written it again, it would hold kStateExitDialog, and CANCEL would lead back to the
        // question.
        EXPECT_EQ(level->ExitReturnRecord().state, row.state);
        ASSERT_TRUE(ClickButton(h, exit, "CANCEL"));
        EXPECT_EQ(take(), before);
        h.RunFrames(5);
        // The second look, five frames later, catches a click that reaches what lies beneath: a
        // help page, for one, closes on the first click it gets.
        EXPECT_EQ(take(), before) << "the click on CANCEL dismisses nothing under it";
        EXPECT_FALSE(h.LoopEnded());
    }
}

TEST_F(LevelDialogsTest, ExitInPlaySavesTheChainsAndEndsTheGame)
{
    UsePlayerFile();
    PlayFromStart();
    h.RunFrames(40);
    h.CloseWindow();
    h.RunFrames(30);
    const size_t balls = Balls(Chain(0));
    // With no balls in the chain the comparisons below would hold even if nothing had been saved.
    ASSERT_GT(balls, 0u);
    h.RunFrames(10);
    // The count is taken with the question already open, so it can be compared with the stored
    // chain: no ball may come or go between here and EXIT.
    EXPECT_EQ(Balls(Chain(0)), balls) << "the chains stand still under the question";
    ASSERT_TRUE(ClickButton(h, level->ExitDialog(), "EXIT"));
    EXPECT_TRUE(h.LoopEnded());
    EXPECT_EQ(StoredRecord().savedChains[0].size(), balls);
}

// --- a won level at the game's end and when it is left ---------------------------------------

// What data.usr must hold once a won level is over: the next level, started clean (no boss
// end, no chains of the won one).
void ExpectStoredAsTheNextLevel(const CPlayerInfo& stored)
{
    const std::vector<CLevelKey>& list = CGamePlay::Instance()->levelList;
    // Callers have to win level {1, 1, 0}, since the next level is looked up from that key.
    // FindLevelKey must give an index of 0 or more, and at() throws if the won level is the last
    // in the list.
    const int won = CGamePlay::Instance()->FindLevelKey(CLevelKey{1, 1, 0});
    ASSERT_GE(won, 0);
    EXPECT_EQ(stored.levelKey, list.at(won + 1));
    EXPECT_EQ(stored.bossHit, 0);
    EXPECT_TRUE(stored.savedChains[0].empty());
    EXPECT_TRUE(stored.savedChains[1].empty());
    // Read from the player in memory, unlike the lines above, which look at the stored record.
    EXPECT_EQ(GetPlayerInfo()->newMapStep, 1);
}

// The states a won level waits in: the level end's fade (a flask level) and the boss end's
// help page (a boss hit, whose chains still hold their balls).
class LevelWonExitTest : public LevelDialogsTest, public ::testing::WithParamInterface<int> {
protected:
    // The argument is the state to wait in, not the one that is set: kLevelEnd is reached through
    // kLevelWon, and the boss end's help page through kLevelBossHit. The level must count as won
    // by then, as that is what makes the ways out move the player on.
    void WinAndWaitIn(int state)
    {
        PlayFromStart();
        level->SetState(state == kLevelEnd ? kLevelWon : kLevelBossHit);
        ASSERT_TRUE(h.RunUntil([&](GameHarness&) { return level->State() == state; }, 600));
        ASSERT_EQ(level->LevelWon(), 1);
    }
};

TEST_P(LevelWonExitTest, ExitStoresTheNextLevelClean)
{
    UsePlayerFile();
    WinAndWaitIn(GetParam());
    // In the boss case there are balls and a boss hit to get rid of, so the empty chains and the
    // zero bossHit in the stored record show that they were really cleared.
    if (GetParam() == kLevelHelpPage) {
        ASSERT_GT(Balls(Chain(0)), 0u);
        ASSERT_EQ(GetPlayerInfo()->bossHit, 1);
    }
    h.CloseWindow();
    h.RunFrames(30);
    ASSERT_EQ(level->State(), kStateExitDialog) << "asked before the road went on";
    ASSERT_TRUE(ClickButton(h, level->ExitDialog(), "EXIT"));
    EXPECT_TRUE(h.LoopEnded());
    ExpectStoredAsTheNextLevel(StoredRecord());
}

INSTANTIATE_TEST_SUITE_P(WonStates, LevelWonExitTest, ::testing::Values(int(kLevelEnd), int(kLevelHelpPage)),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // These names become part of the test names, so they must be unique
                             // and free of spaces and punctuation. Any value but kLevelEnd gets
                             // the second name, so a third state in the list needs a name of its
                             // own here.
                             return std::string(info.param == kLevelEnd ? "FlaskLevelEnd" : "BossEndHelpPage");
                         });

// The boss level's road to the shop, its MENU, LEAVE and EXIT: the leave question stores none
// of the won level's chains, and its EXIT moves the player on.
TEST_F(LevelWonExitTest, LeavingFromTheShopStoresTheNextLevelClean)
{
    UsePlayerFile();
    // A plain TEST_F on the parameterised fixture runs once and has no parameter, so the state is
    // named here; GetParam() must not be called.
    WinAndWaitIn(kLevelHelpPage);
    // The click closes the boss end's help page, and the road goes on to the wall. The player's
    // key is still that of an ordinary level, so the wall ends with its OK and not with a reward
    // pop-up.
    h.Click(400, 300);
    CWallStatistica* wall = WallDone();
    ASSERT_NE(wall, nullptr);
    ClickItem(h, *wall->okButton.Get());
    ASSERT_TRUE(h.RunUntil([this](GameHarness&) { return level->State() == kLevelUpgradeShop; }, 100));
    h.RunFrames(30);
    ASSERT_NE(level->UpgradeShop(), nullptr);
    ClickItem(h, *level->UpgradeShop()->menuButton.Get());
    h.RunFrames(30);
    ASSERT_EQ(level->State(), kStatePauseMenu);
    ClickAndSettle(level->EscMenu(), "LEAVE");
    ASSERT_EQ(level->State(), kStateLeaveDialog);
    // Looked at before EXIT is clicked, to tell what opening the question stores from what leaving
    // does.
    EXPECT_TRUE(StoredRecord().savedChains[0].empty()) << "the question stores no chain of a won level";
    ASSERT_TRUE(ClickButton(h, level->LeaveDialog(), "EXIT"));
    h.RunFrames(2);
    EXPECT_EQ(h.ModeIndex(), kModeMenu);
    ExpectStoredAsTheNextLevel(StoredRecord());
}

// --- the ESC menu ---------------------------------------------------------------------------

TEST_F(LevelDialogsTest, EscOpensTheMenuOnceWhileHeldAndTheNextPressClosesIt)
{
    PlayFromStart();
    // Recording starts once the level is in play, so that the counts below are about the menu.
    RecordSounds();
    h.KeyDown(kKeyEscape);
    h.RunFrames(10);
    EXPECT_EQ(level->State(), kStatePauseMenu) << "a held key does not close the menu";
    ASSERT_NE(level->EscMenu(), nullptr);
    EXPECT_EQ(level->EscMenu()->layer, 24);
    EXPECT_EQ(level->DialogOpenFlag(), 1);
    EXPECT_EQ(CountSounds("DIALOG"), 1);
    EXPECT_TRUE(level->DialogMusic().IsAlive());
    EXPECT_FLOAT_EQ(level->OverlayAlpha().target, 0.75f);
    h.KeyUp(kKeyEscape);
    h.RunFrames(2);
    EXPECT_EQ(level->State(), kStatePauseMenu);

    // The key goes down and stays down: the first frame has to close the menu, and the five frames
    // after it must not take the same press as a request to open it again.
    h.KeyDown(kKeyEscape);
    h.RunFrames(1);
    EXPECT_EQ(level->State(), kLevelPlay);
    EXPECT_EQ(level->EscMenu(), nullptr);
    EXPECT_EQ(level->DialogOpenFlag(), 0);
    EXPECT_EQ(level->PauseFlag(), 0);
    h.RunFrames(5);
    EXPECT_EQ(level->State(), kLevelPlay) << "the closing press does not open it again";
    EXPECT_FALSE(level->DialogMusic().IsAlive());
    h.KeyUp(kKeyEscape);
    h.RunFrames(1);
    // Still one: closing the menu starts no second dialog music.
    EXPECT_EQ(CountSounds("DIALOG"), 1);
}

// HELP shows the help menu over the frozen level and plays the menu's dialog music on (no second
// one); its CONTINUE goes back to the menu, whose CONTINUE stops the music and plays on.
TEST_F(LevelDialogsTest, TheHelpMenuKeepsTheMenusMusicAndContinueEndsIt)
{
    PlayFromStart();
    RecordSounds();
    PressEsc();
    h.RunFrames(30);
    ClickAndSettle(level->EscMenu(), "HELP");
    ASSERT_EQ(level->State(), kStateHelp);
    CHelpMenu1* help = level->HelpMenu();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->layer, 28);
    EXPECT_EQ(level->DialogOpenFlag(), 1) << "the level stays frozen";
    EXPECT_EQ(CountSounds("DIALOG"), 1);
    EXPECT_TRUE(level->DialogMusic().IsAlive());
    // Clock and step are added together, so that moving on to a further step counts as progress as
    // well as the clock running within one.
    const float clock = help->demoClock + static_cast<float>(help->demoStep);
    h.RunFrames(20);
    EXPECT_GT(help->demoClock + static_cast<float>(help->demoStep), clock) << "the demonstration runs";

    ClickItem(h, *help->continueButton.Get());
    EXPECT_EQ(level->State(), kStatePauseMenu);
    EXPECT_EQ(level->HelpMenu(), nullptr);
    h.RunFrames(30);
    ClickAndSettle(level->EscMenu(), "CONTINUE");
    EXPECT_EQ(level->State(), kLevelPlay);
    EXPECT_EQ(level->DialogOpenFlag(), 0);
    EXPECT_FALSE(level->DialogMusic().IsAlive());
    EXPECT_EQ(CountSounds("DIALOG"), 1);
}

TEST_F(LevelDialogsTest, TheShopsMenuKeepsItsMusicAndItsButtonsOffUntilTheMenuCloses)
{
    PlayFromStart();
    RecordSounds();
    level->SetState(kLevelEnd);
    CWallStatistica* wall = WallDone();
    ASSERT_NE(wall, nullptr);
    ClickItem(h, *wall->okButton.Get());
    ASSERT_EQ(level->State(), kLevelUpgradeShop);
    h.RunFrames(30);
    CMenuUpgrade* shop = level->UpgradeShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->layer, 23);
    CItemMenu* item = shop->continueButton.Get();
    ASSERT_NE(item, nullptr);
    // Checked before the menu opens, so that the 0 found later is the menu's doing.
    EXPECT_EQ(item->enabled, 1);
    ASSERT_EQ(CountSounds("DIALOG"), 1);

    ClickItem(h, *shop->menuButton.Get());
    h.RunFrames(1);
    ASSERT_EQ(level->State(), kStatePauseMenu);
    // The ESC menu remembers that it was opened over the shop; closing it has to lead back there
    // and not into play.
    EXPECT_EQ(level->SecondSavedState(), kLevelUpgradeShop);
    h.RunFrames(30);
    EXPECT_EQ(item->enabled, 0) << "the shop under the menu does not react";
    EXPECT_EQ(CountSounds("DIALOG"), 1) << "the shop's music goes on";

    PressEsc(1);
    EXPECT_EQ(level->State(), kLevelUpgradeShop);
    EXPECT_TRUE(level->DialogMusic().IsAlive());
    EXPECT_EQ(item->enabled, 1);

    // A row's plus buys through the level's handler.
    GetPlayerInfo()->coins = 1000;
    ClickItem(h, *shop->rows[1].plus.Get());
    EXPECT_EQ(GetPlayerInfo()->GetUpgradeLevel(1), 1);
    // Row 1, upgrade 1 and price row 1 go together, and column 0 is the price of the first step.
    // So a player who had level 0 now has level 1, and the 1000 coins are down by levels[1][0].
    EXPECT_EQ(GetPlayerInfo()->coins, 1000 - shop->prices.levels[1][0]);

    const CLevelKey next = CGamePlay::Instance()->levelList.at(1);
    // The list is copied because the shop is gone after CONTINUE. The handles in the copy can
    // still be asked then, and they give null for an object that no longer exists. The dimmer is
    // added by hand so that it is checked along with the children.
    ObjectList made = shop->children;
    made.push_back(shop->dimmer);
    ClickItem(h, *item);
    EXPECT_EQ(h.ModeIndex(), kModeMap);
    EXPECT_EQ(GetPlayerInfo()->levelKey, next);
    EXPECT_EQ(GetPlayerInfo()->newMapStep, 0) << "the map has taken the new-map flag";
    for (const ObjectHandle<CGameObject>& object : made)
        EXPECT_FALSE(object.Get()) << "no child of the shop is left";
}

TEST_F(LevelDialogsTest, ContinueTakesTheShopItsChildrenAndDimmerAwayBeforeTheStory)
{
    PlayFromStart();
    // The last key in the list has no next level, so the shop's CONTINUE leads to the story
    // instead of the map.
    GetPlayerInfo()->levelKey = CGamePlay::Instance()->levelList.back();
    level->SetState(kLevelUpgradeShop);
    h.RunFrames(30);
    CMenuUpgrade* shop = level->UpgradeShop();
    ASSERT_NE(shop, nullptr);
    ObjectList made = shop->children;
    made.push_back(shop->dimmer);
    // After the click the raw pointer may no longer be read, so the handle is what tells whether
    // the shop still exists.
    ObjectHandle<CMenuUpgrade> handle = MakeHandle(shop);
    ClickItem(h, *shop->continueButton.Get());
    ASSERT_EQ(level->State(), kStateStory);
    h.RunFrames(1);
    EXPECT_FALSE(handle.Get());
    for (const ObjectHandle<CGameObject>& object : made)
        EXPECT_FALSE(object.Get()) << "nothing of the shop stays under the story";
    ASSERT_NE(level->StoryMenu(), nullptr);
    EXPECT_TRUE(level->StoryMenu()->IsVictory());
    EXPECT_EQ(level->StoryMenu()->layer, 26);
}

// --- the leave question ---------------------------------------------------------------------

TEST_F(LevelDialogsTest, LeaveStoresTheChainsInDataUsrAndExitKeepsThem)
{
    UsePlayerFile();
    PlayFromStart();
    h.RunFrames(40);
    PressEsc();
    h.RunFrames(30);
    // Both chains are counted before the question opens. In a level with one chain the second
    // count is 0, and the stored list must then be empty too.
    const size_t balls[2] = {Balls(Chain(0)), Balls(Chain(1))};
    ASSERT_GT(balls[0], 0u);
    ClickAndSettle(level->EscMenu(), "LEAVE");
    ASSERT_EQ(level->State(), kStateLeaveDialog);
    // Read while the question is still open, so the save cannot come from EXIT.
    EXPECT_EQ(StoredRecord().savedChains[0].size(), balls[0]) << "saved as the question opens";
    EXPECT_EQ(StoredRecord().savedChains[1].size(), balls[1]);
    ASSERT_TRUE(ClickButton(h, level->LeaveDialog(), "EXIT"));
    h.RunFrames(2);
    EXPECT_EQ(h.ModeIndex(), kModeMenu);
    // Read again once the main menu is running: a further save on the way out, with the level's
    // chains gone, would have emptied the list.
    EXPECT_EQ(StoredRecord().savedChains[0].size(), balls[0]) << "once, and kept by the main menu's way out";
}

// --- the won level's road -------------------------------------------------------------------

TEST_F(LevelDialogsTest, AWonLevelGoesThroughTheWallAndTheShopToTheMapOrTheStory)
{
    const std::vector<CLevelKey>& list = CGamePlay::Instance()->levelList;
    ASSERT_GE(list.size(), 2u);
    const CLevelKey last = list.back();
    // The road of the last level depends on the campaign's data. If it is the boss of world 12,
    // the wall leads straight to the story; otherwise the shop comes between them. The expected
    // states are chosen to fit, so the test holds for a campaign that ends either way.
    const bool lastIsLastBoss = CGamePlay::Instance()->GetLevelParams(last).bossLevel && last.world == 12;
    struct Row {
        const char* name;
        CLevelKey key;
        std::vector<int> states;
        bool toMap;
    };
    const std::vector<int> toStory =
        lastIsLastBoss ? std::vector<int>{kLevelEnd, kLevelStatistics, kStateStory, kLevelFinalPicture}
                       : std::vector<int>{kLevelEnd, kLevelStatistics, kLevelUpgradeShop, kStateStory, kLevelFinalPicture};
    const Row rows[] = {
        {"middle", list[0], {kLevelEnd, kLevelStatistics, kLevelUpgradeShop}, true},
        {"last", last, toStory, false},
        {"not listed", CLevelKey{40, 9, 0},
         {kLevelEnd, kLevelStatistics, kLevelUpgradeShop, kStateStory, kLevelFinalPicture}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The level that is played is {1, 1, 0} in each row; just the player's key is changed
        // before the level end, as the road after it is chosen by that key.
        Reenter(CLevelKey{1, 1, 0});
        PlayFromStart();
        GetPlayerInfo()->levelKey = row.key;
        level->SetState(kLevelEnd);
        EXPECT_EQ(PlayLevelEnd(), row.states);
        if (row.toMap) {
            EXPECT_EQ(h.ModeIndex(), kModeMap);
            EXPECT_EQ(GetPlayerInfo()->levelKey, list[1]);
            EXPECT_EQ(GetPlayerInfo()->newMapStep, 0) << "the map has taken the new-map flag";
            // The level mode has been left, so the checks of the final picture below do not apply
            // to this row.
            continue;
        }
        EXPECT_EQ(h.ModeIndex(), kModeLevel);
        EXPECT_EQ(GetPlayerInfo()->levelKey, row.key) << "the story follows without a next key";
        h.RunFrames(2);
        ASSERT_NE(level->FinalMenu(), nullptr);
        EXPECT_EQ(level->FinalMenu()->layer, 29);
    }
}

TEST_F(LevelDialogsTest, TheWallsOkEndsAnOrdinaryLevelAndTheRewardsCloseABossLevel)
{
    const std::vector<CLevelKey>& list = CGamePlay::Instance()->levelList;
    // World 0 stands for "not found yet" in the two boss keys.
    CLevelKey ordinary{1, 1, 0}, boss{0, 0, 0}, lastBoss{0, 0, 0};
    for (const CLevelKey& key : list) {
        if (!CGamePlay::Instance()->GetLevelParams(key).bossLevel)
            continue;
        // World 12 fills lastBoss and any other world fills boss. A slot that already has a world
        // is left alone, so the first boss level in list order wins.
        CLevelKey& slot = key.world == 12 ? lastBoss : boss;
        if (!slot.world)
            slot = key;
    }
    ASSERT_NE(boss.world, 0) << "the campaign has a boss level before the last stage";
    struct Row {
        const char* name;
        CLevelKey key;
        bool rewardSeen;  // the wall has uncovered its share (and asked for the reward)
        int32_t sender;
        int state;  // the state after the wall; 22: it stays
    };
    std::vector<Row> rows = {
        {"ordinary OK at once", ordinary, false, kButtonFromFile, kLevelUpgradeShop},
        {"boss OK before the reward", boss, false, kButtonFromFile, kLevelStatistics},
        {"boss OK after the reward", boss, true, kButtonFromFile, kLevelStatistics},
        {"boss reward closed", boss, true, kButtonWallpaperClose, kLevelUpgradeShop},
    };
    // The row is added when the campaign has a boss in world 12; a zero key would test nothing of
    // the kind.
    if (lastBoss.world)
        rows.push_back({"last boss reward closed", lastBoss, true, kButtonWallpaperClose, kStateStory});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Reenter(CLevelKey{1, 1, 0});
        PlayFromStart();
        GetPlayerInfo()->levelKey = row.key;
        level->SetState(kLevelStatistics);
        h.RunFrames(3);
        CWallStatistica* wall = level->StatisticsWall();
        ASSERT_NE(wall, nullptr);
        EXPECT_EQ(wall->layer, 20);
        // The other rows go on after three frames, to send their click before the wall has
        // finished.
        if (row.rewardSeen) {
            ASSERT_EQ(WallDone(), wall);
        }
        ASSERT_EQ(level->State(), kLevelStatistics) << "the wall waits for its button";
        ObjectHandle<CWallStatistica> handle = MakeHandle(wall);
        // Posted by hand, so a row can send either button's click at the moment it wants, without
        // having to find that button on the screen.
        Post(ClickFrom(row.sender));
        const std::vector<int> states = StatesUntil(-1, 2);
        // The first state after the wall is what counts, whatever the second frame may add. With
        // no change there is one entry, and that is the wall's own state.
        EXPECT_EQ(states.size() > 1 ? states[1] : states[0], row.state);
        EXPECT_EQ(level->StatisticsWall() == nullptr, row.state != kLevelStatistics);
        if (row.state != kLevelStatistics) {
            // The level has let go of the wall, but the object lives on while it fades, so its
            // field can still be read here. After the 60 frames the handle alone may be asked.
            EXPECT_EQ(wall->open, 0) << "closing, and gone within its second";
            h.RunFrames(60);
            EXPECT_FALSE(handle.Get());
        }
    }
}

// A boss level's wall, once uncovered, freezes under one wallpaper pop-up of its stage that
// flies out of the reward picture; the pop-up's Close ends the wall: the shop, after the last
// stage the victory story.
TEST_F(LevelDialogsTest, ABossLevelsWallShowsItsWallpaperAndThePopUpsCloseEndsIt)
{
    std::vector<CLevelKey> bosses;  // the first boss level of each stage
    // A key is compared with the last one kept, which relies on the list being grouped by world:
    // boss levels in worlds 1, 1, 2 give two entries, while 1, 2, 1 would give three.
    for (const CLevelKey& key : CGamePlay::Instance()->levelList)
        if (CGamePlay::Instance()->GetLevelParams(key).bossLevel &&
            (bosses.empty() || bosses.back().world != key.world))
            bosses.push_back(key);
    ASSERT_GE(bosses.size(), 2u);
    ASSERT_EQ(bosses.back().world, 12) << "the last stage ends in a boss";
    // The first stage, the one before the last, and the last. The size check above keeps the
    // middle index in range; with just two bosses the first would be run twice.
    for (const CLevelKey& boss : {bosses.front(), bosses[bosses.size() - 2], bosses.back()}) {
        SCOPED_TRACE(boss.world);
        Reenter(CLevelKey{1, 1, 0});
        PlayFromStart();
        GetPlayerInfo()->levelKey = boss;
        level->SetState(kLevelStatistics);
        h.RunFrames(3);
        EXPECT_EQ(level->WallpaperPreview(), nullptr) << "not before the share is uncovered";
        CWallStatistica* wall = WallDone();
        ASSERT_NE(wall, nullptr);
        CSetWallpaper* popUp = level->WallpaperPreview();
        ASSERT_NE(popUp, nullptr) << "in the frame of the request";
        EXPECT_EQ(popUp->layer, 22);
        // The index counts from 0 and worlds from 1, so world 12 shows wallpaper 11.
        EXPECT_EQ(popUp->wallpaperIndex, boss.world - 1);
        EXPECT_EQ(wall->enable, 0) << "the wall stands still under it";
        h.RunFrames(100);
        EXPECT_EQ(level->WallpaperPreview(), popUp) << "one pop-up for the one request";
        ASSERT_NE(wall->okButton.Get(), nullptr);
        ClickItem(h, *wall->okButton.Get());
        EXPECT_EQ(level->State(), kLevelStatistics) << "the boss wall's OK does nothing";
        // Both handles are made before the click, as it kills the pop-up and starts the wall's way
        // out.
        ObjectHandle<CSetWallpaper> handle = MakeHandle(popUp);
        ObjectHandle<CWallStatistica> wallHandle = MakeHandle(wall);
        ASSERT_NE(popUp->closeButton.Get(), nullptr);
        ClickItem(h, *popUp->closeButton.Get());
        EXPECT_FALSE(handle.GetLiving()) << "killed at once";
        EXPECT_EQ(level->WallpaperPreview(), nullptr);
        EXPECT_EQ(level->StatisticsWall(), nullptr);
        EXPECT_EQ(wall->open, 0);
        EXPECT_EQ(wall->enable, 1) << "so it fades out and goes";
        EXPECT_EQ(level->State(), boss.world == 12 ? int{kStateStory} : int{kLevelUpgradeShop});
        h.RunFrames(60);
        EXPECT_FALSE(wallHandle.Get());
    }
}

TEST_F(LevelDialogsTest, TheShopsFirstVisitShowsItsHelpPageFirst)
{
    PlayFromStart();
    // Clears the bit that marks the shop's page as seen, so this visit counts as the first. The
    // last check finds the bit set again, which keeps the page from coming back on later visits.
    GetPlayerInfo()->hintBits &= ~64u;
    level->SetState(kLevelUpgradeShop);
    h.RunFrames(3);
    EXPECT_EQ(level->State(), kLevelHelpPage);
    EXPECT_EQ(level->HelpPageNumber(), 5);
    EXPECT_EQ(h.ModeIndex(), kModeLevel) << "the shop waits behind its page";
    EXPECT_NE(GetPlayerInfo()->hintBits & 64u, 0u);
}

TEST_F(LevelDialogsTest, TheFinalPicturesButtonWritesTheRowStartsANewRunAndGoesToTheMainMenu)
{
    UsePlayerFile();
    PlayFromStart();
    GetPlayerInfo()->levelKey = CGamePlay::Instance()->levelList.back();
    // A score that is easy to recognise: the table's row must hold it, and not the score of the
    // new run that the same click starts.
    GetPlayerInfo()->score.Reset(4321.0f);
    level->SetState(kStateStory);
    h.RunFrames(30);
    ASSERT_NE(level->StoryMenu(), nullptr);
    ClickItem(h, *level->StoryMenu()->skipButton.Get());
    h.RunFrames(10);
    ASSERT_EQ(level->State(), kLevelFinalPicture);
    // The level hands the final picture out as a more general type; the cast gives access to its
    // button.
    auto* final = dynamic_cast<CFinalMenu*>(level->FinalMenu());
    ASSERT_NE(final, nullptr);
    ASSERT_NE(final->button.Get(), nullptr);
    ClickItem(h, *final->button.Get());
    h.RunFrames(2);
    EXPECT_EQ(h.ModeIndex(), kModeMenu);
    const std::vector<HiScoreRecord> rows = GetProfileManager()->ReadHiScores();
    ASSERT_EQ(rows.size(), 1u) << "one row for one click";
    EXPECT_EQ(rows[0].score, 4321);
    const CPlayerInfo stored = StoredRecord();
    EXPECT_EQ(stored.levelKey, (CLevelKey{1, 1, 0}));
    // The new run starts again at the first level with the default lives, but the mark of a
    // finished game stays.
    EXPECT_EQ(stored.gameCompleted, 1);
    EXPECT_EQ(stored.lives, CPlayerInfo::kDefaultLives);
}

TEST_F(LevelDialogsTest, TwoClicksOnTheFinalPictureInOneFrameWriteOneRow)
{
    UsePlayerFile();
    PlayFromStart();
    GetPlayerInfo()->score.Reset(4321.0f);
    MessageRecord first = ClickFrom(kButtonNameOk), second = ClickFrom(kButtonNameOk);
    // Both clicks go straight to the handler in one call, which stands for two messages arriving
    // in the same frame. No frame runs afterwards, so the main menu is still a request and not yet
    // the current mode.
    level->HandleFinalMenu({&first, &second});
    const std::vector<HiScoreRecord> rows = GetProfileManager()->ReadHiScores();
    ASSERT_EQ(rows.size(), 1u) << "the second click would write the new run's row";
    EXPECT_EQ(rows[0].score, 4321);
    EXPECT_EQ(level->NextModeRequest(), kModeMenu);
}

// --- the in-level help pages ------------------------------------------------------------------

TEST_F(LevelDialogsTest, AHelpPageClosesOnTheFirstClickToItsState)
{
    // Page 8 goes on to the boss end's music and page 5 to the shop that waited behind it, while
    // pages 0 and 3 return to play. The state follows from the page number, as play is where the
    // page was opened in each row.
    const struct {
        int page, state;
    } rows[] = {{8, kLevelBossEndMusic}, {5, kLevelUpgradeShop}, {0, kLevelPlay}, {3, kLevelPlay}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.page);
        Reenter(CLevelKey{1, 1, 0});
        PlayFromStart();
        level->ShowHelpPage(row.page, 400.0f, 300.0f);
        h.RunFrames(5);
        ASSERT_EQ(level->State(), kLevelHelpPage);
        ASSERT_NE(level->HelpPage(), nullptr);
        EXPECT_EQ(level->HelpPageFlag(), 1);
        h.Click(400, 300);
        h.RunFrames(1);
        EXPECT_EQ(level->State(), row.state);
        EXPECT_EQ(level->HelpPage(), nullptr);
        EXPECT_EQ(level->HelpPageFlag(), 0);
    }
}

}  // namespace
