// Level mode: the states of the play road, from the start box to won, life lost or game over.
#include <string>

#include "chain/ball/ball.h"
#include "chain/cool_chain/cool_chain.h"
#include "engine/object_manager.h"
#include "level/gameplay.h"
#include "level/level_mode.h"
#include "level/mode/level_keys.h"
#include "platform/key_codes.h"
#include "particles/particle_manager.h"
#include "profile/profile_manager.h"
#include "sound/sound_manager.h"

namespace {

constexpr float kOverlayShown = 0.75f;
constexpr float kOverlayPlay = 0.01f;

// The start bonus's effect by goal kind (a flask level has none).
constexpr const char* kGoalEffects[4] = {nullptr, "Particles\\Level_snake.prs", "Particles\\Level_combo.prs",
                                         "Particles\\Level_destroy.prs"};

}  // namespace

void CLevelMode::SetLevelStartTexts()
{
    const CLevelKey& key = GetPlayerInfo()->levelKey;
    m_infoTexts[0] = "Level " + std::to_string(key.world) + "-" + std::to_string(key.level);
    const LevelNameEntry& names = CGamePlay::Instance()->LevelNameOf(m_level->backgroundNumber);
    m_infoTexts[1] = names.first;
    m_infoTexts[2] = names.second;
}

void CLevelMode::SetPauseTexts()
{
    m_infoTexts[0] = "PAUSE";
    m_infoTexts[1] = "Press spacebar to";
    m_infoTexts[2] = "continue";
}

// Sub-phases 1, 2 and 3 take one call each: chains if there is no bonus run, an idle frame, then
// sound, texts and the pause flag. Phase 3 sets the sub-phase to 0, and from there the calls just
// hold the box open until something clears m_pauseFlag.
void CLevelMode::StateLevelStart()
{
    m_rollInTimers[0] = m_rollInTimers[1] = 0.0f;
    m_levelEndSoundLatch = 0;
    if (m_startSubPhase == 1) {
        if (!m_startBonus)
            CreateChains();
        m_startSubPhase = 2;
        return;
    }
    if (m_startSubPhase == 2) {
        m_startSubPhase = 3;
        return;
    }
    if (m_startSubPhase == 3) {
        if (m_startBonus)
            StartCentreEffect("Particles\\Menu_start_level.prs");
        m_soundManager->PlaySound("LEVEL_START");
        SetLevelStartTexts();
        m_pauseFlag = 1;
        m_frame->leftButtonDown = 0;
        m_frame->leftClick = 0;
        m_flaskFullLatch = 0;
        m_startSubPhase = 0;
    }
    m_overlayAlpha.Reset(kOverlayShown);
    OpenInfoDialog();
    if (m_pauseFlag)
        return;
    if (!m_startBonus) {
        m_state = kLevelPlay;
        return;
    }
    m_soundManager->PlaySound("LEVEL_START_BONUS");
    const int goal = CurrentGoalKind();
    if (goal >= 1 && goal <= 3)
        StartCentreEffect(kGoalEffects[goal]);
    m_state = kLevelStartRun;
}

// Clearing m_startBonus here means that a level begun again after a lost life makes its chains in
// sub-phase 1 and skips the run. A boss level has no run at all, so its chains are made here.
void CLevelMode::StateStartRun()
{
    m_startBonus = 0;
    if (IsBossLevel()) {
        CreateChains();
        m_state = kLevelPlay;
        return;
    }
    StepStartRun();
}

void CLevelMode::StatePause()
{
    m_overlayAlpha.SetTarget(kOverlayShown);
    SetPauseTexts();
    if (!m_pauseFlag)
        m_state = m_savedState;
    SetArrow(1);
}

