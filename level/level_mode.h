#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/base_mode.h"
#include "engine/object_handle.h"
#include "engine/smooth_value.h"
#include "profile/player_info.h"
#include "sound/sound_instance.h"

class CBackGround;
class CBaseMenuBig;
class CBezierPath;
class CCommonShadow;
class CDrawedObject;
class CLevelParams;
class CMenuUpgrade;
class CParticleSystem;
class CTraveler;
class CWallStatistica;
struct MessageRecord;

// The level's states; 0..15 are the dialogs every mode shares (app/mode_index.h).
enum LevelState : int {
    kLevelFinalPicture = 7,
    kLevelHiScores = 9,
    kLevelUpgradeShop = 14,
    kLevelStart = 16,
    kLevelStartRun = 17,
    kLevelPause = 18,
    kLevelPlay = 19,
    kLevelWon = 20,
    kLevelEnd = 21,
    kLevelStatistics = 22,
    kLevelRunOut = 23,
    kLevelLifeLost = 24,
    kLevelBossEndHelp = 25,
    kLevelBossEndMusic = 26,
    kLevelBossHit = 27,
    kLevelGameOver = 28,
    kLevelHelpPage = 29,
};

// Level play: builds a level's scene, paths, launcher and panel at Enter, runs the level from
// its start box through play to won, life lost or game over, and tears it down at Leave.
//
// The operations are spread over level/mode/: set-up and the info box (level_setup.cpp), the
// states of the play road (level_states.cpp), events, pause and warnings (level_events.cpp),
// the runs along the paths and the explosions (level_runs.cpp) and the dialog states
// (level_dialogs.cpp). The panel, flask, floating scores and boxes are made through
// level/mode/level_furniture.h.
class CLevelMode : public CBaseMode {
public:
    static constexpr int kIndex = kModeLevel;
    static constexpr int kMaxPaths = 2;

    CLevelMode(CObjectManager* objectManager, IRenderDevice* device);
    ~CLevelMode() override;

    void Update(int* next, FrameInfo* frame) override;
    bool Enter() override;
    bool Leave() override;

    // The window's focus: losing it pauses play unless a dialog holds the scene; regaining it
    // clears only a pause that losing it set.
    void OnFocusChange(int inactive);

    void CreateChains();
    bool AreAllChainsFinished();
    void OpenInfoDialog();
    void CloseInfoDialog();
    // An in-level help page over play: the page's number and where it stands.
    void ShowHelpPage(int page, float x, float y);

    void HandleGameEvents(const std::vector<MessageRecord*>& events);
    void HandlePause();
    void UpdateDangerWarning();

    void UpdateChainRollIn();
    void ExplodeFinishedChains();
    void ChainExplosion(float x, float y, int crystals);
    void BossExplosion(float x, float y, int coins, int withEffect);

    // The level's own dialogs, each given the frame's events.
    void HandleFinalMenu(const std::vector<MessageRecord*>& events);
    void HandleStatisticsDialog(const std::vector<MessageRecord*>& events);
    void HandleUpgradeMenu(const std::vector<MessageRecord*>& events);

    // Inspection (tests, tools).
    int HelpPageFlag() const { return m_helpPageFlag; }
    int HelpPageNumber() const { return m_helpPageNumber; }
    float HelpPageX() const { return m_helpPageX; }
    float HelpPageY() const { return m_helpPageY; }
    int StartSubPhase() const { return m_startSubPhase; }
    int LevelEndSoundLatch() const { return m_levelEndSoundLatch; }
    int StartBonusFlag() const { return m_startBonus; }
    int SwallowedBits() const { return m_swallowedBits; }
    void SetSavedState(int state) { m_savedState = state; }
    int LevelWon() const { return m_levelWon; }
    CBaseMenuBig* FinalMenu() const { return m_finalMenu.Get(); }
    CMenuUpgrade* UpgradeShop() const { return m_upgradeShop.Get(); }
    CWallStatistica* StatisticsWall() const { return m_statisticsWall.Get(); }
    CBaseMenuBig* HelpPage() const { return m_helpPage.Get(); }
    const std::string& InfoText(int line) const { return m_infoTexts[line]; }
    CBaseMenuBig* InfoBox() const { return m_infoBox.Get(); }
    CTraveler* Launcher() const { return m_launcher.Get(); }
    CBackGround* FadeOverlay() const { return m_fadeOverlay.Get(); }
    const CSmoothValue& OverlayAlpha() const { return m_overlayAlpha; }
    const CSmoothValue& LevelEndTimer() const { return m_levelEndTimer; }
    const CSmoothValue& ScoreRunDelay() const { return m_scoreRunDelay; }
    CParticleSystem* EndPathEffect(int path, int n) const { return m_endPathEffects[path][n].Get(); }
    CParticleSystem* ScoreRunEffect() const { return m_scoreRunEffect.Get(); }
    int ScoreRunPath() const { return m_scoreRunPath; }
    float ScoreRunDistance() const { return m_scoreRunDistance; }
    float RollInTimer(int path) const { return m_rollInTimers[path]; }
    size_t PathCount() const { return m_paths.size(); }
    const CBezierPath& Path(int i) const { return *m_paths[i]; }
    const CPlayerInfo& StartRecord() const { return m_startRecord; }
    const CSoundInstance& WarningSound() const { return m_warningSound; }
    CLevelParams* LevelSettings() const { return m_level; }

private:
    void StepState(const std::vector<MessageRecord*>& events);
    int CurrentGoalKind() const;
    bool IsBossLevel() const;
    float FlaskCapacity() const;
    CCoolChain* Chain(int slot) const;
    void SetArrow(int arrow);
    void StartCentreEffect(const char* name);
    void SetLevelStartTexts();
    void SetPauseTexts();
    void StopWarningSound();
    void ShowFloatingScore(float x, float y, int points);

