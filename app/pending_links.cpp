#include "app/pending_links.h"

CObjectManager* CreateSceneManager()
{
    return nullptr;
}

void DestroySceneManager(CObjectManager*) {}

void UpdateScene(CObjectManager*, FrameInfo*, int) {}

bool DrawScene(CObjectManager*)
{
    return true;
}

void DeleteSceneObjects(CObjectManager*) {}

void ResetSceneViewOffsets(CObjectManager*) {}

CCursor* CreateModeCursor(CObjectManager*)
{
    return nullptr;
}

void SetItemEnabled(CGameObject*, bool) {}

CSoundManager* StartSoundSystem()
{
    return nullptr;
}

void UpdateSoundSystem(CSoundManager*, float) {}

void PauseSoundOutput(bool) {}

int ReadSavedFullscreenSetting(int fallback)
{
    return fallback;
}

int CurrentFullscreenSetting(int fallback)
{
    return fallback;
}

void UpdatePlayerRecord(FrameInfo*) {}

void ReleaseParticleDeviceObjects() {}

void RestoreParticleDeviceObjects() {}

void LoadStartupSettings() {}

std::string ReadWindowCaption()
{
    return {};
}
