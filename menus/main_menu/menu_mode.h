#pragma once

#include <array>
#include <string>

#include "app/base_mode.h"
#include "engine/object_handle.h"
#include "engine/smooth_value.h"
#include "engine/texture_record.h"
#include "menus/main_menu/preload_names.h"
#include "sound/sound_instance.h"

class CBackGround;
class CBaseMenuBig;
class CDrawedObject;
class CFont;
class CMenuFromFile;
class CEnterNameMenu;
class CSelectNameMenu;
class CWallpapers;

// The main menu's states; 0..15 that every mode shares are in app/mode_index.h.
enum MenuState : int {
    kMenuMain = 8,
    kMenuHiScores = 9,
    kMenuWallpaperPreview = 11,
    kMenuEnterName = 16,
    kMenuSelectName = 17,
    kMenuDeleteConfirm = 18,
    kMenuAlreadyExists = 19,
    kMenuNoProfile = 20,
    kMenuStartGame = 21,
    kMenuDifficulty = 22,
    kMenuContinueGame = 23,
    kMenuWallpapers = 24,
};

// Mode 0: on its first entry the loading screen (pictures, sounds and the scene a step a frame,
// then "CLICK HERE TO PLAY"), after that and on every later entry the main-menu scene with its
// state machine of dialogs. State 12 goes on to the world map.
//
// The operations are spread over menus/main_menu/: the loading screen and the start prompt
// (loading_screen.cpp), the scene (menu_scene.cpp), the state machine (menu_states.cpp), the
// dialogs of the main menu and the new-game flow (menu_dialogs.cpp) and the profile states
// (profile_states.cpp).
class CMenuMode : public CBaseMode {
public:
    static constexpr int kIndex = kModeMenu;
    static constexpr int kLoadingDone = 56;
    static constexpr float kStartFadeBegin = 1.32f;
    static constexpr float kStartFadeShown = 0.1f;

    CMenuMode(CObjectManager* objectManager, IRenderDevice* device);
    ~CMenuMode() override;

    void Update(int* next, FrameInfo* frame) override;
    bool Enter() override;
    bool Leave() override;
    // On the loading screen and the start prompt a close ends the game at once, unsaved; later
    // it asks first.
    bool RequestExit() override;
    // The loading screen quits unsaved, as a window close there does.
    void SaveBeforeQuit() override;

    // The handlers of the main menu's own dialogs, one per state.
    void HandleMainMenu(const EventList& events);
    void HandleDifficultyDialog(const EventList& events);
    void HandleContinueGameDialog(const EventList& events);
    void HandleDeleteConfirmDialog(const EventList& events);
    void HandleAlreadyExistDialog(const EventList& events);
    void HandleNoProfileDialog(const EventList& events);
    void HandleEnterNameMenu(const EventList& events);
    void HandleSelectNameMenu(const EventList& events);
    void HandleWallpapersMenu(const EventList& events);

    // Inspection (tests, tools).
    bool Loading() const { return m_loading != 0; }
    int LoadingCounter() const { return m_loadingCounter; }
    const CSmoothValue& StartFade() const { return m_startFade; }
    const CSmoothValue& CoverAlpha() const { return m_coverAlpha; }
    CDrawedObject* LoadingPicture() const { return m_loadingPicture.Get(); }
    CDrawedObject* FlaskBar(int n) const { return (n == 1 ? m_flaskEmpty : m_flaskFull).Get(); }
    CFont* LoadingText() const { return m_loadingText.Get(); }
    CFont* PlayerNameText() const { return m_playerName.Get(); }
    CDrawedObject* Sea() const { return m_sea.Get(); }
    CDrawedObject* Sky() const { return m_sky.Get(); }
    CDrawedObject* Ground() const { return m_ground.Get(); }
    CBackGround* Cover() const { return m_cover.Get(); }
    CMenuFromFile* MainMenu() const { return m_mainMenu.Get(); }
    CMenuFromFile* DifficultyDialog() const { return m_difficultyDialog.Get(); }
    CMenuFromFile* ContinueDialog() const { return m_continueDialog.Get(); }
    CMenuFromFile* DeleteConfirmDialog() const { return m_deleteConfirmDialog.Get(); }
    CMenuFromFile* AlreadyExistsDialog() const { return m_alreadyExistsDialog.Get(); }
    CMenuFromFile* NoProfileDialog() const { return m_noProfileDialog.Get(); }
    CEnterNameMenu* EnterNameMenu() const { return m_enterNameMenu.Get(); }
    CSelectNameMenu* SelectNameMenu() const;
    CWallpapers* Wallpapers() const { return m_wallpapers.Get(); }
    int WallpaperIndex() const { return m_wallpaperIndex; }
    const TextureRecord& Preloaded(int i) const { return m_preloaded[static_cast<size_t>(i)]; }
    void SetSavedState(int state) { m_savedState = state; }

private:
    // Enter's parts.
    void CreateLoadingScreen();
    void CreateScene();
    void CreateCover();

