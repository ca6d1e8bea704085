// The bottom panel: its texts and coin, and the three super-bonuses from the moment they become
// available to their firing by click or key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/font.h"
#include "level/panel/down_menu.h"
#include "menus/framework/item_menu.h"
#include "panel_scene.h"
#include "platform/key_codes.h"

namespace {

// A chain for the slots that notes which super-bonus reached it.
struct SuperBonusProbe : CCoolChain {
    // The log belongs to the fixture and is only pointed to, so both probes and the sounds write
    // into one list and their order can be compared.
    SuperBonusProbe(CObjectManager* owner, int chainSlot, std::vector<std::string>* log)
        : CCoolChain(owner), slot(chainSlot), events(log)
    {
    }
    // Goes past CCoolChain's own update straight to the base object's, so a probe stays in its
    // slot without running a chain's play.
    MessageRecord* Update(FrameInfo* frame) override { return CGameObject::Update(frame); }
    void RunRecolor() override { events->push_back("recolour chain " + std::to_string(slot)); }
    void StartLavaRun() override { events->push_back("lava chain " + std::to_string(slot)); }

    int slot;
    std::vector<std::string>* events;
};

// One row of the super-bonus table, written out apart from the panel's own.
struct Bonus {
    // A pointer to member, so that one loop can grant or read each bonus with player->*b.flag.
    int32_t CPlayerInfo::*flag;
    // The icon's centre and its side: the first icon reaches 16 px to each side of x 97.
    float x, y, size;
    uint8_t key;
    std::string stem;  // of the effect names
    std::string sound;
    bool timerPlaysOut;
    std::string action;  // what reaches the chains ("" for gold)
    // The bonus's place in the panel's icons, speeds and timerEffects arrays.
    int index;
};

// The rows stand in the panel's order; tests that fire several bonuses in turn expect their events
// in this order too.
const Bonus kBonuses[] = {
    {&CPlayerInfo::recolorGranted, 97, 582, 32, kKey1, "SbonusRecolor", "RECOLOR_ENTER", false, "recolour", 0},
    {&CPlayerInfo::lavaGranted, 130, 583, 34, kKey2, "SbonusLava", "LAVA_ENTER", true, "lava", 1},
    {&CPlayerInfo::goldGranted, 162, 583, 34, kKey3, "SbonusGold", "GOLD_ENTER", false, "", 2},
};

// The suffix picks the moment: "SbonusLava" with "Enter" gives Particles\SbonusLavaEnter.prs, and
// an empty suffix gives the appearance effect.
std::string Effect(const Bonus& b, const char* suffix)
{
    return std::string("Particles\\") + b.stem + suffix + ".prs";
}

// Puts a panel with known score, coins and lives into the scene. Tests set the player's flags,
// keys or mouse, step the scene, and then read the panel's parts, the running effects and the
// events list.
class DownMenuTest : public PanelScene {
protected:
    DownMenuTest()
    {
        player->score.Reset(0.0f);
        player->coins = 12;
        player->lives = 3;
        panel = dynamic_cast<CDownMenu*>(scene.CreateObject(CDownMenu::kLayer, kTypeDownMenu));
        panel->Create(CDownMenu::kPicture);
        Steps(2);  // filed, then its first update
    }

    // Called only by the tests that need chains; without it the slots stay empty, which
    // FiringWithoutChainsStillUsesTheBonusUp relies on.
    void PlugChains()
    {
        scene.SetChainSlot(0, new SuperBonusProbe(&scene, 0, &events));
        scene.SetChainSlot(1, new SuperBonusProbe(&scene, 1, &events));
    }
    void OnSound(const std::string& key) override
    {
        // Notes whether the firing effect was there before the sound.
        std::string note = "sound " + key;
        // Only the bonus whose sound this is can add the note, so an effect left over from another
        // bonus does not count.
        for (const Bonus& b : kBonuses) {
            if (key == b.sound && !Effects(Effect(b, "Enter")).empty())
                note += " after effect";
        }
        events.push_back(note);
    }
    CDrawedObject& Icon(const Bonus& b) { return *panel->icons[b.index].Get(); }
    // Lava's timer effect stops emitting and lets its particles play out; the others finish and
    // remove themselves.
    static void ExpectEnded(const ObjectHandle<CParticleSystem>& timer, const Bonus& b)
    {
        if (b.timerPlaysOut) {
            ASSERT_TRUE(timer.Get()) << b.stem;
            EXPECT_EQ(timer->Simulation().emitting, 0) << b.stem;
            EXPECT_EQ(timer->Simulation().finish, 0) << b.stem;
        } else {
            // Passes whether the object is already gone or is only marked finished and waiting for
            // its removal.
            EXPECT_TRUE(!timer.GetLiving() || timer->Simulation().finish == 1) << b.stem;
        }
    }

