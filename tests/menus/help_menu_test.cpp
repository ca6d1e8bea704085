// The two-page help: what it builds, the page toggle, the looping demonstration and its close.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/base_mode.h"
#include "app/mode_index.h"
#include "chain/ball/ball.h"
#include "chain/bonus/coin.h"
#include "engine/font.h"
#include "engine/object_factory.h"
#include "menu_scene.h"
#include "menus/framework/item_menu.h"
#include "menus/help/help_menu1.h"
#include "particles/particle_system.h"

namespace {

// The layer the mode itself opens the help on, which the last test checks as 28. The layers of
// buttons, balls and sparkles are tested as offsets from it.
constexpr int kLayer = 28;

// A mode's side of the help, as far as the shared state and handler go.
class HelpMode : public CBaseMode {
public:
    using CBaseMode::CBaseMode;
    // Does nothing because the test calls StepSharedDialogs and HandleHelpMenu itself, in the
    // order it wants to check.
    void Update(int*, FrameInfo*) override {}
    // Puts the mode into the help state as if it had just arrived there. The saved state is what
    // CONTINUE later picks the next state from, so it has to be set before the handler runs.
    void Enter(int saved)
    {
        m_state = m_lastState = kStateHelp;
        m_savedState = saved;
        m_stateEntered = 1;
    }
};

class HelpMenuTest : public MenuScene {
protected:
    // Builds the menu through the scene's factory, as the game does, and starts it. The scene
    // removes the menu some frames after Close, so a test that looks at it later needs a handle
    // and not this raw pointer.
    CHelpMenu1* Open()
    {
        auto* menu = dynamic_cast<CHelpMenu1*>(scene.CreateObject(kLayer, kTypeHelpMenu1));
        EXPECT_NE(menu, nullptr);
        menu->Show();
        return menu;
    }
    // Makes the record an item would post. The sender's argument is copied to senderId, so the
    // menu's or mode's handler sees a matching id and sender pointer; a null sender gives id 0.
    static MessageRecord ClickOn(CGameObject* sender, int32_t code = CItemMenu::kClick)
    {
        MessageRecord record;
        record.hasEvent = 1;
        record.ownerId = 1;
        record.senderId = sender ? sender->argument : 0;
        record.eventCode = code;
        record.sender = sender;
        return record;
    }
    // Shown and Hidden are separate checks, not each other's negation: a page with only some
    // objects visible fails both. An empty page would pass both, which is why the first test fixes
    // the page sizes at 7 and 12.
    static bool Shown(const ObjectList& page)
    {
        for (const ObjectHandle<CGameObject>& object : page)
            if (!dynamic_cast<CDrawedObject*>(object.Get())->visible)
                return false;
        return true;
    }
    static bool Hidden(const ObjectList& page)
    {
        for (const ObjectHandle<CGameObject>& object : page)
            if (dynamic_cast<CDrawedObject*>(object.Get())->visible)
                return false;
        return true;
    }
};

TEST_F(HelpMenuTest, BuildsBothPagesAsChildrenButTheSparkles)
{
    CHelpMenu1* menu = Open();
    EXPECT_EQ(menu->textureName, CHelpMenu1::kPanelPicture);
    EXPECT_EQ(menu->effectName, "Particles\\Menu_help.prs");
    EXPECT_EQ(menu->gamePage.size(), 7u);
    EXPECT_EQ(menu->bonusesPage.size(), 12u);
    for (const ObjectList* page : {&menu->gamePage, &menu->bonusesPage})
        for (const ObjectHandle<CGameObject>& object : *page)
            EXPECT_TRUE(menu->IsChild(object.Get()));
    for (CGameObject* shared : {static_cast<CGameObject*>(menu->title.Get()),
                                static_cast<CGameObject*>(menu->toggleButton.Get()),
                                static_cast<CGameObject*>(menu->continueButton.Get())})
        EXPECT_TRUE(menu->IsChild(shared));
    CItemMenu* toggle = menu->toggleButton.Get();
    EXPECT_EQ(toggle->argument, 1);
    EXPECT_EQ(menu->continueButton->argument, -242);
    // posX is the button's centre, the point the toggle's caption is centred on in the next test:
    // 153 here and 649 for CONTINUE.
    EXPECT_FLOAT_EQ(toggle->posX, 76.0f + 77.0f);
    EXPECT_FLOAT_EQ(menu->continueButton->posX, 572.0f + 77.0f);
    EXPECT_EQ(toggle->layer, kLayer + 1);

    for (int i = 0; i < CHelpMenu1::kBonusBalls; ++i) {
        CBall* ball = menu->bonusBalls[i].Get();
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->kind, CHelpMenu1::kBonusBallTable[i].kind) << i;
        // The balls stand in columns of four, 420 apart, with rows 41 apart. Ball 5 has column 5 /
        // 4 = 1 and row 5 % 4 = 1, so it is at x 495, y 203.
        EXPECT_FLOAT_EQ(ball->posX, static_cast<float>((i / 4) * 420 + 75)) << i;
        EXPECT_FLOAT_EQ(ball->posY, static_cast<float>((i % 4) * 41 + 162)) << i;
        EXPECT_EQ(ball->argument, i);
        EXPECT_EQ(ball->layer, kLayer + 3);
    }
    EXPECT_EQ(menu->fireBall->kind, 0x100u);
    ASSERT_TRUE(menu->coin.Get());
    Steps(60);
    EXPECT_FLOAT_EQ(menu->coin->posX, 77.0f) << "the coin stands still";
    EXPECT_FLOAT_EQ(menu->coin->posY, 455.0f);
    CFont* title = menu->title.Get();
    EXPECT_EQ(title->GetText(), "HOW TO PLAY");
    // The title is centred on x 400 and cut to a whole pixel: a text 101 wide would start at
    // trunc(349.5) = 349.
    EXPECT_EQ(title->posX, std::trunc(400.0f - title->GetTextWidth() / 2.0f));
}

