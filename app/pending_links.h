#pragma once

#include <string>

#include "app/frame_info.h"

// The application's and the modes' calls into the rest of the game: the scene, the sound system,
// the player record, the particle manager and the data file, kept in one place so that the frame
// loop and the mode framework depend on narrow calls. A call whose part is not there yet does the
// least harmful thing (see pending_links.cpp): so far the conf.ini settings.

class CObjectManager;
class CCursor;
class CGameObject;
class CSoundManager;
class IRenderDevice;

// The drawing device every sprite and texture uses; null when the device goes away (every
// texture is released then).
void SetSharedDrawingDevice(IRenderDevice* device);

// Scene.
CObjectManager* CreateSceneManager();
void DestroySceneManager(CObjectManager* scene);
void UpdateScene(CObjectManager* scene, FrameInfo* frame, int frozen);
bool DrawScene(CObjectManager* scene);
void DeleteSceneObjects(CObjectManager* scene);
void ResetSceneViewOffsets(CObjectManager* scene);
// The mode's cursor in the top layer; null while there is no cursor object.
CCursor* CreateModeCursor(CObjectManager* scene);
// Menu items switched on and off together by the modes.
void SetItemEnabled(CGameObject* item, bool enabled);

// Sound.
CSoundManager* StartSoundSystem();
void UpdateSoundSystem(CSoundManager* sound, float frameDelta);
void PauseSoundOutput(bool paused);

// Player record.
// The full-screen setting (1 or 0) of the record saved for the current player, or fallback when
// there is no saved player yet.
int ReadSavedFullscreenSetting(int fallback);
// The live player record's full-screen setting, or fallback while there is no record.
int CurrentFullscreenSetting(int fallback);
void UpdatePlayerRecord(FrameInfo* frame);

// Particle systems hold the only device objects a reset destroys.
void ReleaseParticleDeviceObjects();
void RestoreParticleDeviceObjects();

// conf.ini settings, read once at start-up.
void LoadStartupSettings();

// The player record takes its start level and flask sizes from the gameplay settings; linked
// before any record is read.
void LinkGameSettings();

// Opens data.dat in the working folder once; false with the reason when it cannot.
bool OpenGameData(std::string* error);
// The window title from the data file; empty when it cannot be read.
std::string ReadWindowCaption();
