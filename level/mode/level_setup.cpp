// Level mode: construction, Enter, Leave, the chains and the info box.
#include <cmath>
#include <cstdio>

#include "chain/ase_shape_paths.h"
#include "chain/bezier_path.h"
#include "chain/cool_chain/cool_chain.h"
#include "chain/launcher/traveler.h"
#include "engine/cursor.h"
#include "engine/log.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "level/gameplay.h"
#include "level/level_mode.h"
#include "level/mode/level_files.h"
#include "level/mode/level_furniture.h"
#include "level/scene/background.h"
#include "level/scene/background_big.h"
#include "level/scene/background_mask.h"
#include "level/scene/common_shadow.h"
#include "menus/framework/base_menu_big.h"
#include "particles/particle_manager.h"
#include "particles/particle_system.h"
#include "profile/profile_manager.h"
#include "sound/sound_manager.h"

namespace {

constexpr float kEndPathInset = 48.0f;
constexpr float kHalfPi = 1.5707964f;

}  // namespace

CLevelMode::CLevelMode(CObjectManager* objectManager, IRenderDevice* device)
    : CBaseMode(objectManager, device)
{
}

CLevelMode::~CLevelMode() = default;

bool CLevelMode::Enter()
{
    m_warningSound = CSoundInstance();
    m_levelEndTimer.Reset(2.0f);
    m_scoreRunDelay.Reset(0.5f);
    CPlayerInfo* player = GetPlayerInfo();
    m_startRecord = *player;
    m_level = CGamePlay::GetCurrentLevelParams();
    CBaseMode::Enter();
    // Set before the paths are built, so that Leave cleans up also when Enter stops early below.
    m_entered = true;
    if (!BuildPaths()) {
        // Nothing to play on: back to the main menu on the first frame.
        m_state = kLevelStart;
        m_nextModeRequest = kModeMenu;
        return true;
    }
    m_modeMusic = m_soundManager->PlaySoundEx(LevelMusicKey(m_level->backgroundNumber), 1);
    m_overlayAlpha.Reset(0.0f);
    m_state = kLevelStart;
    BuildBackground();
    player->newGame = 0;
    CreateDownMenu(m_objectManager, 17, "Graphics\\Down_Menu_InGame.jpg");
    m_helpPageFlag = 0;
    m_infoBox.Reset();
    m_helpPage.Reset();
    m_flask = MakeHandle(CreateFlask(m_objectManager, 18));
    m_launcher = MakeHandle(static_cast<CTraveler*>(m_objectManager->CreateObject(CTraveler::kLayer, kTypeTraveler)));
    if (CTraveler* launcher = m_launcher.Get())
        launcher->Init();
    m_swallowedBits = 0;
    m_pauseFlag = 0;
    m_focusPaused = 0;
    m_dialogOpen = 0;
    // StateLevelStart works through sub-phases 1 to 3, one a call, so a level must begin at 1.
    m_startSubPhase = 1;
    // The bonus run is for a fresh level. A saved chain in either slot turns it off, and
    // StateLevelStart then makes the chains at once instead of after the run.
    m_startBonus = player->savedChains[0].empty() && player->savedChains[1].empty() ? 1 : 0;
    CreateEndPathEffects();
    m_scoreRunPath = 0;
    m_scoreRunEffect.Reset();
    SetArrow(1);
    return true;
}

// The level's paths from its shapes; false (logged) when it has none. Only two are played.
bool CLevelMode::BuildPaths()
{
    m_paths.clear();
    m_level->paths.clear();
    for (const CTextNode& shape : m_level->shapes)
        ReadAseShapePaths(shape, m_level->paths);
    if (m_level->paths.size() > kMaxPaths)
        Log("Level %d-%d has %zu paths: only the first two are played", m_level->key.world, m_level->key.level,
            m_level->paths.size());
    for (const std::vector<CPathSegment>& segments : m_level->paths) {
        // Per-path members such as m_rollInTimers are indexed by path number, and StatePlay
        // advances just entries 0 and 1, so a higher cap needs changes there too.
        if (m_paths.size() == kMaxPaths)
            break;
        auto path = std::make_unique<CBezierPath>();
        path->Build(segments);
        // m_paths owns the path while CreateChains hands each chain a bare pointer to it, so a
        // path must stay here as long as a chain uses it.
        m_paths.push_back(std::move(path));
    }
    if (m_paths.empty()) {
        Log("Level %d-%d has no path: not played", m_level->key.world, m_level->key.level);
        return false;
    }
    return true;
}