    CDownMenu* panel = nullptr;
};

TEST_F(DownMenuTest, ShowsLevelScoreLivesAndCoinsWhereThePanelHasTheirSockets)
{
    player->score.Reset(0.0f);
    // The target is set without a reset, so the panel has a distance to glide: one step later the
    // text must still be below 1234.
    player->score.SetTarget(1234.0f);
    Step();
    ASSERT_TRUE(panel->levelText.Get() && panel->scoreText.Get() && panel->livesText.Get() && panel->coinText.Get());
    EXPECT_EQ(panel->levelText->GetText(), "3-7");
    EXPECT_EQ(panel->levelText->posX, 20.0f);
    EXPECT_EQ(panel->livesText->GetText(), "3");
    EXPECT_EQ(panel->livesText->posX, 558.0f);
    EXPECT_EQ(panel->coinText->GetText(), "12");
    EXPECT_EQ(panel->coinText->posX, 633.0f);
    // The shown score glides up, truncated, and stays centred on x 225.
    const std::string early = panel->scoreText->GetText();
    EXPECT_LT(std::stoi(early), 1234);
    // Far more steps than the glide needs, so the text has settled on the target.
    Steps(400);
    EXPECT_EQ(panel->scoreText->GetText(), "1234");
    // The width is 4 * 9 = 36, so the left edge lies 18 left of the centre.
    EXPECT_EQ(panel->scoreText->posX, 225.0f - 18.0f);  // four glyphs of 9
    EXPECT_EQ(panel->scoreText->posY, 575.0f);
    for (CFont* text : {panel->levelText.Get(), panel->scoreText.Get(), panel->livesText.Get(), panel->coinText.Get()})
        EXPECT_EQ(text->layer, CDownMenu::kLayer + 1);

    CItemMenu* menu = panel->menuButton.Get();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->argument, 0xFFFF);
    EXPECT_FLOAT_EQ(menu->posX, 732.0f);
    EXPECT_FLOAT_EQ(menu->posY, 581.5f);
    EXPECT_EQ(menu->CaptionKey(), "MENU");
}

TEST_F(DownMenuTest, TheCoinTurnsOnceAfterEveryChangeOfTheCount)
{
    CDrawedObject& coin = *panel->coinIcon.Get();
    EXPECT_EQ(coin.sourceY, 0.0f);
    player->coins = 11;  // down as well as up
    Step();
    EXPECT_FLOAT_EQ(panel->coinAnimation, 0.11f);
    std::vector<int> frames;
    // Long enough for the whole turn and the return to rest, so the last frame read is the resting
    // one.
    for (int i = 0; i < 40; ++i) {
        Step();
        // The picture's frames are stacked 26 px apart: sourceY 312 is frame 12, the highest of
        // the turn.
        frames.push_back(static_cast<int>(coin.sourceY / 26.0f));
    }
    EXPECT_EQ(frames.front(), 0);
    EXPECT_EQ(*std::max_element(frames.begin(), frames.end()), 12);
    EXPECT_EQ(frames.back(), 0);
    EXPECT_EQ(panel->coinAnimation, 0.0f);
    // A change during the turn starts it again.
    player->coins = 20;
    Steps(10);
    const float midway = panel->coinAnimation;
    player->coins = 21;
    Step();
    // A turn that simply went on would have moved past midway; a smaller value shows that it began
    // again.
    EXPECT_LT(panel->coinAnimation, midway);
}

TEST_F(DownMenuTest, WithNoSuperBonusTheIconsAreHiddenAndNoEffectRuns)
{
    Steps(5);
    for (const Bonus& b : kBonuses) {
        EXPECT_FALSE(Icon(b).visible) << b.stem;
        EXPECT_FLOAT_EQ(Icon(b).posX, b.x);
        EXPECT_FLOAT_EQ(Icon(b).posY, b.y);
        EXPECT_FLOAT_EQ(Icon(b).width, b.size);
    }
    EXPECT_TRUE(EffectNames().empty());
    // A click on a hidden icon does nothing.
    PlugChains();
    // The spot of the recolour icon, whose flag is not set; the chains are plugged so that a wrong
    // firing would leave a trace.
    Click(97, 582);
    Step();
    EXPECT_TRUE(events.empty());
}

