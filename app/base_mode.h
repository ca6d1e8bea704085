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
class CSetWallpaper;
class CMenuFromFile;
class CHelpMenu1;
class CStoryMenu;
class CHiScore;
class CPlayerInfo;
struct MessageRecord;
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

    using EventList = std::vector<MessageRecord*>;

    // Where the shared dialogs lie in a mode (a menu file's items reach its layer + 2, its
    // hover effect + 3). The exit dialog lies on top of whatever it interrupts.
    struct DialogLayers {
        int exit = 32;
        int escMenu = 24;
        int options = 29;
        int credits = 30;
        int leave = 28;
        int help = 28;
        int story = 26;
        int hiScore = 26;
    };

    // What the exit dialog's "CANCEL" gives back: the state it interrupted (and whether that
    // state had been entered yet) with the two pause flags. Held while the exit dialog is up.
    struct ExitReturn {
        bool held = false;
        int state = 0;
        int lastState = 0;
        int dialogOpen = 0;
        int pause = 0;
    };

    virtual void Update(int* next, FrameInfo* frame);
    virtual bool Enter();
    virtual bool Leave();
    // The player closes the window: the exit dialog opens over whatever is open.
    virtual bool RequestExit();
    // What the exit dialog's "EXIT" and a quit signal save before the game ends: a won level
    // moves the player on, the chains are kept, a run without lives starts anew, and the
    // record is written once a player is loaded. A mode with nothing to keep yet (the logos,
    // the loading screen) saves nothing.
    virtual void SaveBeforeQuit();

    // Opens the exit dialog (a close request, the main menu's "QUIT"): remembers what it
    // interrupts in the exit-return record. Nothing while it is open already.
    void OpenExitDialog();

    // The shared dialogs' handlers, one per dialog state, each given the frame's events.
    void HandleExitDialog(const EventList& events);
    void HandleEscMenu(const EventList& events);
    void HandleOptionsDialog(const EventList& events);
    void HandleLeaveDialog(const EventList& events);
    void HandleCreditsDialog(const EventList& events);
    void HandleStoryMenu(const EventList& events);
    // The hi-score table: OK closes it and swaps state and saved state, CLEAR empties data.hi
    // and rebuilds the rows.
    void HandleHiScoreMenu(const EventList& events);
    // The hi-score state's frame: the table built on entry when the slot is empty, then its
    // handler while the slot holds a table.
    void StepHiScoreMenu(const EventList& events);
    void HandleHelpMenu(const EventList& events);
    void HandleSetWallpaperMenu(const EventList& events);

    // The shared dialog states (exit, options, credits, help, leave): builds the dialog on
    // entry and runs its handler. False for any other state (the ESC menu is the mode's own).
    bool StepSharedDialogs(const EventList& events);
    // The ESC menu's frame: built when its slot is empty, its buttons enabled, its handler.
    void StepEscMenu(const EventList& events);
    // The story state's frame: the story of the variant (0 the introduction, 1 the victory) on
    // the layer, built on entry or when the slot is empty, then its handler.
    void StepStoryMenu(const EventList& events, int layer, int variant);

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
    int LastState() const { return m_lastState; }
    int SecondSavedState() const { return m_secondSavedState; }
    int PauseFlag() const { return m_pauseFlag; }
    void SetPauseFlag(int flag) { m_pauseFlag = flag; }
    int DialogOpenFlag() const { return m_dialogOpen; }
    void SetDialogOpenFlag(int flag) { m_dialogOpen = flag; }
    int LevelWonFlag() const { return m_levelWon; }
    int NextModeRequest() const { return m_nextModeRequest; }
    const ExitReturn& ExitReturnRecord() const { return m_exitReturn; }
    const CSoundInstance& DialogMusic() const { return m_dialogMusic; }
    CCursor* Cursor() const { return m_cursor.Get(); }
    CMenuFromFile* ExitDialog() const { return m_exitDialog.Get(); }
    CMenuFromFile* EscMenu() const { return m_escMenu.Get(); }
    CMenuFromFile* OptionsDialog() const { return m_optionsDialog.Get(); }
    CMenuFromFile* LeaveDialog() const { return m_leaveDialog.Get(); }
    CMenuFromFile* CreditsDialog() const { return m_creditsDialog.Get(); }
    CStoryMenu* StoryMenu() const { return m_storyMenu.Get(); }
    CHiScore* HiScoreMenu() const { return m_hiScoreMenu.Get(); }
    CHelpMenu1* HelpMenu() const { return m_helpMenu.Get(); }
    CSetWallpaper* WallpaperPreview() const { return m_setWallpaper.Get(); }
    // The player record the dialogs work on: the live one unless the mode set its own.
    CPlayerInfo* Player() const;

protected:
    // The scene's update for this frame with the mode's notion of frozen.
    const EventList& UpdateSceneObjects(FrameInfo* frame, int frozen);
    // The whole update protocol of a mode that has no state machine of its own; it idles in
    // state 0 until something opens a shared dialog.
    void UpdateWithScene(int* next, FrameInfo* frame, int frozen);
    // An object of type T made on the layer and held in the slot (empty when none was made).
    template <class T, class Held>
    T* CreateHeld(ObjectHandle<Held>& slot, int layer, int type)
    {
        auto* made = dynamic_cast<T*>(m_objectManager->CreateObject(layer, type, 0, nullptr));
        slot = ObjectHandle<Held>(made);
        return made;
    }
    // Builds a menu file's dialog into its slot and opens it.
    CMenuFromFile* BuildFileDialog(ObjectHandle<CMenuFromFile>& slot, const char* file, int layer);
    // The help menu on the layer into the help slot, shown (the music is the mode's business).
    CHelpMenu1* BuildHelpMenu(int layer);
    // The wallpaper preview of wallpaper index on the layer, flying in from the rectangle
    // centred at (x, y), w x h, into its slot.
    CSetWallpaper* BuildWallpaperPreview(int layer, int index, float x, float y, float w, float h);

    // The parts of the saves.
    // A won level: the next key (with the new-map flag), or game completed after the last.
    void AdvanceWonLevel();
    // The chains' balls as the saved chains of their slots, each emptied first.
    void StoreChains();
    // The leave dialog's entry: the chains kept and the record written.
    void SaveOnLeaveDialog();

    DialogLayers m_dialogLayers;  // a mode puts its dialogs where its screens want them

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
    // The shared dialogs; each slot empty once its dialog is gone.
    ObjectHandle<CMenuFromFile> m_exitDialog;
    ObjectHandle<CMenuFromFile> m_escMenu;
    ObjectHandle<CMenuFromFile> m_optionsDialog;
    ObjectHandle<CMenuFromFile> m_leaveDialog;
    ObjectHandle<CMenuFromFile> m_creditsDialog;
    ObjectHandle<CHelpMenu1> m_helpMenu;
    ObjectHandle<CStoryMenu> m_storyMenu;
    ObjectHandle<CHiScore> m_hiScoreMenu;
    ObjectHandle<CSetWallpaper> m_setWallpaper;
    CPlayerInfo* m_playerInfo = nullptr;  // null: the live record
    ExitReturn m_exitReturn;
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

private:
    void CancelExit();
};
