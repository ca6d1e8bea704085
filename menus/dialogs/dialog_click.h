#pragma once

#include <string>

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

// Switches the sliders and check boxes of a dialog (they write the player's settings
// themselves) on or off; its other items are left alone. Nothing for an empty slot.
void SetSettingControlsEnabled(CMenuFromFile* dialog, int32_t enabled);
