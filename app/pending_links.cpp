/*
 * Free functions over the scene, sound, texture, particle, profile and data-file managers. They
 * keep no state here: they act on the pointer passed in or on the shared managers. A scene from
 * CreateSceneManager also becomes the particle manager's owner, so it must end through
 * DestroySceneManager, which undoes that link.
 */
#include "app/pending_links.h"

#include "chain/config.h"
#include "data/caption.h"
#include "data/packed_file.h"
#include "engine/cursor.h"
#include "engine/drawed_object.h"
#include "engine/object_manager.h"
#include "engine/texture_manager.h"
#include "level/gameplay.h"
#include "particles/particle_manager.h"
#include "profile/profile_manager.h"
#include "sound/sound_manager.h"

void SetSharedDrawingDevice(IRenderDevice* device)
{
    CTextureManager* textures = GetTextureManager();
    // Textures are released before the manager is given the null device, while the old device is
    // still set there.
    if (!device)
        textures->ReleaseAll();
    textures->SetDevice(device);
}

CObjectManager* CreateSceneManager()
{
    auto* scene = new CObjectManager();
    // Effects started by name anywhere in the game are made in the application's scene.
    GetParticleManager()->SetOwner(scene);
    return scene;
}

void DestroySceneManager(CObjectManager* scene)
{
    // The link is cleared only if this scene still holds it, so a newer owner keeps its place. It
    // must go before the delete, or the particle manager would keep a pointer to a freed scene.
    if (GetParticleManager()->Owner() == scene)
        GetParticleManager()->SetOwner(nullptr);
    delete scene;
}

void UpdateScene(CObjectManager* scene, FrameInfo* frame, int frozen)
{
    if (scene)
        scene->Update(frame, frozen);
}

bool DrawScene(CObjectManager* scene)
{
    // Without a scene there is nothing to draw, and the result is true.
    return scene ? scene->Draw() : true;
}

void DeleteSceneObjects(CObjectManager* scene)
{
    if (scene)
        scene->DeleteAllObjects();
}

void ResetSceneViewOffsets(CObjectManager* scene)
{
    if (scene)
        scene->ResetViewOffsets();
}

CCursor* CreateModeCursor(CObjectManager* scene)
{
    return scene ? CreateCursor(scene) : nullptr;
}

void SetItemEnabled(CGameObject* item, bool enabled)
{
    if (!item)
        return;
    item->enable = enabled ? 1 : 0;
    // Visibility exists only on drawn objects; for other items the enable flag alone changes.
    if (auto* drawn = dynamic_cast<CDrawedObject*>(item))
        drawn->SetVisible(enabled ? 1 : 0);
}

CSoundManager* StartSoundSystem()
{
    CSoundManager* sound = GetSoundManager();
    sound->Init();
    return sound;
}

void UpdateSoundSystem(CSoundManager* sound, float frameDelta)
{
    if (sound)
        sound->Update(frameDelta);
}

void PauseSoundOutput(bool paused)
{
    // Pausing takes the same path as the window losing focus, and resuming the path of regaining
    // it.
    if (paused)
        GetSoundManager()->OnFocusLost();
    else
        GetSoundManager()->OnFocusGained();
}

int ReadSavedFullscreenSetting(int fallback)
{
    // A record of its own: the live one is loaded later by the menus.
    CProfileManager profiles;
    // The load is tried only when a player file exists. A missing file and a failed load both give
    // the fallback, so a fallback of 1 means full screen on a first run.
    if (!profiles.HasPlayerFile() || !profiles.LoadCurrentPlayer())
        return fallback;
    return profiles.Player().fullScreen ? 1 : 0;
}

int CurrentFullscreenSetting(int)
{
    return GetPlayerInfo()->fullScreen ? 1 : 0;
}

void UpdatePlayerRecord(FrameInfo* frame)
{
    GetPlayerInfo()->Update(frame);
}

void ReleaseParticleDeviceObjects()
{
    GetParticleManager()->ReleaseDeviceObjects();
}

void RestoreParticleDeviceObjects()
{
    GetParticleManager()->RestoreDeviceObjects();
}

void LinkGameSettings()
{
    LinkGameplayToPlayerRecord();
}

void LoadStartupSettings()
{
    GetConfig();
}

bool OpenGameData(std::string* error)
{
    // A data file that is already open counts as success; it is not opened again and error stays
    // untouched.
    return IsPackedDataFileOpen() || OpenPackedDataFile(kPackedDataFileName, error);
}

std::string ReadWindowCaption()
{
    return ReadWindowTitle();
}
