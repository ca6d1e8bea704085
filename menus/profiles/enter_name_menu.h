#pragma once

#include <string>

#include "engine/object_handle.h"
#include "menus/framework/base_menu_big.h"

class CEdit;
class CFont;
class CItemMenu;

// The first player's name (factory type 34): "PLEASE ENTER YOUR NAME" over a field that is
// ready for typing, and OK (id -247). The mode reads OK's click and takes the field's text.
class CEnterNameMenu : public CBaseMenuBig {
public:
    static constexpr const char* kPicture = "Graphics\\Enter_name.jpg";
    static constexpr const char* kEffect = "Particles\\Menu_enter_name.prs";

    explicit CEnterNameMenu(CObjectManager* owner) : CBaseMenuBig(owner) {}

    bool Show();
    std::string GetText() const;

    ObjectHandle<CEdit> nameField;
    ObjectHandle<CItemMenu> okButton;
    ObjectHandle<CFont> pleaseEnter;
    ObjectHandle<CFont> yourName;

private:
    CFont* MakeLine(float x, float y, float placedY, const char* key);
};

// What the name entry's OK made of the typed name.
enum class NameEntryResult {
    kIgnored,   // no name typed: the menu stays
    kSaved,     // data.usr names the new player
    kInMemory,  // nothing can be saved: the player plays on unsaved
};

// The name entry's OK: the typed name becomes the current player, stored in a new data.usr, or
// kept in memory (and the player told once) where nothing can be saved.
NameEntryResult AcceptEnteredName(const std::string& name);
