#pragma once

// The five modes of the game by their index; modes hand these back to ask for a switch.
enum ModeIndex : int {
    kModeMenu = 0,
    kModeMap = 1,
    kModeLevel = 2,
    kModeParticlePreview = 3,
    kModeSplash = 4,
    kModeCount = 5,
};

// The UI states that every mode's state machine shares; the other numbers are each mode's own.
enum ModeState : int {
    kStateExitDialog = 0,
    kStatePauseMenu = 1,
    kStateOptions = 2,
    kStateCredits = 3,
    kStateHelp = 4,
    kStateStory = 6,
    kStateAfterVictoryStory = 7,  // the final picture after the victory story
    kStateAfterIntroHelp = 12,  // the help shown after a new game's intro story has closed
    kStateOptionsKept = 13,
    kStateLeaveDialog = 15,
};
