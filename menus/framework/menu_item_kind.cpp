/*
 * Classifies a menu item by its picture's path and, from the resulting kind, tells whether it
 * reacts to the mouse and which sounds belong to it. One table drives the classification and the
 * other two functions look at the kind alone, so a new kind needs a row here and, if it is to
 * sound, a case in SoundsOfKind.
 */
#include "menus/framework/menu_item_kind.h"

namespace {

struct PictureKind {
    const char* picture;
    MenuItemKind kind;
    MenuItemKind plusKind;  // the kind when the caption is "+"
};

constexpr PictureKind kPictures[] = {
    {"Graphics\\Main_menu_base_bn.tga", kItemMainMenu, kItemMainMenu},
    {"", kItemCaption, kItemCaption},
    {"Graphics\\bn_normal.tga", kItemNormal, kItemNormal},
    {"Graphics\\bn_long.tga", kItemLong, kItemLong},
    {"Graphics\\menu_options_slider.tga", kItemSlider, kItemSlider},
    {"Graphics\\menu_options_chbox.tga", kItemCheckBox, kItemCheckBox},
    {"Graphics\\bn_help.tga", kItemHelp, kItemHelp},
    {"Graphics\\bn_play.tga", kItemPlay, kItemPlay},
    {"Graphics\\menu_down_button.tga", kItemDownMenu, kItemDownMenu},
    {"Graphics\\menu_options_fon.jpg", kItemOptionsFon, kItemOptionsFon},
    {"Graphics\\Click_here_bn.tga", kItemClickHere, kItemClickHere},
    {"Graphics\\map_menu_strelka.tga", kItemMapArrow, kItemMapArrow},
    {"Graphics\\Menu_upgrade+-.tga", kItemUpgradeMinus, kItemUpgradePlus},
    {"Graphics\\Strelki_up_down.tga", kItemScrollDown, kItemScrollUp},
    {"Graphics\\bn_middle.tga", kItemMiddle, kItemMiddle},
};

constexpr const char* kButton[] = {"BUTTON_OVER", "BUTTON_UP"};
constexpr const char* kSmall[] = {"BUTTON_SMALL_OVER", "BUTTON_SMALL_UP"};

}  // namespace

MenuItemKind KindOfItem(const std::string& picture, const std::string& caption)
{
    // The match is exact, including case and backslashes; a path that differs ends as
    // kItemPicture, which takes no mouse. Menu_upgrade+-.tga with the caption "+" gives
    // kItemUpgradePlus, with "-" or anything else kItemUpgradeMinus.
    for (const PictureKind& entry : kPictures) {
        if (picture == entry.picture)
            return caption == "+" ? entry.plusKind : entry.kind;
    }
    return kItemPicture;
}

bool KindTakesMouse(MenuItemKind kind)
{
    return kind != kItemPicture && kind != kItemMapArrow;
}

MenuItemSounds SoundsOfKind(MenuItemKind kind)
{
    switch (kind) {
    case kItemMainMenu:
    case kItemCaption:
    case kItemNormal:
    case kItemLong:
    case kItemMiddle:
        return {kButton[0], kButton[1]};
    case kItemSlider:
    case kItemUpgradeMinus:
    case kItemUpgradePlus:
        return {kSmall[0], kSmall[1]};
    // The other kinds, the check box among them, get empty keys, which PlayMenuSound skips.
    default:
        return {};
    }
}
