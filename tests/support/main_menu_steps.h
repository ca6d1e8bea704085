#pragma once

#include <string>

#include "tests/support/harness.h"

class CMenuMode;

// The main menu in the running game: its mode, and the way past its loading screen that a
// player takes (the flask fills, then a click on "CLICK HERE TO PLAY" and its fade).
CMenuMode* MenuModeOf(GameHarness& h);
// Runs until the prompt shows; false when the main menu is not current or the loading hangs.
bool RunUntilStartPrompt(GameHarness& h);
// Loads, clicks the prompt and runs until the menu's states start; false as above.
bool PassLoadingScreen(GameHarness& h);
// The player's files are gone and nobody is loaded: the game starts as for a new user.
void ForgetPlayers();
// The new game's intro story as it comes up: its SKIP (the help follows). False when none comes.
bool SkipIntroStory(GameHarness& h);
// From the main menu on to the world map: START, then EASY (the intro story's SKIP and the
// help's CONTINUE) for a fresh player or GAME for one with a game in progress. False when a
// step's dialog does not come.
bool StartGameFromMenu(GameHarness& h);
// A first start's name entry: its OK with the preset name, back to the main menu. True at once
// when the entry is not up.
bool AcceptNameEntry(GameHarness& h);
// Types letters and digits as a player does, one key press each (capitals with the shift key
// held); the focused field takes them.
void TypeKeys(GameHarness& h, const std::string& text);
// Holds the backspace key until a field's preset text is gone.
void EraseField(GameHarness& h);