// OnToggleClick changes pageFlag and the caption at once, while the visible flags of the pages
// follow in the next update. Each flip is therefore checked both before and after a Step, and
// three flips show that the flag goes back and forth.
TEST_F(HelpMenuTest, TheToggleFlipsThePagesFromTheNextFrameAndOnlyOnItsOwnClick)
{
    CHelpMenu1* menu = Open();
    Steps(20);
    CItemMenu* toggle = menu->toggleButton.Get();
    EXPECT_TRUE(Shown(menu->gamePage));
    EXPECT_TRUE(Hidden(menu->bonusesPage));
    EXPECT_EQ(toggle->Caption().GetText(), "BONUSES");

    // Neither a hover of the toggle, nor a click of CONTINUE or of another object, flips.
    for (MessageRecord record : {ClickOn(toggle, CItemMenu::kHover), ClickOn(menu->continueButton.Get()),
                                 ClickOn(menu->fireBall.Get())})
        menu->OnToggleClick(&record);
    EXPECT_EQ(menu->pageFlag, 0);

    // The caption names the page a click would lead to, not the one on view: with flag 1 the
    // bonuses are shown and the button reads GAME.
    const struct {
        int flag;
        const char* caption;
    } flips[] = {{1, "GAME"}, {0, "BONUSES"}, {1, "GAME"}};
    for (const auto& flip : flips) {
        const MessageRecord click = ClickOn(toggle);
        menu->OnToggleClick(&click);
        EXPECT_EQ(menu->pageFlag, flip.flag);
        EXPECT_EQ(toggle->Caption().GetText(), flip.caption);
        // The new caption has another width, so its left edge must be worked out again from the
        // button's centre.
        EXPECT_FLOAT_EQ(toggle->Caption().posX, std::trunc(toggle->posX - toggle->Caption().GetTextWidth() / 2.0f))
            << "centred again";
        // Before the Step the old page is still up, so the game page is visible exactly when the
        // flag has just become 1; after it the relation is reversed.
        EXPECT_EQ(Shown(menu->gamePage), flip.flag == 1) << "the page waits for the update";
        Step();
        EXPECT_EQ(Shown(menu->gamePage), flip.flag == 0);
        EXPECT_EQ(Shown(menu->bonusesPage), flip.flag == 1);
        EXPECT_EQ(Hidden(menu->bonusesPage), flip.flag == 0);
        for (CDrawedObject* both : {static_cast<CDrawedObject*>(menu->title.Get()),
                                    static_cast<CDrawedObject*>(toggle),
                                    static_cast<CDrawedObject*>(menu->continueButton.Get())})
            EXPECT_TRUE(both->visible);
    }
}