TEST_F(DownMenuTest, AnAvailableSuperBonusAppearsWithItsEffectsAndSpinsDownToItsRestingSpeed)
{
    // Flags set in earlier rounds stay set, so each bonus must also appear properly beside those
    // already showing.
    for (const Bonus& b : kBonuses) {
        SCOPED_TRACE(b.stem);
        player->*b.flag = 1;
        Step();
        EXPECT_TRUE(Icon(b).visible);
        // Appearance, activation and timer effects all start in the same update, one of each.
        for (const char* suffix : {"", "Activate", "Time"}) {
            const std::vector<CParticleSystem*> fx = Effects(Effect(b, suffix));
            ASSERT_EQ(fx.size(), 1u) << suffix;
            EXPECT_EQ(fx[0]->layer, CDownMenu::kLayer) << suffix;
        }
        EXPECT_EQ(panel->timerEffects[b.index].Get(), Effects(Effect(b, "Time"))[0]);
        // The spin starts at its full speed in the update that shows the icon.
        EXPECT_FLOAT_EQ(panel->speeds[b.index].value, 360.0f);
        Steps(3);
        EXPECT_EQ(Effects(Effect(b, "")).size(), 1u) << "started once while the bonus stays";
        // 330 frames a second less at 150 per second.
        Steps(102);
        // Falling from 360 to 30 at 150 a second takes 2.2 seconds; 105 steps after the start must
        // not get there yet, and ten more must.
        EXPECT_GT(panel->speeds[b.index].value, 30.0f);
        Steps(10);
        // The fall stops exactly at the resting speed and does not run below it.
        EXPECT_FLOAT_EQ(panel->speeds[b.index].value, 30.0f);
        // The icon keeps turning through its frames.
        const float before = Icon(b).sourceY;
        Steps(3);
        EXPECT_NE(Icon(b).sourceY, before);
        // The source row must stay inside the picture: 15 frames for recolour, 30 for the other
        // two.
        EXPECT_LT(Icon(b).sourceY, Icon(b).height * (b.index == 0 ? 15.0f : 30.0f));
    }
}

TEST_F(DownMenuTest, AClickOnAnIconFiresItsSuperBonusInTheOrderOfTheTable)
{
    PlugChains();
    for (const Bonus& b : kBonuses) {
        SCOPED_TRACE(b.stem);
        player->*b.flag = 1;
        // Set again in each round, since gold overwrites it; the other two must leave it alone.
        player->nextShotBonus = 64;  // a fireball armed before
        Steps(2);
        // Drops whatever the appearance logged, so that only the firing is compared.
        events.clear();
        // Off the centre but well inside the smallest icon: (107, 572) for recolour, whose half
        // side is 16. This shows that the whole picture takes the click.
        Click(static_cast<int>(b.x) + 10, static_cast<int>(b.y) - 10);
        Step();
        EXPECT_EQ(player->*b.flag, 0);
        const std::vector<CParticleSystem*> enter = Effects(Effect(b, "Enter"));
        ASSERT_EQ(enter.size(), 1u);
        EXPECT_EQ(enter[0]->layer, CDownMenu::kLayer + 1);
        std::vector<std::string> expected;
        if (b.action.empty()) {
            // OnSound adds " after effect" only when the Enter effect already exists, so the bare
            // text is what proves gold's order.
            expected = {"sound " + b.sound};  // gold: the sound before the effect
            EXPECT_EQ(player->nextShotBonus, 512u) << "the gold shot replaces what was armed";
        } else {
            // Effect, sound, chain 0, chain 1: the exact list also fails on a second firing or a
            // swapped slot.
            expected = {"sound " + b.sound + " after effect", b.action + " chain 0", b.action + " chain 1"};
            EXPECT_EQ(player->nextShotBonus, 64u);
        }
        EXPECT_EQ(events, expected);
        // The next update ends the timer effect and hides the icon.
        ObjectHandle<CParticleSystem> timer = panel->timerEffects[b.index];
        // The handle is copied before the step because the panel's own is empty afterwards, while
        // ExpectEnded still has to look at the effect.
        ASSERT_TRUE(timer.Get());
        Step();
        EXPECT_FALSE(Icon(b).visible);
        EXPECT_FALSE(panel->timerEffects[b.index].Get());
        ExpectEnded(timer, b);
    }
}