    // Enter's parts.
    bool BuildPaths();
    void BuildBackground();
    void CreateEndPathEffects();

    // The states of the play road.
    void StateLevelStart();
    void StateStartRun();
    void StatePause();
    void StatePlay(const std::vector<MessageRecord*>& events);
    void StateWon();
    void StateLevelEnd();
    void StateRunOut(const std::vector<MessageRecord*>& events);
    void StateLifeLost();
    void StateGameOver();
    void StateBossHit();
    void StateBossEndHelp();
    void StateBossEndMusic();
    void TestFirstTimeHelp();

    // The runs along the paths.
    void StepStartRun();
    void StepWonRun();

    // The dialog states.
    void StateEscMenu(const std::vector<MessageRecord*>& events);
    void CloseEscMenuByKey();
    void StateHelpMenu(const std::vector<MessageRecord*>& events);
    void StateFinalPicture(const std::vector<MessageRecord*>& events);
    void StateHiScores(const std::vector<MessageRecord*>& events);
    void StateStatistics(const std::vector<MessageRecord*>& events);
    void StepStatisticsWall(const std::vector<MessageRecord*>& events);
    void CloseStatisticsWall();
    // The reward pop-up's Close (or, with the reward seen, the boss level's OK): the wall goes.
    void CloseReward();
    // The wallpaper pop-up over the wall's reward picture, for this stage's wallpaper.
    void ShowRewardPopUp(CWallStatistica& wall);
    void StateUpgradeShop(const std::vector<MessageRecord*>& events);
    void StepUpgradeShop(const std::vector<MessageRecord*>& events);
    void ContinueFromShop();
    void StateHelpPage();

    int m_startSubPhase = 1;
    CLevelParams* m_level = nullptr;  // not owned
    int m_helpPageFlag = 0;
    int m_levelEndSoundLatch = 0;
    ObjectHandle<CBaseMenuBig> m_helpPage;
    int m_helpPageNumber = 0;
    float m_helpPageX = 0.0f, m_helpPageY = 0.0f;
    float m_rollInTimers[kMaxPaths] = {};
    ObjectHandle<CTraveler> m_launcher;
    ObjectHandle<CBackGround> m_fadeOverlay;
    CSmoothValue m_overlayAlpha;
    CSmoothValue m_levelEndTimer;
    CSmoothValue m_scoreRunDelay;
    ObjectHandle<CCommonShadow> m_shadow;
    ObjectHandle<CDrawedObject> m_flask;
    CPlayerInfo m_startRecord;
    ObjectHandle<CParticleSystem> m_scoreRunEffect;
    ObjectHandle<CParticleSystem> m_endPathEffects[kMaxPaths][3];
    int m_scoreRunPath = 0;
    float m_scoreRunDistance = 0.0f;
    float m_coinDistance = 0.0f;
    uint8_t m_escLatch = 0;
    uint8_t m_spaceLatch = 0;
    CSoundInstance m_warningSound;
    ObjectHandle<CBaseMenuBig> m_infoBox;
    std::string m_infoTexts[3];
    int m_startBonus = 0;
    int m_swallowedBits = 0;
    std::vector<std::unique_ptr<CBezierPath>> m_paths;
    int m_flaskFullLatch = 0;
    // The level-end menus; the final menu goes with the scene.
    ObjectHandle<CWallStatistica> m_statisticsWall;
    ObjectHandle<CMenuUpgrade> m_upgradeShop;
    ObjectHandle<CBaseMenuBig> m_finalMenu;
    int m_focusPaused = 0;  // the pause flag was set by losing the focus
    bool m_entered = false;
};
