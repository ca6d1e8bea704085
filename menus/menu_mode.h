#pragma once

#include "app/base_mode.h"
#include "sound/sound_instance.h"

// The main menu. Until its menus exist it shows the scene and does the loading screen's work:
// the sound list is loaded one entry a frame, then the menu music starts; closing the window
// asks the exit question.
class CMenuMode : public CBaseMode {
public:
    static constexpr int kIndex = kModeMenu;
    static constexpr int kExitDialogLayer = 19;

    CMenuMode(CObjectManager* objectManager, IRenderDevice* device);

    void Update(int* next, FrameInfo* frame) override;
    bool Enter() override;
    bool Leave() override;
    // On the loading screen a close ends the game at once, unsaved; later it asks first.
    bool RequestExit() override;
    // The loading screen quits unsaved, as a window close there does.
    void SaveBeforeQuit() override;

private:
    void LoadSoundsStep();

    int m_loading = 1;
    CSoundInstance m_menuMusic;
};
