#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/object_handle.h"
#include "menus/framework/base_menu_big.h"

class CEdit;
class CFont;
class CItemMenu;
struct MessageRecord;

// The player list of the main menu (factory type 32): five rows of names with scroll arrows, a
// field for a new name and the buttons SELECT, CREATE, DELETE and CANCEL. The names come from
// the profile layer, sorted without regard to case; a click on a row selects it. The mode
// reads the buttons' clicks and passes each to OnClick, which does the list's own part of
// them; creating a player and the message dialogs are the mode's.
//
// The current player's row cannot be deleted (its DELETE is off). Rows, arrows and DELETE
// answer only while the menu's buttons are enabled, so nothing moves under a message dialog.
class CSelectNameMenu : public CBaseMenuBig {
public:
    static constexpr const char* kPicture = "Graphics\\menu_select_name.jpg";
    static constexpr const char* kArrows = "Graphics\\Strelki_up_down.tga";
    static constexpr const char* kEffect = "Particles\\menu_select_name.prs";
    static constexpr int kRowCount = 5;
    // The list box: rows of 27 pixels from y 280, between x 78 and 270 (both edges outside).
    static constexpr int kListLeft = 78;
    static constexpr int kListRight = 270;
    static constexpr int kListTop = 280;
    static constexpr int kListBottom = 404;
    static constexpr int kRowHeight = 27;
    static constexpr int32_t kArrowId = 1;

    explicit CSelectNameMenu(CObjectManager* owner) : CBaseMenuBig(owner) {}

    // Reads the players and builds the screen; a list that cannot be read shows empty.
    bool Show();
    MessageRecord* Update(FrameInfo* frame) override;
    // The list's part of a click record of one of its buttons: the arrows scroll, CREATE goes
    // to the first row, SELECT makes the selected player the current one.
    void OnClick(const MessageRecord* record);
    // Removes the selected player from data.usr and from the list; false when there is none to
    // delete (no valid selection, the current player) or the file was not changed.
    bool DeleteSelectedPlayer();
    // A new player's name joins the list in its sorted place.
    void AddName(const std::string& name);
    std::string GetEnteredName() const;

    bool HasNames() const { return !names.empty(); }
    bool HasSelection() const { return selected >= 0 && selected < static_cast<int>(names.size()); }
    // Whether the selected row may be deleted: a valid one that is not the current player.
    bool SelectionDeletable() const;
    bool ButtonsEnabled() const;

    int firstRow = 0;
    int selected = 0;
    ObjectHandle<CFont> title;
    ObjectHandle<CFont> subtitle;
    std::array<ObjectHandle<CFont>, kRowCount> rows;
    ObjectHandle<CItemMenu> selectButton;
    ObjectHandle<CItemMenu> createButton;
    ObjectHandle<CItemMenu> deleteButton;
    ObjectHandle<CItemMenu> cancelButton;
    ObjectHandle<CItemMenu> upArrow;
    ObjectHandle<CItemMenu> downArrow;
    ObjectHandle<CEdit> nameField;
    std::vector<std::u16string> names;

private:
    CFont* MakeText(float x, float y, const std::string& key, bool centred);
    CItemMenu* MakeButton(int32_t id, float y, const char* caption);
    CItemMenu* MakeArrow(float y, float height, const char* caption);
    bool IsSender(const ObjectHandle<CItemMenu>& item, const MessageRecord* record) const;
    int LastFirstRow() const { return static_cast<int>(names.size()) - kRowCount; }
    void ShowRows();
    void SetControlStates();
};
