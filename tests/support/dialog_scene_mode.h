#pragma once

#include "tests/support/chain_scene_mode.h"

class GameHarness;

// The chain scene with the dialogs every mode shares, as a mode for the headless harness (tests
// only): it plays in state 19, ESC opens the ESC menu over the frozen chains, and the shared
// dialog states run as a mode runs them.
class DialogSceneMode : public ChainSceneMode {
 public:
  static constexpr int kPlay = 19;

  using ChainSceneMode::ChainSceneMode;

  bool Enter() override;
  void Update(int* next, FrameInfo* frame) override;

  void SetLevelWon(int won) { m_levelWon = won; }
  void SetSecondSavedState(int state) { m_secondSavedState = state; }
  void SetDialogOpenFlag(int flag) { m_dialogOpen = flag; }

 private:
  bool m_escWasDown = false;
};

// Installs the scene as mode 2 (the level) of a started harness, before its first frame.
DialogSceneMode* InstallDialogScene(GameHarness& harness);
