/*
 * Runs one frame of level play and routes it to the handler of the current state. Update has the
 * object manager step the scene first, then passes the events it returns to StepState, whose
 * handlers answer by writing m_state and m_nextModeRequest instead of returning a value. Pause
 * handling follows, and *next is written last, so a mode change asked for by a state goes out in
 * the same frame. OnFocusChange works on the same pause flag, and the short methods at the end are
 * helpers for the handlers.
 */
#include "level/level_mode.h"

#include "app/application.h"
#include "chain/launcher/traveler.h"
#include "engine/cursor.h"
#include "engine/object_manager.h"
#include "level/gameplay.h"
#include "level/scene/background.h"
#include "profile/profile_manager.h"
#include "particles/particle_manager.h"
#include "sound/sound_manager.h"

void CLevelMode::Update(int* next, FrameInfo* frame)
{
    CBaseMode::Update(next, frame);
    // Cleared before the states run, or a request from the last frame would be sent again.
    m_nextModeRequest = -1;
    if (m_paths.empty()) {
        // Enter refused the level.
        m_nextModeRequest = kModeMenu;
        *next = kModeMenu;
        return;
    }
    PublishLauncher(*frame, m_launcher.Get());
    if (CBackGround* overlay = m_fadeOverlay.Get())
        overlay->SetAlpha(m_overlayAlpha.value);
    // One of these flags is enough. They are read before StepState, so a dialog that a state opens
    // now freezes the objects from the next frame on.
    const int frozen = m_dialogOpen || m_pauseFlag || m_helpPageFlag ? 1 : 0;
    const std::vector<MessageRecord*>& events = *m_objectManager->Update(frame, frozen);
    frame->frozen = frozen;
    StepState(events);
    // Under the exit question the box, the pause and the keys' latches stay as the close found
    // them: CANCEL gives back the box it interrupted, not one with the texts a SPACE wrote.
    if (!m_exitReturn.held)
        HandlePause();
    *next = m_nextModeRequest;
}

void CLevelMode::StepState(const std::vector<MessageRecord*>& events)
{
    // One handler runs per call: a state written by a handler gets its own step in the next frame
    // at the earliest.
    switch (m_state) {
    case kStateExitDialog:
    case kStateOptions:
    case kStateCredits:
    case kStateOptionsKept:
    case kStateLeaveDialog: StepSharedDialogs(events); break;
    case kStatePauseMenu: StateEscMenu(events); break;
    case kStateHelp: StateHelpMenu(events); break;
    case kStateStory: StepStoryMenu(events, m_dialogLayers.story, 1); break;
    case kLevelFinalPicture: StateFinalPicture(events); break;
    case kLevelHiScores: StateHiScores(events); break;
    case kLevelUpgradeShop: StateUpgradeShop(events); break;
    case kLevelStart: StateLevelStart(); break;
    case kLevelStartRun: StateStartRun(); break;
    case kLevelPause: StatePause(); break;
    case kLevelPlay: StatePlay(events); break;
    case kLevelWon: StateWon(); break;
    case kLevelEnd: StateLevelEnd(); break;
    case kLevelStatistics: StateStatistics(events); break;
    case kLevelRunOut: StateRunOut(events); break;
    case kLevelLifeLost: StateLifeLost(); break;
    case kLevelBossEndHelp: StateBossEndHelp(); break;
    case kLevelBossEndMusic: StateBossEndMusic(); break;
    case kLevelBossHit: StateBossHit(); break;
    case kLevelGameOver: StateGameOver(); break;
    case kLevelHelpPage: StateHelpPage(); break;
    default: break;  // 5, 8, 10..12 are nothing here
    }
}

void CLevelMode::OnFocusChange(int inactive)
{
    if (m_dialogOpen)
        return;
    if (inactive) {
        // A pause that was already set leaves m_focusPaused at 0, so regaining the focus does not
        // lift it.
        if (!m_pauseFlag) {
            m_pauseFlag = 1;
            m_focusPaused = 1;
        }
    } else if (m_focusPaused) {
        m_pauseFlag = 0;
        m_focusPaused = 0;
    }
}

CCoolChain* CLevelMode::Chain(int slot) const
{
    return m_objectManager->GetCoolChain(slot);
}

int CLevelMode::CurrentGoalKind() const
{
    return GetPlayerInfo()->levelKey.goalKind;
}

bool CLevelMode::IsBossLevel() const
{
    return CGamePlay::GetCurrentLevelParams()->bossLevel;
}

float CLevelMode::FlaskCapacity() const
{
    return CGamePlay::GetCurrentLevelParams()->GetDifficultyParams()->INC_KOLBA;
}

void CLevelMode::SetArrow(int arrow)
{
    if (CCursor* cursor = m_cursor.Get())
        cursor->arrow = arrow;
}

// Effects of the level's boxes stay alive while the scene is frozen.
void CLevelMode::StartCentreEffect(const char* name)
{
    GetParticleManager()->CreateParticleSystem(name, m_objectManager->GetPauseBase() + 12, 400.0f, 300.0f);
}

void CLevelMode::StopWarningSound()
{
    // The result is stored back because UpdateDangerWarning tests m_warningSound before starting
    // the sound again.
    m_warningSound = CSoundInstance::StopChain(m_warningSound);
}