TEST_F(DownMenuTest, AClickBesideTheIconsFiresNothing)
{
    PlugChains();
    for (const Bonus& b : kBonuses)
        player->*b.flag = 1;
    Steps(2);
    events.clear();
    // x 113 is both the recolour icon's right edge (97 + 16) and the lava icon's left edge (130 -
    // 17), and neither takes the click. y 599 is one pixel below the recolour icon, and x 400 is
    // far from all three.
    for (auto [x, y] : {std::pair{113, 582}, std::pair{97, 599}, std::pair{400, 582}}) {
        Click(x, y);
        Step();
    }
    // A press without its release is no click either.
    frame.mouseX = 97;
    frame.mouseY = 582;
    frame.leftButtonDown = 1;
    Steps(3);
    EXPECT_TRUE(events.empty());
    for (const Bonus& b : kBonuses)
        EXPECT_EQ(player->*b.flag, 1);
}

TEST_F(DownMenuTest, AHeldKeyFiresOnceEvenAsTheBonusComes)
{
    PlugChains();
    for (const Bonus& b : kBonuses) {
        SCOPED_TRACE(b.stem);
        events.clear();
        // The key goes down before the bonus is granted, so the firing cannot depend on a press
        // that comes after the icon is shown.
        keys[b.key] = 0x80;
        player->*b.flag = 1;
        Step();
        // Appearance, activation and timer effects, then the firing, all in this update.
        EXPECT_EQ(player->*b.flag, 0);
        EXPECT_EQ(Effects(Effect(b, "Time")).size(), 1u);
        EXPECT_EQ(Effects(Effect(b, "Enter")).size(), 1u);
        // The key stays down for 20 more steps; the counts below would grow if holding it fired
        // again.
        Steps(20);
        keys[b.key] = 0;
        Step();
        // Gold logs its sound alone; the others log the sound and one line for each of the two
        // chains.
        const size_t fired = b.action.empty() ? 1u : 3u;
        EXPECT_EQ(events.size(), fired);
        EXPECT_EQ(Effects(Effect(b, "Enter")).size(), 1u);
    }
}

TEST_F(DownMenuTest, FiringWithoutChainsStillUsesTheBonusUp)
{
    for (const Bonus& b : kBonuses) {
        SCOPED_TRACE(b.stem);
        player->*b.flag = 1;
        // The bonus is shown for one step before the key goes down, unlike in the test above,
        // where both come at once.
        Step();
        keys[b.key] = 0x80;
        Step();
        keys[b.key] = 0;
        EXPECT_EQ(player->*b.flag, 0);
        EXPECT_EQ(Effects(Effect(b, "Enter")).size(), 1u);
    }
    // The list has only sounds, as no probe is plugged in; the effects keep their order against
    // the sounds all the same.
    EXPECT_EQ(events, (std::vector<std::string>{"sound RECOLOR_ENTER after effect", "sound LAVA_ENTER after effect",
                                                "sound GOLD_ENTER"}));
}

TEST_F(DownMenuTest, AFlagClearedElsewhereEndsTheTimerWithoutFiring)
{
    PlugChains();
    for (const Bonus& b : kBonuses)
        player->*b.flag = 1;
    Step();
    // Copied while the effects run, because the panel drops its own handles once the flags are
    // cleared.
    std::vector<ObjectHandle<CParticleSystem>> timers;
    for (const Bonus& b : kBonuses)
        timers.push_back(panel->timerEffects[b.index]);
    events.clear();
    for (const Bonus& b : kBonuses)
        player->*b.flag = 0;
    Step();
    EXPECT_TRUE(events.empty());
    for (const Bonus& b : kBonuses) {
        EXPECT_FALSE(Icon(b).visible);
        // The missing Enter effect is what tells an ended bonus from a fired one, as the icon
        // hides in both cases.
        EXPECT_TRUE(Effects(Effect(b, "Enter")).empty());
        ExpectEnded(timers[static_cast<size_t>(b.index)], b);
    }
    // Coming back starts its effects afresh.
    player->goldGranted = 1;
    Step();
    // The first appearance effect is still in the scene, so the new one makes two.
    EXPECT_EQ(Effects("Particles\\SbonusGold.prs").size(), 2u);
}

TEST_F(DownMenuTest, ThePanelActsOnlyWhileItsLayerIsUpdated)
{
    player->recolorGranted = 1;
    keys[kKey1] = 0x80;
    // Does by hand what a step does, clock and smooth values included, but updates with the freeze
    // on. The flag and the held key would otherwise fire in this very update.
    frame.gameTime += kStep;
    CBaseSmoothValue::UpdateAll(frame.gameTime);
    scene.Update(&frame, 1);  // frozen: layers 19 and up only
    EXPECT_EQ(player->recolorGranted, 1);
    EXPECT_TRUE(EffectNames().empty());
}

}  // namespace