void CLevelMode::StatePlay(const std::vector<MessageRecord*>& events)
{
    m_overlayAlpha.SetTarget(kOverlayPlay);
    HandleGameEvents(events);
    if (LevelKeyDown(m_frame->keys, kKeyEscape) && !m_escLatch) {
        // Kept in a slot of its own, because a pause below may write m_savedState in the same
        // call. In that case the pause returns to the pause menu rather than to play.
        m_secondSavedState = m_state;
        m_state = kStatePauseMenu;
        m_escLatch = 1;
    }
    if (m_pauseFlag) {
        m_savedState = m_state;
        m_state = kLevelPause;
        // A pause that SPACE did not start (the window lost its focus) shows the same box.
        SetPauseTexts();
    }
    UpdateDangerWarning();
    if (!m_pauseFlag && !m_dialogOpen) {
        m_rollInTimers[0] += m_frameDelta;
        m_rollInTimers[1] += m_frameDelta;
    }
    CPlayerInfo* player = GetPlayerInfo();
    // Strictly above capacity: a flask filled exactly to it still gets new chains. Once over,
    // UpdateChainRollIn is skipped, so no new chain rolls in from here, and the level is won when
    // the remaining ones are cleared.
    if (player->flaskFill > FlaskCapacity() && CurrentGoalKind() == 0) {
        if (!m_flaskFullLatch) {
            m_flaskFullLatch = 1;
            m_soundManager->PlaySound("KOLBA_FULL");
            StartCentreEffect("Particles\\Fullscala.prs");
        }
        if (AreAllChainsFinished()) {
            ExplodeFinishedChains();
            m_state = kLevelWon;
            return;
        }
    } else {
        UpdateChainRollIn();
    }
    // A state set above (a life lost, a boss hit, ESC, a win) is not overwritten by a help page.
    if (m_state == kLevelPlay)
        TestFirstTimeHelp();
    SetArrow(0);
}

void CLevelMode::ShowHelpPage(int page, float x, float y)
{
    m_savedState = kLevelPlay;
    m_state = kLevelHelpPage;
    m_helpPageNumber = page;
    m_helpPageX = x;
    m_helpPageY = y;
}

// Each help page has a bit in hintBits, set when the page is chosen, so a page whose bit is set is
// not asked for again. A test that fails leaves its bit clear and is tried again on a later frame.
void CLevelMode::TestFirstTimeHelp()
{
    CPlayerInfo* player = GetPlayerInfo();
    CCoolChain* chain = Chain(0);
    const bool tailIn = chain && chain->first && chain->first->distance > 100.0f;
    const int goal = CurrentGoalKind();
    auto test = [&](uint32_t bit, bool pass, int page, float x, float y) {
        if ((player->hintBits & bit) || !pass)
            return;
        player->hintBits |= bit;
        ShowHelpPage(page, x, y);
    };
    // The help on bonuses points at a ball well inside the screen.
    auto nearBall = [&](uint32_t bit, int page, CBall* (CCoolChain::*pick)() const) {
        if (!tailIn || (player->hintBits & bit))
            return;
        // tailIn implies that chain is not null, which this call needs. Testing the bit first
        // saves picking a ball once the page has been shown.
        CBall* ball = (chain->*pick)();
        if (ball && ball->posX > 205.0f && ball->posX < 595.0f)
            test(bit, true, page, ball->posX, ball->posY + 65.0f);
    };
    test(1, chain && chain->rearDistance > 100.0f, 0, 400.0f, 300.0f);
    nearBall(8, 3, &CCoolChain::PickRandomBonusCarrier);
    nearBall(16, 4, &CCoolChain::PickRandomBonusBall);
    test(128, goal == 3 && tailIn, 7, 400.0f, 300.0f);
    test(256, goal == 2 && tailIn, 6, 400.0f, 300.0f);
    // Lava is tested first, then recolour, otherwise 2: x is 260 for lava, 228 for recolour and
    // 292 for gold.
    const int k = player->lavaGranted ? 1 : player->recolorGranted ? 0 : 2;
    test(2, player->lavaGranted || player->recolorGranted || player->goldGranted, 1, 228.0f + 32.0f * k, 491.0f);
    test(4, chain && IsBossLevel() && chain->rearDistance > 100.0f, 2, 400.0f, 300.0f);
}

// Called every frame until the run is over. m_scoreRunDelay sinks from the 0.5 set in Enter, and
// the run waits until it is at 0.1 or less, while the balls are already being removed.
void CLevelMode::StateWon()
{
    m_levelWon = 1;
    for (size_t i = 0; i < m_paths.size(); ++i)
        if (CCoolChain* chain = Chain(static_cast<int>(i)))
            chain->RemoveAllBalls();
    m_scoreRunDelay.SetTarget(0.0f);
    SetArrow(1);
    if (m_scoreRunDelay.value > 0.1f)
        return;
    if (IsBossLevel())
        m_state = kLevelEnd;
    else
        StepWonRun();
}

