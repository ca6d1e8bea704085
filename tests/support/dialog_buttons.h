#pragma once

#include <string>

#include "menus/framework/item_menu.h"
#include "menus/framework/menu_from_file.h"
#include "tests/support/harness.h"

// The item of a menu file's dialog whose clicks report this name; null when it has none.
inline CItemMenu* DialogButton(const CMenuFromFile& dialog, const std::string& name)
{
    for (const MenuItemEntry& entry : dialog.namedItems) {
        if (entry.name == name)
            return entry.item.Get();
    }
    return nullptr;
}

// A player's click on the item: onto it, pressed, released; the mode sees the click in the
// last frame run.
inline void ClickItem(GameHarness& h, const CItemMenu& item)
{
    h.MoveMouse(static_cast<int>(item.posX), static_cast<int>(item.posY));
    h.RunFrames(2);
    h.Press();
    h.RunFrames(2);
    h.Release();
    h.RunFrames(1);
}

// The same for a dialog's named button; false when the dialog has none.
inline bool ClickButton(GameHarness& h, const CMenuFromFile* dialog, const std::string& name)
{
    const CItemMenu* item = dialog ? DialogButton(*dialog, name) : nullptr;
    if (!item)
        return false;
    ClickItem(h, *item);
    return true;
}
