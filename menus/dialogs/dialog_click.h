#pragma once

#include <string>
#include <vector>

#include "engine/message_record.h"
#include "menus/framework/menu_from_file.h"

// The name of the dialog's button a record clicks: empty unless the record carries an event
// from an enabled object and is a click on one of the dialog's named items.
inline std::string ClickedButton(const CMenuFromFile& dialog, const MessageRecord* record)
{
    if (!record || !record->hasEvent || !record->ownerId)
        return {};
    std::string name = dialog.GetClickedName(record);
    return name == "-" ? std::string() : name;
}

// Gives each record to the dialog's items, then the name of any button it clicks to onButton,
// until onButton returns true: it has acted, and the dialog may be closed. Nothing for an empty
// slot.
template <class OnButton>
void HandleDialogButtons(CMenuFromFile* dialog, const std::vector<MessageRecord*>& events, OnButton onButton)
{
    if (!dialog)
        return;
    for (const MessageRecord* record : events) {
        dialog->OnItemEvent(record);
        const std::string name = ClickedButton(*dialog, record);
        if (!name.empty() && onButton(name))
            return;
    }
}

// Switches the sliders and check boxes of a dialog (they write the player's settings
// themselves) on or off; its other items are left alone. Nothing for an empty slot.
void SetSettingControlsEnabled(CMenuFromFile* dialog, int32_t enabled);
