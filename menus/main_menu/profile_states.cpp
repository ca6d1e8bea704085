// Main menu: the states whose menus come with their own classes (name entry, player selection,
// hi-scores, wallpapers), each in one function with its handler.
#include "engine/message_record.h"
#include "engine/object_factory.h"
#include "menus/framework/base_menu_big.h"
#include "menus/framework/item_menu.h"
#include "menus/framework/menu_button_id.h"
#include "menus/main_menu/menu_mode.h"
#include "menus/profiles/enter_name_menu.h"
#include "menus/profiles/profile_flow.h"
#include "menus/profiles/select_name_menu.h"
#include "menus/wallpaper/set_wallpaper.h"
#include "menus/wallpaper/wallpapers.h"

namespace {
constexpr int kProfileMenuLayer = 16;
constexpr int kPreviewLayer = 19;
constexpr float kThumbnailWidth = 115.0f;
constexpr float kThumbnailHeight = 86.0f;
}  // namespace

// The name entry over the main menu, ready for typing; its OK with a name makes the player.
void CMenuMode::StateEnterName(const EventList& events)
{
    if (!m_enterNameMenu.Get()) {
        if (auto* menu = CreateHeld<CEnterNameMenu>(m_enterNameMenu, kProfileMenuLayer, kTypeEnterNameMenu))
            menu->Show();
    }
    HandleEnterNameMenu(events);
}

void CMenuMode::HandleEnterNameMenu(const EventList& events)
{
    for (const MessageRecord* record : events) {
        CEnterNameMenu* menu = m_enterNameMenu.Get();
        if (!menu)
            return;
        menu->OnItemEvent(record);
        if (!record->hasEvent || record->senderId != kButtonNameOk || record->eventCode != CItemMenu::kClick)
            continue;
        // An empty name changes nothing; where nothing can be saved the player plays unsaved.
        if (AcceptEnteredName(menu->GetText()) == NameEntryResult::kIgnored)
            continue;
        menu->Close();
        m_enterNameMenu.Reset();
        m_state = kMenuMain;
        return;
    }
}

// The player list: built when there is none (it stays open under its message dialogs).
void CMenuMode::StateSelectName(const EventList& events)
{
    if (!SelectionMenu()) {
        if (auto* menu = CreateHeld<CSelectNameMenu>(m_selectNameMenu, kProfileMenuLayer, kTypeSelectNameMenu))
            menu->Show();
    }
    HandleSelectNameMenu(events);
}

void CMenuMode::HandleSelectNameMenu(const EventList& events)
{
    for (const MessageRecord* record : events) {
        auto* menu = dynamic_cast<CSelectNameMenu*>(SelectionMenu());
        if (!menu)
            return;
        menu->OnItemEvent(record);
        int message = 0;
        switch (SelectionClick(*menu, *record)) {
        case SelectionAction::kNone:
            continue;
        case SelectionAction::kClose:
            m_state = kMenuMain;
            menu->Close();
            ResumeMenuMusic();
            m_selectNameMenu.Reset();
            return;
        case SelectionAction::kNoProfile: message = kMenuNoProfile; break;
        case SelectionAction::kNameTaken: message = kMenuAlreadyExists; break;
        case SelectionAction::kConfirmDelete: message = kMenuDeleteConfirm; break;
        }
        menu->DisableItems();
        m_state = message;
        m_savedState = message == kMenuDeleteConfirm ? kMenuDeleteConfirm : kMenuSelectName;
        return;
    }
}

// The hi-score table over the main menu; its OK comes back here.
void CMenuMode::StateHiScores(const EventList& events)
{
    StepHiScoreMenu(events);
}

// The gallery; coming back from a preview finds it still open.
void CMenuMode::StateWallpapers(const EventList& events)
{
    if (!m_wallpapers.GetLiving()) {
        if (auto* gallery = CreateHeld<CWallpapers>(m_wallpapers, kProfileMenuLayer, kTypeWallpapers))
            gallery->Show();
    }
    HandleWallpapersMenu(events);
}

void CMenuMode::HandleWallpapersMenu(const EventList& events)
{
    for (const MessageRecord* record : events) {
        CWallpapers* gallery = m_wallpapers.GetLiving();
        if (!gallery)
            return;
        if (const int index = gallery->ClickedThumbnail(record); index >= 0) {
            m_savedState = kMenuWallpapers;
            m_wallpaperIndex = index;
            m_state = kMenuWallpaperPreview;
            return;
        }
        if (!record->hasEvent || record->senderId != CWallpapers::kCloseId || record->eventCode != CItemMenu::kClick)
            continue;
        gallery->Close();
        m_wallpapers.Reset();
        ResumeMenuMusic();
        m_state = kMenuMain;
        m_savedState = kMenuWallpapers;
        return;
    }
}

// The preview flies out of the thumbnail it was opened from; its "Close" goes back to the gallery.
void CMenuMode::StateWallpaperPreview(const EventList& events)
{
    if (!WallpaperPreview()) {
        const CWallpapers::Point at = CWallpapers::GetThumbnailPosition(m_wallpaperIndex);
        BuildWallpaperPreview(kPreviewLayer, m_wallpaperIndex, at.x, at.y, kThumbnailWidth, kThumbnailHeight);
    }
    HandleSetWallpaperMenu(events);
}

CBaseMenuBig* CMenuMode::SelectionMenu() const { return m_selectNameMenu.GetLiving(); }

CSelectNameMenu* CMenuMode::SelectNameMenu() const { return dynamic_cast<CSelectNameMenu*>(SelectionMenu()); }

void CMenuMode::SetSelectionEnabled(bool enabled)
{
    if (CBaseMenuBig* selection = SelectionMenu()) {
        if (enabled)
            selection->EnableItems();
        else
            selection->DisableItems();
    }
}

// The confirmation's YES: the selected player leaves the file and the list.
void CMenuMode::DeleteSelectedPlayer()
{
    if (auto* menu = dynamic_cast<CSelectNameMenu*>(SelectionMenu()))
        menu->DeleteSelectedPlayer();
}
