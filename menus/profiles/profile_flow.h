#pragma once

class CSelectNameMenu;
struct MessageRecord;

// What the main menu does after a click on the player list (its states 17 to 20 follow these).
enum class SelectionAction {
    kNone,           // the list stays as it is
    kClose,          // SELECT or CANCEL with names listed: back to the main menu
    kNoProfile,      // SELECT or CANCEL with no player at all: the no-profile message
    kNameTaken,      // CREATE could not make the player: the already-exists message
    kConfirmDelete,  // DELETE on a player that may go: the confirmation
};

// One record of the frame while the list is open: a click of one of its enabled buttons gets
// the list's own part done (OnClick), CREATE makes the player, and the mode is told what next.
SelectionAction SelectionClick(CSelectNameMenu& menu, const MessageRecord& record);

// The delete confirmation's answer: YES removes the selected player; either way the list's
// buttons come back.
void AnswerDeleteQuestion(CSelectNameMenu& menu, bool yes);
