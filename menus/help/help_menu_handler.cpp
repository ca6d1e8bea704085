// The mode side of the help menu: building it into the help slot and its handler.
#include "app/base_mode.h"
#include "engine/object_factory.h"
#include "menus/framework/menu_button_id.h"
#include "menus/help/help_menu1.h"

CHelpMenu1* CBaseMode::BuildHelpMenu(int layer)
{
    auto* menu = CreateHeld<CHelpMenu1>(m_helpMenu, layer, kTypeHelpMenu1);
    if (menu)
        menu->Show();
    return menu;
}

void CBaseMode::HandleHelpMenu(const EventList& events)
{
    for (const MessageRecord* record : events) {
        CHelpMenu1* menu = m_helpMenu.GetLiving();
        if (!menu)
            return;
        menu->OnItemEvent(record);
        menu->OnToggleClick(record);
        if (!record->hasEvent || record->senderId != kButtonHelpContinue || record->eventCode != 3)
            continue;
        menu->Close();
        m_helpMenu.Reset();
        // After a new game's intro story the help leads on to the map.
        m_state = m_savedState == kStateStory ? kStateAfterIntroHelp : m_savedState;
        return;
    }
}
