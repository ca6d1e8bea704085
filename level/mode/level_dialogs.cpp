// Level mode: the dialog states. The dialogs every mode shares run through the base; the ESC
// menu adds the level's music and latches; after a won level the statistics wall, the shop,
// the victory story and the final picture follow. The hi-score table stands in one step of its
// own: until its menu exists, that step does what the menu's closing button would.
#include <cstdio>

#include "engine/message_record.h"
#include "engine/object_manager.h"
#include "level/gameplay.h"
#include "level/level_mode.h"
#include "level/mode/level_furniture.h"
#include "level/mode/level_keys.h"
#include "menus/dialogs/dialog_files.h"
#include "menus/framework/base_menu_big.h"
#include "menus/framework/menu_button_id.h"
#include "menus/framework/menu_from_file.h"
#include "menus/shop/menu_upgrade.h"
#include "menus/wall/wall_statistica.h"
#include "menus/wallpaper/set_wallpaper.h"
#include "engine/object_factory.h"
#include "platform/key_codes.h"
#include "profile/profile_manager.h"
#include "sound/sound_manager.h"

namespace {

constexpr float kOverlayShown = 0.75f;
constexpr int kLayerFinalMenu = 29;
constexpr int kLayerStatisticsWall = 20;
constexpr int kLayerRewardPopUp = 22;
constexpr int kLayerUpgradeShop = 23;
// The reward picture on the wall, where the pop-up flies from.
constexpr float kRewardWidth = 266.0f;
constexpr float kRewardHeight = 200.0f;
constexpr int kLayerHelpPage = 33;
constexpr uint32_t kShopHelpBit = 64;
constexpr int kShopHelpPage = 5;
constexpr int kBossEndHelpPage = 8;
constexpr int kLastStage = 12;

// A click of an enabled object.
bool IsClick(const MessageRecord* record)
{
    return record->hasEvent && record->ownerId && record->eventCode == 3;
}

// After the wall: the shop, or the victory story once the last stage's boss is beaten.
int StoryOrShop(bool story)
{
    return story ? static_cast<int>(kStateStory) : static_cast<int>(kLevelUpgradeShop);
}

}  // namespace

// ESC, the panel's MENU or the shop's MENU: the menu over the frozen level. Opened from the
// shop, the shop's music goes on and the shop stays switched off under the menu.
void CLevelMode::StateEscMenu(const std::vector<MessageRecord*>& events)
{
    m_dialogOpen = 1;
    m_pauseFlag = 0;
    if (!m_escMenu.GetLiving()) {
        if (m_secondSavedState != kLevelUpgradeShop) {
            m_modeMusic = CSoundInstance::PauseChain(m_modeMusic);
            m_dialogMusic = m_soundManager->PlaySoundEx("DIALOG", 1);
        }
        m_overlayAlpha.SetTarget(kOverlayShown);
        BuildFileDialog(m_escMenu, dialog_files::kEscMenu, m_dialogLayers.escMenu);
    }
    // The key that opened the menu closes it only once it has been let go.
    if (LevelKeyDown(m_frame->keys, kKeyEscape) && !m_escLatch) {
        CloseEscMenuByKey();
        return;
    }
    StepEscMenu(events);
    if (CBaseMenuBig* shop = m_upgradeShop.Get())
        shop->DisableItems();
    SetArrow(1);
}

// ESC in the menu is its "CONTINUE"; the latches keep the same press from pausing play or
// opening the menu again.
void CLevelMode::CloseEscMenuByKey()
{
    m_state = m_secondSavedState;
    m_pauseFlag = 0;
    m_dialogOpen = 0;
    if (CMenuFromFile* menu = m_escMenu.Get()) {
        if (m_state != kLevelUpgradeShop) {
            m_modeMusic = CSoundInstance::ResumeChain(m_modeMusic);
            m_dialogMusic = CSoundInstance::StopChain(m_dialogMusic);
        }
        menu->Close();
        m_escMenu.Reset();
    }
    m_spaceLatch = 1;
    m_escLatch = 1;
}