// One sinking timer paces the end: below 0.7 the sound plays, once because of its latch, and below
// 0.1 the statistics follow.
void CLevelMode::StateLevelEnd()
{
    m_levelEndTimer.SetTarget(0.0f);
    if (m_stateEntered) {
        StopWarningSound();
        // The fade lasts twice the timer's value, about 4 when it still stands near the 2.0 from
        // Enter. The handle is emptied afterwards, so Leave has no level music to cut short.
        CSoundInstance::SetFadeOut(m_modeMusic, 2.0f * m_levelEndTimer.value);
        m_modeMusic = CSoundInstance();
    }
    if (m_levelEndTimer.value < 0.7f && !m_levelEndSoundLatch) {
        m_levelEndSoundLatch = 1;
        m_soundManager->PlaySound("LEVEL_END");
    }
    if (m_levelEndTimer.value < 0.1f) {
        m_dialogMusic = m_soundManager->PlaySoundEx("DIALOG", 1);
        m_state = kLevelStatistics;
    }
    SetArrow(1);
}

void CLevelMode::StateRunOut(const std::vector<MessageRecord*>& events)
{
    HandleGameEvents(events);
    if (m_stateEntered)
        m_soundManager->PlaySound("VIKAT");
    m_objectManager->OverrideChainSpeeds(1600.0f);
    SetArrow(1);
}

void CLevelMode::StateLifeLost()
{
    StopWarningSound();
    CPlayerInfo* player = GetPlayerInfo();
    player->lives -= 1;
    SetArrow(1);
    // Zero lives still allows another try: going from 1 to 0 restarts the level, from 0 to -1 ends
    // the game.
    if (player->lives < 0) {
        m_infoTexts[0] = "GAME OVER";
        m_infoTexts[1].clear();
        m_infoTexts[2].clear();
        OpenInfoDialog();
        m_soundManager->PlaySound("GAME_OVER");
        m_state = kLevelGameOver;
        m_savedState = kLevelLifeLost;
        m_pauseFlag = 1;
        StartCentreEffect("Particles\\Menu_game_over.prs");
        return;
    }
    m_soundManager->PlaySound("LIFELOST");
    SetLevelStartTexts();
    m_pauseFlag = 1;
    m_state = kLevelStart;
    // The old chains are deleted further down in this call, while sub-phase 1 makes the new ones
    // in a later one.
    m_startSubPhase = 1;
    player->ResetLevelState();
    GetProfileManager()->SaveProfile();
    m_objectManager->DeleteCoolChains();
    StartCentreEffect("Particles\\Menu_loose.prs");
}

// Works in two rounds: first it waits for m_pauseFlag to clear and moves on to the high scores;
// when called with m_savedState at kLevelHiScores it resets the run and asks for the menu.
void CLevelMode::StateGameOver()
{
    StopWarningSound();
    CPlayerInfo* player = GetPlayerInfo();
    if (m_savedState == kLevelHiScores) {
        player->ResetRun();
        // The run's reset keeps the flask of the lost level; the next level starts empty.
        player->ResetLevelState();
        m_nextModeRequest = kModeMenu;
        return;
    }
    if (m_pauseFlag)
        return;
    m_state = kLevelHiScores;
    m_savedState = kLevelGameOver;
    player->SaveHiScore();
}

void CLevelMode::StateBossHit()
{
    m_levelWon = 1;
    // The timer sinks from 2.0 towards 1.5, and passing 1.6 on the way gives the delay. With
    // bossHit already set it jumps to 1.5, so the state moves on in this call.
    if (GetPlayerInfo()->bossHit)
        m_levelEndTimer.Reset(1.5f);
    else
        m_levelEndTimer.SetTarget(1.5f);
    if (m_levelEndTimer.value < 1.6f)
        m_state = kLevelBossEndHelp;
    SetArrow(1);
}

void CLevelMode::StateBossEndHelp()
{
    GetPlayerInfo()->bossHit = 1;
    m_state = kLevelHelpPage;
    m_helpPageNumber = 8;
    m_helpPageX = 400.0f;
    m_helpPageY = 300.0f;
    SetArrow(1);
}

void CLevelMode::StateBossEndMusic()
{
    m_levelWon = 1;
    HandlePause();
    m_dialogMusic = m_soundManager->PlaySoundEx("DIALOG", 1);
    CSoundInstance::SetFadeOut(m_modeMusic, 0.5f);
    m_modeMusic = CSoundInstance();
    m_dialogOpen = 1;
    m_state = kLevelStatistics;
    SetArrow(1);
}
