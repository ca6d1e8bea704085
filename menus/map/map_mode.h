#pragma once

#include <string>
#include <vector>

#include "app/base_mode.h"
#include "chain/bezier_path.h"
#include "engine/object_handle.h"
#include "engine/smooth_value.h"
#include "engine/texture_record.h"
#include "profile/level_key.h"
#include "sound/sound_instance.h"

class CBackGround;
class CBackGroundPart;
class CDrawedObject;
class CItemMenu;
class CMapPart;
class CMapSign;
class CParticleSystem;
class CWater;

// The world map's own states; 0..15 are the dialogs every mode shares (app/mode_index.h).
enum MapState : int {
    kMapHelpOnTop = 5,
    kMapRunning = 16,
};

// The world map (mode 1): three screens of land over a drifting sky and two lakes, a sign per
// reached level along the map path, the coin marker on the current one, a landmark per stage
// entered, and the panel with MENU, PLAY and the scroll arrows. The mouse at a side edge
// scrolls layers 0..15; MENU opens the ESC menu; PLAY starts the level.
//
// Its operations are spread over menus/map/: the life cycle and the frame (map_mode.cpp), the
// scene's pictures and buttons (map_scene.cpp), the signs and the marker (map_signs.cpp), the
// camera and edge scrolling (map_camera.cpp) and the states (map_states.cpp).
class CMapMode : public CBaseMode {
public:
    static constexpr int kIndex = kModeMap;
    static constexpr int kMapRightEdge = 2400;
    static constexpr float kMaxCameraX = 1600.0f;
    static constexpr float kScrollPixelsPerSecond = 400.0f;
    static constexpr float kMaxScrollFactor = 2.0f;
    static constexpr int kEdgeRight = 750;  // mouse x beyond it scrolls right
    static constexpr int kEdgeLeft = 50;    // below it scrolls left
    static constexpr float kSkyDrift = 6.0f;  // pixels a second
    static constexpr float kMarkerRest = 0.99f;  // of a segment from the previous level

    CMapMode(CObjectManager* objectManager, IRenderDevice* device);
    ~CMapMode() override;

    void Update(int* next, FrameInfo* frame) override;
    // Builds the map; false when the path file cannot be read (the map then has no signs).
    bool Enter() override;
    bool Leave() override;

    // Where Enter reads the map path (tests point it elsewhere).
    void SetPathFile(std::string name) { m_pathFile = std::move(name); }
    // The camera that puts the marker at the screen's centre, as far as the map reaches.
    static float StartCameraX(float markerX);

    // The world point of a running index on the map path plus a fraction of a segment.
    CVector2 WorldPointAt(int index, float progress) const;

    // Inspection (tests, tools).
    float CameraX() const { return m_cameraX; }
    const CBezierPath& MapPath() const { return m_mapPath; }
    bool HasMapPath() const { return m_mapPath.IsBuilt(); }
    CMapSign* MarkerSign() const { return m_markerSign.Get(); }
    const std::vector<ObjectHandle<CMapSign>>& Signs() const { return m_signs; }
    CParticleSystem* CoinEffect() const { return m_coinEffect.Get(); }
    CDrawedObject* StagePicture() const { return m_stagePicture.Get(); }
    CItemMenu* PlayButton() const { return m_playButton.Get(); }
    CItemMenu* MenuButton() const { return m_menuButton.Get(); }
    CItemMenu* LeftArrow() const { return m_leftArrow.Get(); }
    CItemMenu* RightArrow() const { return m_rightArrow.Get(); }
    CBackGround* Sky(int i) const { return m_skies[i].Get(); }
    CBackGround* FadeOverlay() const { return m_fadeOverlay.Get(); }
    const CSmoothValue& MarkerProgress() const { return m_markerProgress; }
    const CSmoothValue& ScrollSpeed() const { return m_scrollSpeed; }
    const CSmoothValue& StagePictureAlpha() const { return m_stagePictureAlpha; }
    const CSmoothValue& OverlayAlpha() const { return m_overlayAlpha; }
    const TextureRecord* LevelPicture() const { return m_levelPicture.texture ? &m_levelPicture : nullptr; }
    int EscLatch() const { return m_escLatch; }

private:
    // Enter's parts.
    void BuildScene();
    void BuildPanel();
    void BuildLakes();
    void HoldLevelPicture();
    void PlaceSigns();
    void PlaceSign(const CLevelKey& key, const CLevelKey& current);
    void MakeStagePicture(int stage);
    void StartSmoothValues();

    // The frame's parts.
    void MoveMarker();
    void UpdateArrows();
    void EdgeScroll();
    void SetCamera(float x);
    void StepState(const EventList& events);
    void StateEscMenu(const EventList& events);
    void StateRunning(const EventList& events);
    void CloseEscMenu();
    bool EscDown() const;

    ObjectHandle<CBackGround> m_fadeOverlay;
    ObjectHandle<CMapPart> m_strips[3];
    ObjectHandle<CBackGround> m_skies[3];
    TextureRecord m_levelPicture;  // one reference, given back by the next Enter
    ObjectHandle<CDrawedObject> m_panel;
    ObjectHandle<CDrawedObject> m_stagePicture;
    ObjectHandle<CMapSign> m_markerSign;  // null when the current key is not on the map
    std::vector<ObjectHandle<CMapSign>> m_signs;
    ObjectHandle<CParticleSystem> m_coinEffect;
    uint8_t m_escLatch = 0;
    ObjectHandle<CItemMenu> m_playButton;
    ObjectHandle<CItemMenu> m_menuButton;
    CSmoothValue m_markerProgress;
    CBezierPath m_mapPath;
    int m_markerIndex = -1;  // the current key's running index, -1 for none
    ObjectHandle<CItemMenu> m_leftArrow;
    ObjectHandle<CItemMenu> m_rightArrow;
    CSmoothValue m_scrollSpeed;
    ObjectHandle<CBackGroundPart> m_waterBeds[2];
    ObjectHandle<CWater> m_waters[2];
    CSoundInstance m_mapMusic;
    CSmoothValue m_stagePictureAlpha;
    CSmoothValue m_overlayAlpha;
    int m_mapRightEdge = kMapRightEdge;
    float m_cameraX = 0.0f;
    std::string m_pathFile;
};
