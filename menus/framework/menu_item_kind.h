#pragma once

#include <cstdint>
#include <string>

// What a menu item is, from the exact name of its picture (and for two pictures its caption).
enum MenuItemKind : int32_t {
    kItemMainMenu = 0,
    kItemCaption = 1,  // no picture: the caption alone
    kItemNormal = 2,
    kItemLong = 3,
    kItemSlider = 4,
    kItemCheckBox = 5,
    kItemHelp = 6,
    kItemPlay = 7,
    kItemDownMenu = 8,
    kItemOptionsFon = 9,
    kItemPicture = 10,  // any other picture: no mouse handling
    kItemClickHere = 11,
    kItemMapArrow = 12,
    kItemUpgradeMinus = 13,
    kItemUpgradePlus = 14,
    kItemScrollDown = 15,
    kItemScrollUp = 16,
    kItemMiddle = 17,
};

MenuItemKind KindOfItem(const std::string& picture, const std::string& caption);

// Kinds 10 and 12 ignore the mouse and post nothing.
bool KindTakesMouse(MenuItemKind kind);

struct MenuItemSounds {
    const char* hover = "";
    const char* press = "";
};
MenuItemSounds SoundsOfKind(MenuItemKind kind);