// The help menu (built by the shared step) from the ESC menu plays the dialog music (already on
// when the menu started it).
void CLevelMode::StateHelpMenu(const std::vector<MessageRecord*>& events)
{
    if (m_stateEntered) {
        m_modeMusic = CSoundInstance::PauseChain(m_modeMusic);
        if (!m_dialogMusic.IsStarted()) {
            m_dialogMusic = CSoundInstance::StopChain(m_dialogMusic);  // one still queued: not twice
            m_dialogMusic = m_soundManager->PlaySoundEx("DIALOG", 1);
        }
    }
    StepSharedDialogs(events);
}

void CLevelMode::StateFinalPicture(const std::vector<MessageRecord*>& events)
{
    if (!m_finalMenu)
        m_finalMenu = MakeHandle(ShowFinalMenu(m_objectManager, kLayerFinalMenu));
    HandleFinalMenu(events);
}

// The click on the final picture ends the game won: the hi-score row, a new run from the first
// level, saved, and the main menu. The menu stays up and goes with the scene.
void CLevelMode::HandleFinalMenu(const std::vector<MessageRecord*>& events)
{
    for (const MessageRecord* record : events) {
        if (!IsClick(record))
            continue;
        CPlayerInfo* player = GetPlayerInfo();
        player->SaveHiScore();
        player->ResetRunToFirstLevel();
        GetProfileManager()->SaveProfile();
        m_nextModeRequest = kModeMenu;
        return;  // a second click of the frame must not write the new run's row
    }
}

// The hi-score table after a game over; its "OK" goes back to game over, which ends the run.
void CLevelMode::StateHiScores(const std::vector<MessageRecord*>& events)
{
    StepHiScoreMenu(events);
}

void CLevelMode::StateStatistics(const std::vector<MessageRecord*>& events)
{
    m_overlayAlpha.SetTarget(kOverlayShown);
    m_dialogOpen = 1;
    m_nextModeRequest = -1;
    StepStatisticsWall(events);
    SetArrow(1);
}

// The statistics wall, built with the record as the level began, then its handler.
void CLevelMode::StepStatisticsWall(const std::vector<MessageRecord*>& events)
{
    if (!m_statisticsWall.GetLiving()) {
        if (auto* wall = CreateHeld<CWallStatistica>(m_statisticsWall, kLayerStatisticsWall, kTypeWallStatistica))
            wall->Show(m_startRecord);
    }
    HandleStatisticsDialog(events);
}

// The wall's OK in an ordinary level. In a boss level the wall asks for its reward once the
// share is uncovered: it freezes under the wallpaper pop-up, whose Close ends the wall; its OK
// does nothing there.
void CLevelMode::HandleStatisticsDialog(const std::vector<MessageRecord*>& events)
{
    for (const MessageRecord* record : events) {
        CWallStatistica* wall = m_statisticsWall.Get();
        if (!wall)
            return;
        if (CSetWallpaper* popUp = m_setWallpaper.GetLiving())
            popUp->OnClick(record);
        if (record->hasEvent && record->ownerId && record->sender == wall &&
            record->value == CWallStatistica::kRewardRequest) {
            ShowRewardPopUp(*wall);
            continue;
        }
        if (!IsClick(record))
            continue;
        if (record->senderId == kButtonFromFile && !IsBossLevel()) {
            CloseStatisticsWall();
            m_state = kLevelUpgradeShop;
            return;
        }
        if (record->senderId == kButtonWallpaperClose) {
            CloseReward();
            return;
        }
    }
}

void CLevelMode::ShowRewardPopUp(CWallStatistica& wall)
{
    wall.enable = 0;
    BuildWallpaperPreview(kLayerRewardPopUp, GetPlayerInfo()->levelKey.world - 1, CWallStatistica::kRewardX,
                          CWallStatistica::kRewardY, kRewardWidth, kRewardHeight);
}

void CLevelMode::CloseReward()
{
    if (CSetWallpaper* popUp = m_setWallpaper.GetLiving()) {
        if (CWallStatistica* wall = m_statisticsWall.Get())
            wall->rewardDone = 1;
        popUp->KillButtons();
        popUp->Kill();
    }
    m_setWallpaper.Reset();
    CloseStatisticsWall();
    m_state = StoryOrShop(GetPlayerInfo()->levelKey.world == kLastStage);
}

