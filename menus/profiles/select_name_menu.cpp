/*
 * Shows the stored players in a scrolling list, with a name field and buttons to select, create or
 * delete. Its state is names, firstRow (the name in the top row) and selected (an index into
 * names, -1 for none). Clicks on rows change it in Update, clicks on buttons in OnClick, and each
 * Update of a living menu redraws rows and button states from it. AddName only lists a name; the
 * player itself is created by the caller.
 */
#include "menus/profiles/select_name_menu.h"

#include <algorithm>
#include <cstdio>

#include "app/frame_info.h"
#include "data/text_codec.h"
#include "engine/font.h"
#include "engine/message_record.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "menus/framework/edit.h"
#include "menus/framework/item_menu.h"
#include "menus/framework/menu_button_id.h"
#include "profile/profile_manager.h"
#include "profile/stream_name.h"

namespace {

constexpr float kCentreX = 269.0f;
constexpr const char* kButtonPicture = "Graphics\\bn_normal.tga";
// A row's text stands on this line below the row's top, so that its letters fill the row a
// click on it selects.
constexpr float kRowBaseline = 22.0f;

}  // namespace

// The width is known only after SetText, so a centred text is moved afterwards and x has no part
// in its final place: a 100-pixel text starts at 219.
CFont* CSelectNameMenu::MakeText(float x, float y, const std::string& key, bool centred)
{
    CFont* font = MakeChildFont(x, y);
    if (!font)
        return nullptr;
    font->SetText(key);
    if (centred)
        font->SetPosition(kCentreX - font->GetTextWidth() / 2.0f, y);
    font->SetHighlight(0);
    return font;
}

CItemMenu* CSelectNameMenu::MakeButton(int32_t id, float y, const char* caption)
{
    auto* item = dynamic_cast<CItemMenu*>(owner->CreateObject(layer + 1, kTypeItemMenu, id, &children));
    if (item)
        item->Create(kButtonPicture, 114.0f, 29.0f, 329.0f, y, caption, -1.0f, 6.0f + CItemMenu::kCaptionDrop, 0, 0);
    return item;
}

// Both arrows get the same id, so a click is told apart by the sending object, as IsSender does.
CItemMenu* CSelectNameMenu::MakeArrow(float y, float height, const char* caption)
{
    auto* item = dynamic_cast<CItemMenu*>(owner->CreateObject(layer + 1, kTypeItemMenu, kArrowId, &children));
    if (item)
        item->Create(kArrows, 25.0f, height, 270.0f, y, caption, 15.0f, 6.0f + CItemMenu::kCaptionDrop, 0, 0);
    return item;
}

bool CSelectNameMenu::Show()
{
    firstRow = 0;
    CProfileManager* profiles = GetProfileManager();
    // An unreadable list shows empty: the player can still create one through the name entry.
    if (!profiles->ListPlayers(&names))
        names.clear();

    SetPosition(kCentreX, 348.0f);
    CDrawedObject::Create(kPicture, 490.0f, 334.0f, 0);
    Open();
    effectName = kEffect;

    auto* field = dynamic_cast<CEdit*>(owner->CreateObject(layer + 1, kTypeEdit, 0, &children));
    if (field) {
        field->Create(187.0f, 452.0f, 160.0f, 30.0f);
        field->SetText("PLAYER1");
    }
    nameField = MakeHandle(field);
    title = MakeHandle(MakeText(210.0f, 205.0f, "PLAYERS", true));
    subtitle = MakeHandle(MakeText(85.0f, 229.0f, "Select a player or create a new one", true));
    for (int i = 0; i < kRowCount; ++i)
        rows[i] = MakeHandle(MakeText(static_cast<float>(kListLeft), static_cast<float>(kListTop + kRowHeight * i) + kRowBaseline, "", false));
    createButton = MakeHandle(MakeButton(kButtonSelectCreate, 445.0f, "CREATE"));
    cancelButton = MakeHandle(MakeButton(kButtonSelectCancel, 382.0f, "CANCEL"));
    deleteButton = MakeHandle(MakeButton(kButtonSelectDelete, 320.0f, "DELETE"));
    selectButton = MakeHandle(MakeButton(kButtonSelectSelect, 276.0f, "SELECT"));
    upArrow = MakeHandle(MakeArrow(279.0f, 32.0f, "+"));
    downArrow = MakeHandle(MakeArrow(373.0f, 33.0f, "-"));

    // Set once the list is read and before ShowRows and SetControlStates, which depend on it.
    selected = names.empty() ? -1 : 0;
    ShowRows();
    SetControlStates();
    ApplyAlpha();
    return true;
}

// CANCEL stands for the whole menu because SetControlStates never switches it, whereas DELETE and
// the arrows may be off for reasons of their own.
bool CSelectNameMenu::ButtonsEnabled() const
{
    const CItemMenu* cancel = cancelButton.GetLiving();
    return cancel && cancel->enabled;
}

