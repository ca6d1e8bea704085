// World map: the pictures, lakes and buttons that every visit builds.
#include "engine/drawed_object.h"
#include "engine/object_factory.h"
#include "level/scene/background.h"
#include "level/scene/background_part.h"
#include "level/scene/water.h"
#include "menus/framework/item_menu.h"
#include "menus/map/map_mode.h"
#include "menus/map/map_part.h"

namespace {

constexpr const char* kStrips[3] = {"Graphics\\map_part_01.jpg", "Graphics\\map_part_02.jpg",
                                    "Graphics\\map_part_03.jpg"};
constexpr const char* kSky = "Graphics\\map_sky.jpg";
constexpr const char* kArrow = "Graphics\\map_menu_strelka.tga";
constexpr const char* kButton = "Graphics\\bn_normal.tga";
constexpr const char* kWater = "Graphics\\map_water.jpg";

// One lake's bed picture and rectangle. BuildLakes gives the same rectangle to the water, so that
// the two coincide.
struct Lake {
    const char* bed;
    float x, y, w, h;
};
constexpr Lake kLakes[2] = {{"Graphics\\map_dno_01.jpg", 495, 267, 219, 209},
                            {"Graphics\\map_dno_02.jpg", 1634, 199, 465, 286}};

// Gives null when the scene creates nothing or an object of another class, so callers check before
// they use it.
template <class T>
T* Make(CObjectManager* scene, int layer, int type)
{
    return dynamic_cast<T*>(scene->CreateObject(layer, type));
}

}  // namespace

// Layers order the picture, a higher one over a lower: sky 7, lake beds 8, water 9, strips 10,
// panel and arrows 17, buttons 18, fade overlay 19. BuildPanel and, through it, BuildLakes finish
// the scene.
void CMapMode::BuildScene()
{
    auto* overlay = Make<CBackGround>(m_objectManager, 19, kTypeBackGround);
    if (overlay) {
        overlay->Create("");
        overlay->SetColor(0);
        overlay->SetAlpha(0.99f);
    }
    m_fadeOverlay = MakeHandle(overlay);
    // The fader starts at the overlay's own alpha, so nothing jumps, and sinks towards 0.01: the
    // map appears out of black.
    m_overlayAlpha.Reset(0.99f);
    m_overlayAlpha.SetTarget(0.01f);
    for (int i = 0; i < 3; ++i) {
        // Pictures are placed by their centre. At 400, 1200 and 2000 the three 800-pixel strips
        // cover world x 0 to 2400 without a gap.
        const float centreX = 400.0f + 800.0f * static_cast<float>(i);
        auto* strip = Make<CMapPart>(m_objectManager, 10, kTypeMapPart);
        if (strip) {
            strip->Create(kStrips[i]);
            strip->SetPosition(centreX, 300.0f);
        }
        // Stored even when creation failed, so the slot keeps no handle from an earlier visit.
        m_strips[i] = MakeHandle(strip);
        auto* sky = Make<CBackGround>(m_objectManager, 7, kTypeBackGround);
        if (sky) {
            sky->filtered = 1;
            sky->Create(kSky);
            sky->SetPosition(centreX, 300.0f);
        }
        m_skies[i] = MakeHandle(sky);
    }
    BuildPanel();
}

void CMapMode::BuildPanel()
{
    auto* panel = Make<CDrawedObject>(m_objectManager, 17, kTypeDrawedObject);
    if (panel) {
        panel->Create("Graphics\\map_menu.jpg", 614.0f, 145.0f, 0);
        // Centred at (400, 500), the 614 x 145 panel reaches from x 93 to 707 and from y 427.5 to
        // 572.5.
        panel->SetPosition(400.0f, 500.0f);
    }
    m_panel = MakeHandle(panel);
    auto makeArrow = [this](float x, float rotation) {
        auto* arrow = Make<CItemMenu>(m_objectManager, 17, kTypeItemMenu);
        if (arrow) {
            arrow->Create(kArrow, 57.0f, 97.0f, x, 460.0f, "", 29.0f, 7.8f, 0, 0);
            arrow->rotation = rotation;
        }
        return MakeHandle(arrow);
    };
    m_leftArrow = makeArrow(30.0f, 0.0f);
    // Half a turn, in radians, makes the same picture point the other way.
    m_rightArrow = makeArrow(723.0f, 3.1415927f);
    BuildLakes();
    auto makeButton = [this](float x, const char* caption) {
        // One layer above the panel's 17, so that the buttons lie on it.
        auto* button = Make<CItemMenu>(m_objectManager, 18, kTypeItemMenu);
        if (button)
            button->Create(kButton, 116.0f, 28.0f, x, 495.0f, caption, -1.0f, 6.0f, 0, 0);
        return MakeHandle(button);
    };
    m_menuButton = makeButton(136.0f, "MENU");
    m_playButton = makeButton(549.0f, "PLAY");
}

// Each lake: its bed, opaque, under a drifting, half-clear water.
void CMapMode::BuildLakes()
{
    for (int i = 0; i < 2; ++i) {
        const Lake& lake = kLakes[i];
        CBackGroundPartDesc desc;
        desc.path = lake.bed;
        desc.x = lake.x;
        desc.y = lake.y;
        desc.w = lake.w;
        desc.h = lake.h;
        auto* bed = Make<CBackGroundPart>(m_objectManager, 8, kTypeBackGroundPart);
        if (bed)
            bed->Init(desc);
        m_waterBeds[i] = MakeHandle(bed);
        // The description still holds the bed's rectangle; only picture and alpha change, so this
        // must come after the bed's Init.
        desc.path = kWater;
        desc.alpha = 0.5f;
        auto* water = Make<CWater>(m_objectManager, 9, kTypeWater);
        if (water) {
            water->Init(desc);
            water->SetColor(0x70FFFFFFu);
        }
        m_waters[i] = MakeHandle(water);
    }
}
