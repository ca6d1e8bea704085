// World map: the life cycle and the frame.
#include <algorithm>

#include "menus/map/map_mode.h"

#include "engine/cursor.h"
#include "engine/drawed_object.h"
#include "engine/texture_manager.h"
#include "level/gameplay.h"
#include "level/scene/background.h"
#include "menus/map/map_path.h"
#include "menus/map/map_sign.h"
#include "particles/particle_system.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"
#include "sound/sound_manager.h"

CMapMode::CMapMode(CObjectManager* objectManager, IRenderDevice* device)
    : CBaseMode(objectManager, device), m_pathFile(kMapPathFile)
{
    // These layers lie above 15, the last one that scrolls, so the dialogs stay put while the
    // camera moves.
    m_dialogLayers.escMenu = 23;
    m_dialogLayers.options = 28;
    m_dialogLayers.credits = 30;
    m_dialogLayers.leave = 28;
    // The exit dialog stays on top (32), over any dialog it interrupts.
}

CMapMode::~CMapMode() = default;

bool CMapMode::Enter()
{
    LoadLefFile("Gonfig//map.lef");
    m_scrollSpeed.Reset(0.0f);
    CBaseMode::Enter();
    m_mapMusic = GetSoundManager()->PlaySoundEx("MAP", 1);
    m_modeMusic = m_mapMusic;
    // Without its path the map still works: no signs, PLAY plays the current level.
    const bool havePath = ReadMapPath(m_pathFile, m_mapPath);
    HoldLevelPicture();
    m_dialogOpen = 0;
    m_escMenu.Reset();
    m_playerInfo = GetPlayerInfo();
    BuildScene();
    CGamePlay::Instance()->LoadCurrentLevelGeometry();
    PlaceSigns();
    m_mapRightEdge = kMapRightEdge;
    StartSmoothValues();
    m_state = kMapRunning;
    CMapSign* marker = m_markerSign.Get();
    // Needs the signs placed first, since the view starts from the marker; without a marker it
    // starts at the left end.
    SetCamera(marker ? StartCameraX(marker->posX) : 0.0f);
    if (CCursor* cursor = m_cursor.Get())
        cursor->arrow = 1;
    return havePath;
}

float CMapMode::StartCameraX(float markerX)
{
    // Half the 800-pixel screen goes left of the marker: 1000 gives 600, while 200 is held at 0
    // and 2300 at 1600, the last full screen of the map.
    return std::clamp(markerX - 400.0f, 0.0f, kMaxCameraX);
}

// The previous visit's picture goes back: the map holds one reference, the level takes its own.
void CMapMode::HoldLevelPicture()
{
    CTextureManager* textures = GetTextureManager();
    if (m_levelPicture.texture)
        textures->ReleaseTexture(m_levelPicture);
    const TextureRecord* picture = textures->GetTexture(CGamePlay::GetCurrentLevelParams()->picturePath, 0, 0);
    // With no picture the record is left empty, so the next visit has nothing to release.
    m_levelPicture = picture ? *picture : TextureRecord{};
}

void CMapMode::StartSmoothValues()
{
    const CPlayerInfo* player = Player();
    // At level 1 the stage picture fades in from nothing to 0.9; at other levels it starts at 0.99
    // and barely changes.
    m_stagePictureAlpha.Reset(player->levelKey.level == 1 ? 0.0f : 0.99f);
    m_stagePictureAlpha.speed = 0.01f;
    m_stagePictureAlpha.SetTarget(0.9f);
    m_markerProgress.speed = 0.02f;
    // The flag is used up here: the marker travels from the previous level once, and later visits
    // find it at rest until the flag is set again.
    if (Player()->newMapStep) {
        m_markerProgress.Reset(0.0f);
        m_markerProgress.SetTarget(kMarkerRest);
        Player()->newMapStep = 0;
    } else {
        m_markerProgress.Reset(kMarkerRest);
    }
}

bool CMapMode::Leave()
{
    m_mapMusic = CSoundInstance::StopChain(m_mapMusic);
    // Only emptied, because it was a copy of the map music whose chain has just been stopped.
    m_modeMusic = CSoundInstance();
    m_dialogMusic = CSoundInstance::StopChain(m_dialogMusic);
    GetProfileManager()->SaveProfile();
    const bool left = CBaseMode::Leave();
    m_signs.clear();
    m_markerSign.Reset();
    m_coinEffect.Reset();
    m_stagePicture.Reset();
    m_escMenu.Reset();
    return left;
}

void CMapMode::Update(int* next, FrameInfo* frame)
{
    CBaseMode::Update(next, frame);
    for (const ObjectHandle<CBackGround>& sky : m_skies)
        if (CBackGround* s = sky.Get())
            s->sourceX += m_frameDelta * kSkyDrift;
    if (CDrawedObject* picture = m_stagePicture.Get())
        picture->SetAlpha(m_stagePictureAlpha.value);
    MoveMarker();
    // Cleared before the states run, so what goes out at the end is this frame's request, or -1
    // for none.
    m_nextModeRequest = -1;
    if (CBackGround* overlay = m_fadeOverlay.Get())
        overlay->SetAlpha(m_overlayAlpha.value);
    // Must come before the edge scrolling, which moves only towards a shown arrow and marks it
    // held; the other way round, the reset of the arrow's state here would wipe that mark.
    UpdateArrows();
    if (!m_dialogOpen)
        EdgeScroll();
    const EventList& events = UpdateSceneObjects(frame, m_dialogOpen);
    StepState(events);
    *next = m_nextModeRequest;
}