bool CSelectNameMenu::SelectionDeletable() const
{
    if (!HasSelection())
        return false;
    const CProfileManager* profiles = GetProfileManager();
    // With stored profiles the current player cannot be deleted; in memory any selected one can.
    return profiles->InMemory() || !SameStreamName(names[static_cast<size_t>(selected)], profiles->CurrentPlayerName());
}

MessageRecord* CSelectNameMenu::Update(FrameInfo* frame)
{
    MessageRecord* record = CBaseMenuBig::Update(frame);
    // A dead menu takes no click and leaves its children alone.
    if (IsDead())
        return record;
    const int x = frame->mouseX, y = frame->mouseY;
    // The strict lower bound on y keeps the row number from going negative. With firstRow 2, a
    // click in the second visible row picks index 3.
    if (frame->leftClick && ButtonsEnabled() && x > kListLeft && x < kListRight && y > kListTop && y < kListBottom) {
        // A click below the last name changes nothing.
        const int index = firstRow + (y - kListTop) / kRowHeight;
        if (index < static_cast<int>(names.size()))
            selected = index;
    }
    ShowRows();
    SetControlStates();
    return record;
}

void CSelectNameMenu::ShowRows()
{
    // With 7 names and firstRow 5, at most two rows are filled; the others get a space, which
    // wipes the text they showed before.
    const int shown = std::min(static_cast<int>(names.size()) - firstRow, kRowCount);
    for (int i = 0; i < kRowCount; ++i) {
        CFont* row = rows[i].GetLiving();
        if (!row)
            continue;
        if (i < shown) {
            row->SetRawText(ToNarrowString(names[static_cast<size_t>(firstRow + i)]));
            row->SetHighlight(firstRow + i == selected ? 1 : 0);
        } else {
            row->SetRawText(" ");
            row->SetHighlight(0);
        }
    }
}

// The arrows and DELETE follow the list; while the menu's buttons are off they stay off.
void CSelectNameMenu::SetControlStates()
{
    // Without this test the call on each frame would switch the arrows and DELETE back on in a
    // disabled menu.
    if (!ButtonsEnabled())
        return;
    if (CItemMenu* up = upArrow.GetLiving())
        up->enabled = firstRow > 0 ? 1 : 0;
    if (CItemMenu* down = downArrow.GetLiving())
        down->enabled = firstRow < LastFirstRow() ? 1 : 0;
    if (CItemMenu* remove = deleteButton.GetLiving())
        remove->enabled = SelectionDeletable() ? 1 : 0;
}

bool CSelectNameMenu::IsSender(const ObjectHandle<CItemMenu>& item, const MessageRecord* record) const
{
    // A button that is gone gives null and matches nothing, not even a record without a sender.
    const CItemMenu* object = item.Get();
    return object && record->sender == object;
}

void CSelectNameMenu::OnClick(const MessageRecord* record)
{
    if (!record || record->eventCode != CItemMenu::kClick)
        return;
    if (IsSender(createButton, record)) {
        // SelectionClick creates the player after this, and AddName leaves the index alone, so the
        // first name in order ends up marked.
        selected = 0;
    } else if (IsSender(downArrow, record)) {
        // Scrolling moves only the view: the same name stays selected, even when it is out of
        // sight.
        if (firstRow < LastFirstRow())
            ++firstRow;
    } else if (IsSender(upArrow, record)) {
        if (firstRow > 0)
            --firstRow;
    } else if (IsSender(selectButton, record) && HasSelection()) {
        // A failure keeps the current player; the profile layer has said why.
        GetProfileManager()->SelectPlayer(names[static_cast<size_t>(selected)]);
    }
    // CANCEL only closes the list: it creates nobody.
}

bool CSelectNameMenu::DeleteSelectedPlayer()
{
    if (!SelectionDeletable())
        return false;
    // The profile manager goes first: if it refuses, list and selection stay as they were.
    if (!GetProfileManager()->DeletePlayer(names[static_cast<size_t>(selected)]))
        return false;
    names.erase(names.begin() + selected);
    // The next name slides into the freed index. Only deleting the last one steps back: of 3
    // names, index 2 becomes 1, and deleting a sole name leaves -1, no selection.
    if (selected >= static_cast<int>(names.size()))
        --selected;
    // The list may now be too short for the old scroll position. The max keeps the upper bound
    // from falling below 0, which std::clamp does not allow.
    firstRow = std::clamp(firstRow, 0, std::max(0, LastFirstRow()));
    return true;
}

void CSelectNameMenu::AddName(const std::string& name)
{
    const std::u16string wide = ToWideString(name);
    // Needs names to be in StreamNameLess order already, and keeps them so; a name equal to a
    // listed one goes after it.
    names.insert(std::upper_bound(names.begin(), names.end(), wide, StreamNameLess), wide);
}

std::string CSelectNameMenu::GetEnteredName() const
{
    const CEdit* field = nameField.Get();
    return field ? field->GetText() : std::string();
}