    // The loading screen: one step a frame, then the prompt.
    void LoadingStep();
    void StartPromptStep();
    void ShowLoadingScreen(bool shown);
    void PlaceFlaskBars();
    // Every frame: the sea drifts, the cover follows its alpha, the name sign is written anew.
    void UpdateScene();

    // The state machine and its states.
    void StepState(const EventList& events);
    void StateMainMenu(const EventList& events);
    void StateMenuOptions(const EventList& events);
    void StateEnterName(const EventList& events);
    void StateSelectName(const EventList& events);
    void StateHiScores(const EventList& events);
    void StateWallpapers(const EventList& events);
    void StateWallpaperPreview(const EventList& events);
    void StateStartGame();
    // A message dialog of the player selection: built when its slot is empty, then its handler.
    void StepMessageDialog(ObjectHandle<CMenuFromFile>& slot, const char* file,
                           void (CMenuMode::*handler)(const EventList&), const EventList& events);
    void BuildMainMenu();
    void DisableMainMenu();
    // The first frame of a state, or its dialog no longer open (a state reached again).
    bool NeedsDialog(const ObjectHandle<CMenuFromFile>& slot) const;

    // The player selection under its message dialogs.
    CBaseMenuBig* SelectionMenu() const;
    void SetSelectionEnabled(bool enabled);
    // Back to the selection from a message: its buttons on again.
    void ReturnToSelection(ObjectHandle<CMenuFromFile>& slot);
    void DeleteSelectedPlayer();
    // Back to the main menu from a menu that had its own music.
    void ResumeMenuMusic();

    int m_wallpaperIndex = 0;
    int m_promptHover = 0;
    ObjectHandle<CBackGround> m_cover;
    ObjectHandle<CDrawedObject> m_sea;
    ObjectHandle<CDrawedObject> m_sky;
    ObjectHandle<CDrawedObject> m_ground;
    ObjectHandle<CMenuFromFile> m_mainMenu;
    ObjectHandle<CMenuFromFile> m_difficultyDialog;
    ObjectHandle<CMenuFromFile> m_deleteConfirmDialog;
    ObjectHandle<CMenuFromFile> m_alreadyExistsDialog;
    ObjectHandle<CMenuFromFile> m_noProfileDialog;
    ObjectHandle<CMenuFromFile> m_continueDialog;
    ObjectHandle<CBaseMenuBig> m_selectNameMenu;
    ObjectHandle<CEnterNameMenu> m_enterNameMenu;
    ObjectHandle<CWallpapers> m_wallpapers;
    int m_loading = 1;
    bool m_mainMenuBuilt = false;
    ObjectHandle<CFont> m_playerName;
    CSmoothValue m_coverAlpha;
    ObjectHandle<CDrawedObject> m_loadingPicture;
    ObjectHandle<CDrawedObject> m_flaskEmpty;
    ObjectHandle<CDrawedObject> m_flaskFull;
    std::array<TextureRecord, kPreloadCount> m_preloaded{};
    int m_loadingCounter = 0;
    CSoundInstance m_menuMusic;
    CSmoothValue m_startFade;
    ObjectHandle<CFont> m_loadingText;
};
