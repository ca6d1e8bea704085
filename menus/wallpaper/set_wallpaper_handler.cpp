// The mode side of the wallpaper preview: building it into its slot and its handler.
#include "app/base_mode.h"
#include "engine/object_factory.h"
#include "menus/framework/menu_button_id.h"
#include "menus/wallpaper/set_wallpaper.h"

namespace {

constexpr int kStatePreview = 11;  // the main menu's preview state, where the handler runs

}  // namespace

CSetWallpaper* CBaseMode::BuildWallpaperPreview(int layer, int index, float x, float y, float w, float h)
{
    auto* preview = CreateHeld<CSetWallpaper>(m_setWallpaper, layer, kTypeSetWallpaper);
    if (preview)
        preview->Show(index, x, y, w, h);
    return preview;
}

void CBaseMode::HandleSetWallpaperMenu(const EventList& events)
{
    for (const MessageRecord* record : events) {
        CSetWallpaper* preview = m_setWallpaper.GetLiving();
        if (!preview)
            return;
        preview->OnClick(record);
        if (!record->hasEvent || record->senderId != kButtonWallpaperClose || record->eventCode != 3)
            continue;
        preview->KillButtons();
        preview->Kill();
        m_setWallpaper.Reset();
        m_state = m_savedState;
        m_savedState = kStatePreview;
        return;
    }
}
