// Level mode: the frame's events, the pause and the warnings near the paths' ends.
#include "chain/ball/ball.h"
#include "chain/bezier_path.h"
#include "chain/cool_chain/cool_chain.h"
#include "engine/message_record.h"
#include "level/level_mode.h"
#include "level/mode/level_keys.h"
#include "particles/particle_system.h"
#include "platform/key_codes.h"
#include "profile/profile_manager.h"
#include "sound/sound_manager.h"

namespace {

constexpr int32_t kChainEvent = 2;
constexpr int32_t kBossShotHit = static_cast<int32_t>(0xFEFF33F4u);
constexpr int32_t kMenuButtonId = 0xFFFF;

// Danger distances from a path's end: far, middle and near warning.
constexpr float kDangerFar = 320.0f;
constexpr float kDangerMiddle = 200.0f;
constexpr float kDangerNear = 100.0f;

}  // namespace

// When several conditions hold in one frame, the last write to m_state wins: records are taken in
// list order, and one of them can replace the state set from bossHit.
void CLevelMode::HandleGameEvents(const std::vector<MessageRecord*>& events)
{
    if (GetPlayerInfo()->bossHit)
        m_state = kLevelBossHit;
    for (MessageRecord* record : events) {
        if (!record || !record->hasEvent)
            continue;
        if (record->value == kChainEvent) {
            if (record->value2 == 1) {
                m_state = kLevelRunOut;
            } else if (record->value2 == 2) {
                if (record->eventCode == 0)
                    m_swallowedBits |= 1;
                else if (record->eventCode == 1)
                    m_swallowedBits |= 2;
                // Event code 0 sets bit 1 and code 1 sets bit 2. With two paths, code 0 alone
                // gives 1 and play goes on; code 1, even frames later, makes 3 and costs the life.
                // With one path 1 is enough.
                const int all = m_paths.size() > 1 ? 3 : 1;
                if (m_swallowedBits == all) {
                    m_swallowedBits = 0;
                    m_state = kLevelLifeLost;
                }
            }
        }
        if (record->value == kBossShotHit) {
            m_soundManager->PlaySound("BOSS_POPAL");
            if (record->sender)
                record->sender->Kill(0);
            m_state = kLevelBossHit;
        }
        if (record->senderId == kMenuButtonId && record->eventCode == 3 && record->value == 1) {
            // Kept so that closing the menu with ESC can return to the state it interrupted.
            m_secondSavedState = m_state;
            m_state = kStatePauseMenu;
        }
    }
}

void CLevelMode::HandlePause()
{
    // The box follows the flag as it stands here; the click and SPACE below change it afterwards,
    // so the box reacts on the next call.
    if (m_pauseFlag && !m_dialogOpen) {
        OpenInfoDialog();
    } else {
        CloseInfoDialog();
        if (!m_dialogOpen)
            m_overlayAlpha.SetTarget(0.01f);
    }
    // The focus mark ends with the pause, or regaining the focus could lift a later pause set by
    // SPACE.
    if (!m_pauseFlag)
        m_focusPaused = 0;
    if (m_frame->leftClick && m_pauseFlag)
        m_pauseFlag = 0;
    const uint8_t* keys = m_frame->keys;
    // The latch clears once the key is up, so holding SPACE toggles the pause a single time.
    if (!LevelKeyDown(keys, kKeySpace))
        m_spaceLatch = 0;
    if (!LevelKeyDown(keys, kKeyEscape))
        m_escLatch = 0;
    if (LevelKeyDown(keys, kKeySpace) && !m_spaceLatch) {
        SetPauseTexts();
        m_spaceLatch = 1;
        m_pauseFlag = m_pauseFlag == 0 ? 1 : 0;
    }
}

void CLevelMode::UpdateDangerWarning()
{
    // The effects stop first, so a chain that moves between danger zones leaves at most one per
    // path restarted below.
    for (size_t i = 0; i < m_paths.size(); ++i)
        for (auto& effect : m_endPathEffects[i])
            if (CParticleSystem* system = effect.Get())
                system->StopEmitting();
    if (IsBossLevel()) {
        StopWarningSound();
        return;
    }
    bool danger = false;
    for (size_t i = 0; i < m_paths.size(); ++i) {
        const CCoolChain* chain = Chain(static_cast<int>(i));
        // Without a ball the front counts as -1000, which puts d at 1000 or more, well beyond
        // kDangerFar.
        const float front = chain && chain->last ? chain->last->distance : -1000.0f;
        const float d = m_paths[i]->Length() - front;
        if (d >= kDangerFar)
            continue;
        danger = true;
        // A d of 250 gives 0, 150 gives 1 and 99 gives 2.
        const int n = d < kDangerNear ? 2 : d < kDangerMiddle ? 1 : 0;
        if (CParticleSystem* effect = m_endPathEffects[i][n].Get())
            effect->Restart(0);
    }
    if (!danger) {
        StopWarningSound();
        return;
    }
    // Both sounds start only when no warning is held; while the danger lasts, later calls start
    // nothing new.
    if (!m_warningSound) {
        m_warningSound = m_soundManager->PlaySoundEx("WARNING_HEART", 1);
        m_soundManager->PlaySoundEx("WARNING", 0);
    }
}