// Waits on demoStep and demoClock instead of counting frames, so the checks hold for any frame
// length that lands in the tested part of the second. The second loop proves that step 7 is
// followed by step 0.
TEST_F(HelpMenuTest, TheDemonstrationFollowsItsTableAndLoopsEveryEightSeconds)
{
    CHelpMenu1* menu = Open();
    struct Expect {
        uint32_t kind;
        int marker;
        bool rises;
        int mouse;
        const char* first;
        const char* second;
    };
    // The first four steps shoot: kinds 1, 2, 4, 8 with marker rows 1 to 4, the ball rising. The
    // last four swap: the ball stays put while kind and marker alternate between 1/1 and 2/0.
    const Expect steps[8] = {
        {1, 1, true, 1, "Left mouse button", "will shoot the ball"},
        {2, 2, true, 1, "Left mouse button", "will shoot the ball"},
        {4, 3, true, 1, "Left mouse button", "will shoot the ball"},
        {8, 4, true, 1, "Left mouse button", "will shoot the ball"},
        {1, 1, false, 2, "Right mouse button", "will swap the balls"},
        {2, 0, false, 2, "Right mouse button", "will swap the balls"},
        {1, 1, false, 2, "Right mouse button", "will swap the balls"},
        {2, 0, false, 2, "Right mouse button", "will swap the balls"},
    };
    CBall* ball = menu->demoBall.Get();
    CDrawedObject* marker = menu->launcherBall.Get();
    CDrawedObject* mouse = menu->mouse.Get();
    for (int loop = 0; loop < 2; ++loop) {
        for (int s = 0; s < 8; ++s) {
            SCOPED_TRACE(testing::Message() << "loop " << loop << " step " << s);
            // Early in the second, the button lit; then later in it, the button dark.
            while (menu->demoStep != s || menu->demoClock < 0.1f)
                Step();
            const Expect& e = steps[s];
            EXPECT_EQ(ball->kind, e.kind);
            EXPECT_FLOAT_EQ(marker->sourceY, 16.0f * static_cast<float>(e.marker));
            // The mouse picture holds frames 23 pixels wide: 0 dark, 1 left lit, 2 right lit. A
            // button is lit only for the first 0.2 s of its step, so the expected frame is chosen
            // by the clock actually reached.
            EXPECT_FLOAT_EQ(mouse->sourceX, menu->demoClock < 0.2f ? 23.0f * static_cast<float>(e.mouse) : 0.0f);
            EXPECT_EQ(menu->firstLine->GetText(), e.first);
            EXPECT_EQ(menu->secondLine->GetText(), e.second);
            while (menu->demoClock < 0.6f)
                Step();
            const float t = menu->demoClock;
            EXPECT_FLOAT_EQ(mouse->sourceX, 0.0f);
            EXPECT_FLOAT_EQ(ball->posX, 173.0f);
            // Expected values use the clock as read, since the wait may overshoot 0.6. At t = 0.75
            // a rising ball is at 144 - 75 = 69 with alpha trunc(0.25 * 255) = 63; a resting one
            // takes the menu's own alpha.
            EXPECT_NEAR(ball->posY, e.rises ? 144.0f - 100.0f * t : 144.0f, 1e-3f);
            const uint32_t alpha = ball->color >> 24;
            const uint32_t menuAlpha = static_cast<uint32_t>(menu->fade.value * 255.0f);
            if (e.rises)
                EXPECT_EQ(alpha, static_cast<uint32_t>((1.0f - t) * 255.0f));
            else
                EXPECT_EQ(alpha, menuAlpha);
        }
    }
    // The rise ends near y 44 and fully faded, then starts again at 144.
    while (menu->demoStep != 0 || menu->demoClock < 0.98f)
        Step();
    EXPECT_NEAR(ball->posY, 144.0f - 100.0f * menu->demoClock, 1e-3f);
    // At a clock of 0.98 or more the alpha is at most trunc(0.02 * 255) = 5.
    EXPECT_LT(ball->color >> 24, 6u);
    Step();
    Step();
    EXPECT_EQ(menu->demoStep, 1);
    EXPECT_LT(ball->posY, 144.1f);
    // Above 142 means less than 0.02 s into step 1, so the ball restarted from 144 and did not
    // carry on from its faded position.
    EXPECT_GT(ball->posY, 142.0f);
}