void CLevelMode::BuildBackground()
{
    const std::string& picture = m_level->picturePath;
    // static_cast does not check the class, unlike the dynamic_cast in level_furniture.cpp, so the
    // type constant and the class named here must agree. Null passes through and skips the set-up.
    if (auto* back = static_cast<CBackGroundBig*>(m_objectManager->CreateObject(3, kTypeBackGroundBig)))
        back->Create(picture);
    if (auto* mask = static_cast<CBackGroundMask*>(m_objectManager->CreateObject(10, kTypeBackGroundMask)))
        mask->Create(picture);
    m_shadow = MakeHandle(static_cast<CCommonShadow*>(m_objectManager->CreateObject(15, kTypeCommonShadow)));
    if (CCommonShadow* shadow = m_shadow.Get())
        shadow->Create(LevelShadowName(picture));
    LoadLefFile(LevelSceneName(picture));
    m_fadeOverlay = MakeHandle(static_cast<CBackGround*>(m_objectManager->CreateObject(16, kTypeBackGround)));
    if (CBackGround* overlay = m_fadeOverlay.Get()) {
        overlay->Create("");
        overlay->SetColor(0);
    }
}

// Three idle warning effects per path, 48 px before its end, turned along it.
void CLevelMode::CreateEndPathEffects()
{
    // Without this a level with one path would keep the second row of the level before.
    for (auto& row : m_endPathEffects)
        for (auto& effect : row)
            effect.Reset();
    for (size_t i = 0; i < m_paths.size(); ++i) {
        const CBezierPath& path = *m_paths[i];
        const float d = path.Length() - kEndPathInset;
        const CVector2 point = path.PointAt(d);
        const CVector2 tangent = path.TangentAt(d);
        for (int n = 1; n <= 3; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "Particles\\EndPath%i.prs", n);
            CParticleSystem* effect = GetParticleManager()->CreateParticleSystem(name, 9, 0.0f, 0.0f);
            if (!effect)
                continue;
            effect->StopEmitting();
            effect->SetPosition(point.x, point.y);
            // With x passed before y the angle counts from the +y axis: a path running along +x
            // gives pi/2 + pi/2 = pi, one along +y gives 0 + pi/2.
            effect->rotation = std::atan2(tangent.x, tangent.y) + kHalfPi;
            m_endPathEffects[i][n - 1] = MakeHandle(effect);
        }
    }
}

// Does its work once per Enter: m_entered is cleared first, and a further call returns true at
// once. The level state survives only when the level was not won and the next mode is the main
// menu.
bool CLevelMode::Leave()
{
    if (!m_entered)
        return true;
    m_entered = false;
    CloseInfoDialog();
    m_dialogOpen = 0;
    m_paths.clear();
    if (m_level)
        m_level->paths.clear();
    CPlayerInfo* player = GetPlayerInfo();
    if (m_levelWon)
        player->ResetLevelState();
    // Left for the main menu the level state stays: the chains saved there resume the level.
    if (m_nextModeRequest != kModeMenu)
        player->ResetLevelState();
    m_modeMusic = CSoundInstance::StopChain(m_modeMusic);
    m_dialogMusic = CSoundInstance::StopChain(m_dialogMusic);
    // Saved after the resets above, so the profile holds the state as it was left.
    GetProfileManager()->SaveProfile();
    StopWarningSound();
    return CBaseMode::Leave();
}

// Makes one chain per path with the difficulty's numbers. Each counts in player->chains, which
// later sets the size of rewards in ExplodeFinishedChains.
void CLevelMode::CreateChains()
{
    const DifficultyParams& level = *m_level->GetDifficultyParams();
    CPlayerInfo* player = GetPlayerInfo();
    for (size_t i = 0; i < m_paths.size(); ++i) {
        ChainStartParams p;
        p.path = m_paths[i].get();
        p.slot = static_cast<int32_t>(i);
        p.ballCount = level.COUNT_BALL;
        p.beginSpeed = level.BEGIN_SPEED;
        p.normalSpeed = level.NORMAL_SPEED;
        p.endSpeed = level.END_SPEED;
        // The chain starts 32 of distance per ball before the path's beginning: 50 balls start at
        // -1600.
        p.startDistance = -32.0f * static_cast<float>(level.COUNT_BALL);
        p.reserved = 0.0f;
        p.colourCount = level.COLOR_BALL;
        p.saveSlot = static_cast<int32_t>(i);
        m_objectManager->CreateCoolChain(p);
        m_rollInTimers[i] = 0.0f;
        player->chains += 1;
    }
}

// A path without a chain counts as finished, so with no chains at all the answer is true.
bool CLevelMode::AreAllChainsFinished()
{
    for (size_t i = 0; i < m_paths.size(); ++i) {
        CCoolChain* chain = Chain(static_cast<int>(i));
        if (chain && !chain->IsCleared())
            return false;
    }
    return true;
}

// StateLevelStart calls this repeatedly while the box is up; the early return keeps it to one box.
// The texts must be in m_infoTexts beforehand, since an open box is not refreshed here.
void CLevelMode::OpenInfoDialog()
{
    if (m_infoBox)
        return;
    m_overlayAlpha.SetTarget(0.75f);
    m_infoBox = MakeHandle(ShowInfoBox(m_objectManager, 20, m_infoTexts));
}

void CLevelMode::CloseInfoDialog()
{
    CBaseMenuBig* box = m_infoBox.Get();
    m_infoBox.Reset();
    if (!box)
        return;
    m_overlayAlpha.SetTarget(0.01f);
    box->Close();
}
