#pragma once

#include <string>
#include <vector>

#include "app/frame_info.h"
#include "app/mode_index.h"
#include "engine/object_handle.h"
#include "engine/object_manager.h"
#include "sound/sound_instance.h"

class CObjectManager;
class CGameObject;
class CCursor;
class CSoundManager;
class IRenderDevice;
class IXmlByteSource;
class IXmlReader;

// One mode of the game (main menu, world map, level, particle preview, splash). The application
// owns one of each for the whole run; a mode is entered and left any number of times and keeps
// its fields between visits.
//
// A derived mode's Update follows one protocol: CBaseMode::Update, next-mode request = -1, the
// scene update, its own state machine, then *next = next-mode request. The application switches
// modes after the update returns, never inside it.
class CBaseMode {
public:
    CBaseMode(CObjectManager* objectManager, IRenderDevice* device);
    virtual ~CBaseMode();
    CBaseMode(const CBaseMode&) = delete;
    CBaseMode& operator=(const CBaseMode&) = delete;

    virtual void Update(int* next, FrameInfo* frame);
    virtual bool Enter();
    virtual bool Leave();
    // The player closes the window: remember the state and go to the exit dialog.
    virtual bool RequestExit();
    // A quit signal ends the game: what the exit dialog's "EXIT" saves, saved now. The base
    // saves the player record once a player is loaded; a mode with more to keep adds to it,
    // one with nothing to keep yet (the logos, the loading screen) saves nothing.
    virtual void SaveBeforeQuit();

    void DisableAllItems();
    void EnableAllItems();

    // Reads a scene file (".lef") of the data file and makes its objects in the mode's scene;
    // its particle systems join the first item list. A missing file makes nothing.
    void LoadLefFile(const std::string& name);
    // The same from XML text of any source (tests, tools).
    void LoadLefFrom(IXmlByteSource& source);
    const ObjectList& FirstItems() const { return m_itemsA; }

    // The UI state machine's record.
    int State() const { return m_state; }
    void SetState(int state) { m_state = state; }
    int SavedState() const { return m_savedState; }
    bool StateEntered() const { return m_stateEntered != 0; }
    float FrameDelta() const { return m_frameDelta; }
    int PauseFlag() const { return m_pauseFlag; }
    void SetPauseFlag(int flag) { m_pauseFlag = flag; }
    CCursor* Cursor() const { return m_cursor.Get(); }

protected:
    // The scene's update for this frame with the mode's notion of frozen.
    void UpdateSceneObjects(FrameInfo* frame, int frozen);
    // The whole update protocol of a mode that has no state machine of its own.
    void UpdateWithScene(int* next, FrameInfo* frame, int frozen);

    // The section readers of a scene file, each standing on its section's start tag.
    void ReadLefParticleSystems(IXmlReader& reader);
    void ReadLefBack(IXmlReader& reader);
    void ReadLefFlash(IXmlReader& reader);
    void ReadLefFish(IXmlReader& reader);

    ObjectList m_itemsA;  // owned by the scene
    ObjectList m_itemsB;  // owned by the scene
    IRenderDevice* m_device = nullptr;
    float m_frameDelta = 0.0f;
    float m_lastTime = 0.0f;
    CObjectManager* m_objectManager = nullptr;
    int m_nextModeRequest = -1;
    FrameInfo* m_frame = nullptr;
    ObjectHandle<CCursor> m_cursor;  // owned by the scene
    CSoundManager* m_soundManager = nullptr;
    CGameObject* m_dialog = nullptr;
    CSoundInstance m_dialogMusic;  // playing while a dialog is open
    CSoundInstance m_modeMusic;    // resumed when the dialog closes
    int m_state = 0;
    int m_lastState = 0;
    int m_savedState = 0;
    int m_secondSavedState = 0;
    int m_stateEntered = 0;
    int m_pauseFlag = 0;
    int m_dialogOpen = 0;
    int m_levelWon = 0;
};
