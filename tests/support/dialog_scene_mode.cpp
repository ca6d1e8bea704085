/*
 * Runs the chain scene with the shared dialogs on top. Each update first moves the scene objects,
 * then looks for a new ESC press, then passes that frame's events to either the ESC menu or the
 * shared dialogs.
 */
#include "tests/support/dialog_scene_mode.h"

#include <memory>

#include "app/application.h"
#include "platform/key_codes.h"
#include "tests/support/harness.h"

bool DialogSceneMode::Enter() {
  const bool entered = ChainSceneMode::Enter();
  m_state = m_lastState = kPlay;
  m_escWasDown = false;
  return entered;
}

void DialogSceneMode::Update(int* next, FrameInfo* frame) {
  CBaseMode::Update(next, frame);
  // Cleared before the dialog steps, so a request from an earlier frame is not reported again.
  m_nextModeRequest = -1;
  const EventList& events = UpdateSceneObjects(frame, m_pauseFlag || m_dialogOpen ? 1 : 0);
  const bool esc = frame->keys && (frame->keys[kKeyEscape] & 0x80);
  // Only the change from up to down counts, so a held ESC opens the menu once.
  if (m_state == kPlay && esc && !m_escWasDown) {
    m_secondSavedState = m_state;
    m_state = kStatePauseMenu;
    m_dialogOpen = 1;
  }
  m_escWasDown = esc;
  if (m_state == kStatePauseMenu)
    StepEscMenu(events);
  else
    StepSharedDialogs(events);
  *next = m_nextModeRequest;
}

DialogSceneMode* InstallDialogScene(GameHarness& harness) {
  auto mode = std::make_unique<DialogSceneMode>(harness.App().GetObjectManager());
  DialogSceneMode* scene = mode.get();
  harness.App().InstallMode(kModeLevel, std::move(mode));
  return scene;
}