TEST_F(HelpMenuTest, TheSuperBonusPicturesTurnThroughTheirFrames)
{
    CHelpMenu1* menu = Open();
    for (int i = 0; i < 70; ++i) {
        Step();
        // Thirty frames a second, taken from the demonstration's clock. At 0.75 s f is 22: the
        // 15-frame picture is on frame 7, y 224, and the 30-frame ones on frame 22, y 748.
        const int f = static_cast<int>(menu->demoClock * 30.0f);
        ASSERT_FLOAT_EQ(menu->recolorPicture->sourceY, static_cast<float>(f % 15) * 32.0f);
        ASSERT_FLOAT_EQ(menu->lavaPicture->sourceY, static_cast<float>(f % 30) * 34.0f);
        ASSERT_FLOAT_EQ(menu->goldPicture->sourceY, static_cast<float>(f % 30) * 34.0f);
    }
}

TEST_F(HelpMenuTest, CloseEndsTheSparklesAtOnceAndTheRestFadesOut)
{
    // The sparkles are no child of the menu, so Close has to end them itself. The second round
    // checks that Close also works when they are already gone and its handle is empty.
    for (bool sparklesGone : {false, true}) {
        SCOPED_TRACE(sparklesGone);
        CHelpMenu1* menu = Open();
        ObjectHandle<CHelpMenu1> handle = MakeHandle(menu);
        Steps(20);
        ObjectHandle<CParticleSystem> sparkles = menu->bonusesEffect;
        ASSERT_TRUE(sparkles.Get()) << "endless: still there after 20 frames";
        EXPECT_EQ(sparkles->layer, kLayer + 1);
        EXPECT_FALSE(menu->IsChild(sparkles.Get()));
        if (sparklesGone) {
            // The effect has ended by itself and its object is gone.
            sparkles->Kill();
            Step();
            ASSERT_FALSE(sparkles.Get());
        }
        menu->Close();
        if (CParticleSystem* fx = sparkles.Get()) {
            EXPECT_TRUE(fx->IsDead()) << "killed at once, not faded";
        }
        EXPECT_FALSE(menu->IsDead());
        Step();
        EXPECT_TRUE(handle.Get()) << "the menu itself fades first";
        Steps(30);
        EXPECT_FALSE(handle.Get());
        // An empty scene here also means the next round starts without leftovers.
        EXPECT_EQ(scene.ObjectCount(), 0u) << "its pages went with it";
    }
}

TEST_F(HelpMenuTest, TheHandlerFlipsPagesAndContinueReturnsWhereTheHelpWasOpenedFrom)
{
    // Only the story leads on to another state; the pause menu and the plain state 8 are returned
    // to unchanged.
    const struct {
        int saved, next;
    } cases[] = {{kStatePauseMenu, kStatePauseMenu}, {kStateStory, kStateAfterIntroHelp}, {8, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        HelpMode mode(&scene, nullptr);
        mode.Enter(c.saved);
        ASSERT_TRUE(mode.StepSharedDialogs({}));
        CHelpMenu1* menu = mode.HelpMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->layer, 28);
        Steps(20);
        mode.StepSharedDialogs({});
        EXPECT_EQ(mode.HelpMenu(), menu) << "built once";

        MessageRecord toggle = ClickOn(menu->toggleButton.Get());
        MessageRecord hover = ClickOn(menu->continueButton.Get(), CItemMenu::kHover);
        mode.HandleHelpMenu({&toggle, &hover});
        EXPECT_EQ(menu->pageFlag, 1);
        EXPECT_EQ(mode.State(), kStateHelp);

        // CONTINUE closes; a toggle click after it in the same frame no longer reaches the menu.
        MessageRecord close = ClickOn(menu->continueButton.Get());
        // The order matters: CONTINUE makes the mode let go of the menu, so the toggle behind it
        // finds none and pageFlag stays 1 instead of flipping back to 0. The menu object lives on
        // while it fades, which is why it can still be read below.
        mode.HandleHelpMenu({&close, &toggle});
        EXPECT_EQ(mode.State(), c.next);
        EXPECT_EQ(mode.HelpMenu(), nullptr);
        EXPECT_FALSE(menu->IsOpen());
        EXPECT_EQ(menu->pageFlag, 1);
        Steps(30);
        EXPECT_EQ(scene.ObjectCount(), 0u);
    }
}

}  // namespace