void CLevelMode::CloseStatisticsWall()
{
    if (CWallStatistica* wall = m_statisticsWall.Get())
        wall->Close();
    m_statisticsWall.Reset();
}

void CLevelMode::StateUpgradeShop(const std::vector<MessageRecord*>& events)
{
    CPlayerInfo* player = GetPlayerInfo();
    if (!(player->hintBits & kShopHelpBit)) {
        // The first visit explains the shop: its help page comes next frame, over the shop.
        player->hintBits |= kShopHelpBit;
        m_savedState = kLevelUpgradeShop;
        m_state = kLevelHelpPage;
        m_helpPageNumber = kShopHelpPage;
        m_helpPageX = 400.0f;
        m_helpPageY = 300.0f;
    }
    m_overlayAlpha.SetTarget(kOverlayShown);
    m_dialogOpen = 1;
    StepUpgradeShop(events);
    SetArrow(1);
}

// The upgrade shop: built when none is held, its buttons on again after a dialog over it.
void CLevelMode::StepUpgradeShop(const std::vector<MessageRecord*>& events)
{
    if (CMenuUpgrade* shop = m_upgradeShop.GetLiving()) {
        shop->EnableItems();
    } else if (auto* made = CreateHeld<CMenuUpgrade>(m_upgradeShop, kLayerUpgradeShop, kTypeMenuUpgrade)) {
        made->Show();
    }
    HandleUpgradeMenu(events);
}

void CLevelMode::HandleUpgradeMenu(const std::vector<MessageRecord*>& events)
{
    for (const MessageRecord* record : events) {
        CMenuUpgrade* shop = m_upgradeShop.Get();
        if (!shop)
            return;
        shop->OnItemEvent(record);
        if (!IsClick(record))
            continue;
        shop->OnClick(record);
        if (record->senderId == kButtonShopContinue) {
            ContinueFromShop();
            return;  // the shop is gone
        }
        if (record->senderId == kButtonShopMenu) {
            m_secondSavedState = m_state;
            m_state = kStatePauseMenu;
            return;  // the shop's buttons give way to the ESC menu
        }
    }
}

// On to the next level of the list on the map; after the last one (or from a level the list
// does not hold) the victory story.
void CLevelMode::ContinueFromShop()
{
    if (CBaseMenuBig* shop = m_upgradeShop.Get()) {
        shop->DisableItems();
        // With its items and dimmer: a bare kill would leave them standing under the story.
        shop->KillChildren();
        shop->Kill(0);
    }
    m_upgradeShop.Reset();
    CPlayerInfo* player = GetPlayerInfo();
    if (CGamePlay::Instance()->AdvanceLevel(player->levelKey) == LevelAdvance::kNextLevel) {
        player->newMapStep = 1;
        m_nextModeRequest = kModeMap;
        return;
    }
    m_state = kStateStory;
}

void CLevelMode::StateHelpPage()
{
    if (m_stateEntered)
        m_helpPageFlag = 1;
    if (!m_helpPage) {
        char name[48];
        std::snprintf(name, sizeof name, "Graphics\\menu_ingame_help_%i", m_helpPageNumber + 1);
        m_helpPage = MakeHandle(ShowHelpPicture(m_objectManager, kLayerHelpPage, name, m_helpPageX, m_helpPageY));
    }
    // The shop under the shop's help page does not react.
    if (CBaseMenuBig* shop = m_upgradeShop.Get())
        shop->DisableItems();
    if (!m_frame->leftClick)
        return;
    if (CBaseMenuBig* page = m_helpPage.Get())
        page->Close();
    m_helpPage.Reset();
    m_helpPageFlag = 0;
    m_state = m_helpPageNumber == kBossEndHelpPage ? kLevelBossEndMusic
              : m_helpPageNumber == kShopHelpPage  ? kLevelUpgradeShop
                                                   : kLevelPlay;
}
