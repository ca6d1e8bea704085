/*
 * Turns a click on the player list into the action the main menu takes next, and carries out the
 * answer to the delete question. The menu keeps its own rows and selection, while the profile
 * manager creates the players.
 */
#include "menus/profiles/profile_flow.h"

#include "engine/message_record.h"
#include "menus/framework/item_menu.h"
#include "menus/framework/menu_button_id.h"
#include "menus/profiles/select_name_menu.h"
#include "profile/profile_manager.h"

SelectionAction SelectionClick(CSelectNameMenu& menu, const MessageRecord& record)
{
    if (!record.hasEvent || !record.ownerId || record.eventCode != CItemMenu::kClick)
        return SelectionAction::kNone;
    // Runs before the switch, so SELECT has already tried to change the player when the action is
    // chosen. For CREATE the selection has moved to index 0 even if the name is then refused.
    menu.OnClick(&record);
    switch (record.senderId) {
    case kButtonSelectCancel:
    case kButtonSelectSelect:
        return menu.HasNames() ? SelectionAction::kClose : SelectionAction::kNoProfile;
    case kButtonSelectCreate: {
        // Added to the list, not selected: "COMMON.USR" changes only through SELECT.
        const std::string name = menu.GetEnteredName();
        if (!GetProfileManager()->CreatePlayer(name))
            return SelectionAction::kNameTaken;
        menu.AddName(name);
        return SelectionAction::kNone;
    }
    case kButtonSelectDelete:
        return menu.SelectionDeletable() ? SelectionAction::kConfirmDelete : SelectionAction::kNone;
    default:
        return SelectionAction::kNone;
    }
}

void AnswerDeleteQuestion(CSelectNameMenu& menu, bool yes)
{
    if (yes)
        menu.DeleteSelectedPlayer();
    // Needed after NO as well: while CANCEL is off, the list takes no row clicks.
    menu.EnableItems();
}
